// What the component shows of its model: its printer list and the linked paper, bin and quality combo
// boxes; a pick in them, and the job begun from its window.

#include "component/printerdefinition_p.h"
#include "component/statusdelegate_p.h"
#include "printing/printer.h"
#include "widgets/application.h"
#include "widgets/printerstatusicon.h"

#include <QApplication>

namespace Vandeck {

// What assistive technology reads for a box: the name and description the form gave it, else ours.
void TPrinterDefinitionPrivate::describe(QWidget* box, const QString& name, const QString& description)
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
void TPrinterDefinitionPrivate::selectByName(QComboBox* box, const QString& name)
{
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    box->setCurrentIndex(found);
}

void TPrinterDefinitionPrivate::refreshLinkedCombo(QComboBox* box, const WordRefList& list, const QString& selected,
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
void TPrinterDefinitionPrivate::followPicks(QMetaObject::Connection& link, QComboBox* box,
                                            std::function<void(const QString&)> write)
{
    QObject::disconnect(link);
    if (box)
        link = QObject::connect(box, &QComboBox::activated, q, Application::guarded([this, box, write](int index) {
                                    if (m_linksPicks && index >= 0)
                                        write(box->itemText(index));
                                }));
}

QComboBox* TPrinterDefinition::ComboPaperSize() const
{
    return d->m_comboPaperSize;
}

QComboBox* TPrinterDefinition::ComboPaperSource() const
{
    return d->m_comboPaperSource;
}

QComboBox* TPrinterDefinition::ComboPrintQuality() const
{
    return d->m_comboPrintQuality;
}

bool TPrinterDefinition::linksPicks() const
{
    return d->m_linksPicks;
}

void TPrinterDefinition::setLinksPicks(bool on)
{
    d->m_linksPicks = on;
}

void TPrinterDefinition::SetComboPaperSize(QComboBox* box)
{
    d->m_comboPaperSize = box;
    TPrinterDefinitionPrivate::describe(
        box, tr("Paper size"), tr("The paper sizes of the chosen printer: the job is printed on the one chosen"));
    d->followPicks(d->m_paperPicks, box, [this](const QString& text) { PrinterSettings()->SetPaperSize(text); });
    TPrinterDefinitionPrivate::refreshLinkedCombo(box, capabilities().offeredPapers(), d->model()->shownPaper(), true);
}

void TPrinterDefinition::SetComboPaperSource(QComboBox* box)
{
    d->m_comboPaperSource = box;
    TPrinterDefinitionPrivate::describe(
        box, tr("Paper source"),
        tr("The trays and feeders of the chosen printer: the paper is taken from the one chosen"));
    d->followPicks(d->m_binPicks, box, [this](const QString& text) { PrinterSettings()->SetBinSource(text); });
    TPrinterDefinitionPrivate::refreshLinkedCombo(box, capabilities().offeredBins(), d->model()->shownBin(), true);
}

void TPrinterDefinition::SetComboPrintQuality(QComboBox* box)
{
    d->m_comboPrintQuality = box;
    TPrinterDefinitionPrivate::describe(box, tr("Print quality"),
                                        tr("The print qualities and resolutions of the chosen printer"));
    d->followPicks(d->m_qualityPicks, box, [this](const QString& text) { SelectQuality(text); });
    TPrinterDefinitionPrivate::refreshLinkedCombo(box, capabilities().offeredQualities(), d->model()->shownQuality(),
                                                  true);
}

void TPrinterDefinitionPrivate::showPrinters(const QStringList& printers, const QString& current, bool listChanged)
{
    if (listChanged || q->parentWidget()) {
        q->clear();
        q->addItems(printers);
    }
    showStatuses([](const QString&) { return true; });
    selectByName(q, current);
}

void TPrinterDefinitionPrivate::showStatuses(const std::function<bool(const QString&)>& which)
{
    PrintSystem& system = Printer()->printSystem();
    for (int i = 0; i < q->count(); ++i) {
        const QString printer = q->itemText(i);
        if (!which(printer))
            continue;
        const TPrinterStatus status = system.printerStatus(printer);
        q->setItemIcon(i, printerStatusIcon(status));
        q->setItemData(i, status.details(), Qt::ToolTipRole);
        q->setItemData(i, status.text(), Qt::AccessibleDescriptionRole);
        // Beside the name in the open list, where it says more than that all is well.
        q->setItemData(i, status.severity() >= TPrinterStatus::Severity::Warning ? status.text() : QString(),
                       StatusDelegate::statusRole);
    }
    showChosenStatus();
}

// The closed box tells the chosen printer's status as its tool tip, unless the form gave it one of its own.
void TPrinterDefinitionPrivate::showChosenStatus()
{
    if (q->toolTip() != m_statusTip)
        return;
    const int shown = q->currentIndex();
    m_statusTip = shown >= 0 ? q->itemData(shown, Qt::ToolTipRole).toString() : QString();
    q->setToolTip(m_statusTip);
}

void TPrinterDefinitionPrivate::showEntries(Entries which, const WordRefList& list, const QString& selected,
                                            bool reload)
{
    QComboBox* box = which == Entries::Papers ? m_comboPaperSize
                     : which == Entries::Bins ? m_comboPaperSource
                                              : m_comboPrintQuality;
    refreshLinkedCombo(box, list, selected, reload);
    if (which == Entries::Bins)
        showTrayStatus();
}

// The printer's word on its paper supply (no paper, a tray missing) marks the chosen tray, with what it said;
// CUPS does not tell which tray, so the one this job takes from is the one to look at.
void TPrinterDefinitionPrivate::showTrayStatus()
{
    QComboBox* box = m_comboPaperSource;
    if (!box)
        return;
    const TPrinterStatus status = m_model->status();
    QStringList said;
    TPrinterStatus::Severity worst = TPrinterStatus::Severity::None;
    for (const QString& reason : status.reasons())
        for (const char* tray : {"media-empty", "media-needed", "media-low", "input-tray-missing"})
            if (reason.startsWith(QLatin1String(tray)) &&
                TPrinterStatus::severityOf(reason) >= TPrinterStatus::Severity::Warning) {
                said.append(TPrinterStatus::describe(reason));
                worst = std::max(worst, TPrinterStatus::severityOf(reason));
            }
    if (!said.isEmpty() && !status.message().isEmpty())
        said.append(status.message());
    for (int i = 0; i < box->count(); ++i) {
        const bool chosen = i == box->currentIndex() && !said.isEmpty();
        box->setItemIcon(i, chosen ? severityIcon(worst) : QIcon());
        box->setItemData(i, chosen ? said.join(u'\n') : QVariant(), Qt::ToolTipRole);
    }
}

void TPrinterDefinitionPrivate::takePrinterForDocument()
{
    QWidget* window = QApplication::activeWindow();
    if (TPrinterDefinitionModelPrivate::s_turningPage || !window)
        return;
    if (TPrinterDefinition* printing = printingComponentOf(window); printing && !get(printing)->model()->holdsPrinter())
        get(printing)->model()->takePrinter();
}

TPrinterDefinition* TPrinterDefinitionPrivate::printingComponentOf(QWidget* window)
{
    TPrinterDefinition* first = nullptr;
    for (TPrinterDefinition* shown : window->findChildren<TPrinterDefinition*>()) {
        if (shown->window() != window || !shown->isVisible())
            continue;
        if (get(shown)->model()->holdsPrinter())
            return shown;
        if (!first)
            first = shown;
    }
    return first;
}

void TPrinterDefinitionPrivate::PrinterComboChange()
{
    const QString chosen = q->currentText();
    if (chosen != q->CurrentPrinter())
        q->SelectPrinter(chosen);
    else
        model()->takePrinter();
}

}  // namespace Vandeck
