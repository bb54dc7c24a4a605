/*
 * Adds a context menu entry to the component in Qt Designer, opening a dialog for its printer and
 * its three linked boxes. Designer asks the factory for a task menu extension, and the factory
 * makes one for each suitable object. The dialog is filled from the component's properties, and
 * nothing is written back until it is accepted.
 */
#include "printertaskmenu.h"

#include <vandeck/vandeck.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

PrinterTaskMenu::PrinterTaskMenu(Vandeck::TPrinterDefinition* component, QObject* parent)
    : QObject(parent), m_component(component), m_edit(new QAction(tr("Printer and Linked Boxes…"), this))
{
    connect(m_edit, &QAction::triggered, this, &PrinterTaskMenu::edit);
}

void PrinterTaskMenu::edit()
{
    // Null when the component is not part of a form being edited; there is then no cursor to write
    // through.
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_component);
    if (!form)
        return;
    QDialog dialog(m_component->window());
    dialog.setWindowTitle(tr("Printer and Linked Boxes"));
    auto* layout = new QFormLayout(&dialog);

    auto* printers = new QComboBox(&dialog);
    printers->setEditable(true);  // a printer of the machine the program will run on may be missing here
    printers->addItems(Vandeck::Printer()->printers());
    printers->setCurrentText(m_component->property("PrinterName").toString());
    layout->addRow(tr("&Printer:"), printers);

    // The empty first name stands for no link, which keeps list positions and combo box indexes
    // equal.
    QStringList boxNames{QString()};
    // The component is a combo box itself and must not be offered as its own link; a box without a
    // name could not be referred to.
    for (const QComboBox* box : form->mainContainer()->findChildren<QComboBox*>())
        if (box != m_component && !box->objectName().isEmpty())
            boxNames << box->objectName();
    const struct {
        const char* property;
        QString label;
    } links[] = {{"ComboPaperSizeName", tr("P&aper sizes:")},
                 {"ComboPaperSourceName", tr("Paper &sources:")},
                 {"ComboPrintQualityName", tr("Print &qualities:")}};
    QList<QComboBox*> linkBoxes;
    for (const auto& link : links) {
        auto* choice = new QComboBox(&dialog);
        choice->addItems(boxNames);
        // Only the shown text changes; boxNames keeps its empty string at index 0.
        choice->setItemText(0, tr("(none)"));
        // With boxNames {"", "sizes"}, "sizes" selects 1, while a name not found gives -1 and is
        // raised to 0, the "(none)" entry.
        choice->setCurrentIndex(std::max(0, int(boxNames.indexOf(m_component->property(link.property).toString()))));
        layout->addRow(link.label, choice);
        linkBoxes << choice;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Through the form's cursor, so that each change can be undone and the form is marked as changed.
    QDesignerFormWindowCursorInterface* cursor = form->cursor();
    cursor->setWidgetProperty(m_component, QStringLiteral("PrinterName"), printers->currentText());
    // linkBoxes was filled in the order of links, so one index serves both. The name is looked up
    // in boxNames rather than taken from the shown text, so "(none)" writes an empty string.
    for (qsizetype i = 0; i < linkBoxes.size(); ++i)
        cursor->setWidgetProperty(m_component, QString::fromLatin1(links[i].property),
                                  boxNames.value(linkBoxes[i]->currentIndex()));
}

PrinterTaskMenuFactory::PrinterTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent)
{
}

// Returns null for another kind of extension or another class of object; a menu that is made
// belongs to the given parent.
QObject* PrinterTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    if (auto* component = qobject_cast<Vandeck::TPrinterDefinition*>(object))
        return new PrinterTaskMenu(component, parent);
    return nullptr;
}
