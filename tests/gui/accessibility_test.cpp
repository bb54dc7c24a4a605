// What assistive technology is told about the setup dialog's controls, and about a component and its linked
// boxes on an application's own form.
#include "guitest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace Vandeck {
namespace {

// What a screen reader announces for a control: its name, and the labels that name it (for a combo box, Qt
// on Linux gives the current item as the name, and the label through a relation).
QString announced(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    QStringList parts{face->text(QAccessible::Name)};
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        parts << label->text(QAccessible::Name);
    if (!widget->accessibleName().isEmpty() && !parts.contains(widget->accessibleName()))
        parts << widget->accessibleName();
    parts.removeAll(QString());
    return parts.join(u'/');
}

using Accessibility = GuiTest;

TEST_F(Accessibility, EveryControlOfTheSetupDialogHasANameAndADescriptionOfItsOwn)
{
    dialog().show();
    TdlgPrinterSetup& d = dialog();
    QStringList names;
    for (QWidget* control : std::initializer_list<QWidget*>{
             d.prtDef(), controls(d).chkPrinterDefault, controls(d).cmbPaperSizes, controls(d).chkPaperSizeDefault,
             controls(d).cmbBinSource, controls(d).chkBinSourceDefault, controls(d).cmbPrintQuality,
             controls(d).chkPrintQualityDefault, controls(d).rbnPortrait, controls(d).rbnLandscape,
             controls(d).edtCopies, controls(d).Image1, controls(d).btnSave, controls(d).btnCancel,
             controls(d).btnExit}) {
        const QString name = announced(control);
        EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        EXPECT_FALSE(face && face->text(QAccessible::Description).isEmpty()) << control->objectName().toStdString();
        names << name;
    }
    const qsizetype all = names.size();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), all) << "names alike cannot be told apart: " << names.join(", ").toStdString();
}

TEST_F(Accessibility, TheComponentAndItsLinkedBoxesDescribeThemselvesUnlessTheFormDid)
{
    QWidget form;
    auto* papers = new QComboBox(&form);
    auto* bins = new QComboBox(&form);
    auto* qualities = new QComboBox(&form);
    qualities->setAccessibleName("Quality of the label print");
    auto* d = new TPrinterDefinition(&form);
    d->SetComboPaperSize(papers);
    d->SetComboPaperSource(bins);
    d->SetComboPrintQuality(qualities);
    const struct {
        QWidget* widget;
        const char* name;
    } rows[] = {
        {d, "Printer"}, {papers, "Paper size"}, {bins, "Paper source"}, {qualities, "Quality of the label print"}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.widget->accessibleName().toStdString(), row.name);
        EXPECT_FALSE(row.widget->accessibleDescription().isEmpty()) << row.name;
    }
}

}  // namespace
}  // namespace Vandeck
