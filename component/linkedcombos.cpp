// What the component shows of its model: its printer list and the linked paper, bin and quality combo
// boxes; a pick in them, and the job begun from its window.

#include "component/printerdefinition.h"
#include "widgets/application.h"

#include <QApplication>

namespace Vandeck {

// What assistive technology reads for a box: the name and description the form gave it, else ours.
void TPrinterDefinition::describe(QWidget* box, const QString& name, const QString& description)
{
    if (!box)
        return;
    if (box->accessibleName().isEmpty())
        box->setAccessibleName(name);
    if (box->accessibleDescription().isEmpty())
        box->setAccessibleDescription(description);
}

// The first item equal to name, letter case ignored; no selection when none is. Selecting from code is no
// user's choice, so the box announces no change.
void TPrinterDefinition::selectByName(QComboBox* box, const QString& name)
{
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    box->setCurrentIndex(found);
}

void TPrinterDefinition::refreshLinkedCombo(QComboBox* box, const WordRefList& list, const QString& selected,
                                            bool reload)
{
    if (!box)
        return;
    if (reload) {
        box->clear();
        for (int i = 0; i < list.count(); ++i)
            box->addItem(list.name(i), QVariant::fromValue(list.ref(i)));
    }
    selectByName(box, selected);
}

// A user's pick in a linked box writes its setting, unless the program handles the picks itself. A form
// that also does so (the setup dialog) writes the same name again, which changes nothing. The pick is the
// activated index, as in the printer list (a program that picks by index emits only that).
void TPrinterDefinition::followPicks(QMetaObject::Connection& link, QComboBox* box,
                                     std::function<void(const QString&)> write)
{
    disconnect(link);
    if (box)
        link = connect(box, &QComboBox::activated, this, Application::guarded([this, box, write](int index) {
                           if (m_linksPicks && index >= 0)
                               write(box->itemText(index));
                       }));
}

void TPrinterDefinition::SetComboPaperSize(QComboBox* box)
{
    m_comboPaperSize = box;
    describe(box, tr("Paper size"), tr("The paper sizes of the chosen printer: the job is printed on the one chosen"));
    followPicks(m_paperPicks, box, [this](const QString& text) { PrinterSettings()->SetPaperSize(text); });
    refreshLinkedCombo(box, capabilities().offeredPapers(), m_model->shownPaper(), true);
}

void TPrinterDefinition::SetComboPaperSource(QComboBox* box)
{
    m_comboPaperSource = box;
    describe(box, tr("Paper source"),
             tr("The trays and feeders of the chosen printer: the paper is taken from the one chosen"));
    followPicks(m_binPicks, box, [this](const QString& text) { PrinterSettings()->SetBinSource(text); });
    refreshLinkedCombo(box, capabilities().offeredBins(), m_model->shownBin(), true);
}

void TPrinterDefinition::SetComboPrintQuality(QComboBox* box)
{
    m_comboPrintQuality = box;
    describe(box, tr("Print quality"), tr("The print qualities and resolutions of the chosen printer"));
    followPicks(m_qualityPicks, box, [this](const QString& text) { SelectQuality(text); });
    refreshLinkedCombo(box, capabilities().offeredQualities(), m_model->shownQuality(), true);
}

void TPrinterDefinition::showPrinters(const QStringList& printers, const QString& current, bool listChanged)
{
    if (listChanged || parentWidget()) {
        clear();
        addItems(printers);
    }
    selectByName(this, current);
}

void TPrinterDefinition::showEntries(Entries which, const WordRefList& list, const QString& selected, bool reload)
{
    QComboBox* box = which == Entries::Papers ? m_comboPaperSize
                     : which == Entries::Bins ? m_comboPaperSource
                                              : m_comboPrintQuality;
    refreshLinkedCombo(box, list, selected, reload);
}

void TPrinterDefinition::takePrinterForDocument()
{
    QWidget* window = QApplication::activeWindow();
    if (TPrinterDefinitionModel::s_turningPage || !window)
        return;
    TPrinterDefinition* first = nullptr;
    for (TPrinterDefinition* d : window->findChildren<TPrinterDefinition*>()) {
        if (d->window() != window || !d->isVisible())
            continue;
        if (d->m_model->holdsPrinter())
            return;
        if (!first)
            first = d;
    }
    if (first)
        first->m_model->takePrinter();
}

void TPrinterDefinition::PrinterComboChange(QObject*)
{
    const QString chosen = currentText();
    if (chosen != CurrentPrinter())
        SelectPrinter(chosen);
    else
        m_model->takePrinter();
}

}  // namespace Vandeck
