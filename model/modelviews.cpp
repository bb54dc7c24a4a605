// What the model's views show, and the change events that announce it.

#include "model/definitionmodel_p.h"

namespace Vandeck {

// The name chosen where the printer offers it; else (none chosen, or one this printer lacks, kept for another)
// the entry in force.
QString TPrinterDefinitionModelPrivate::shownPaper()
{
    const QString& chosen = settings()->FPaperSize;
    // Without a device mode, or where its paper id is not listed, CurrentPaper answers with the
    // stored name, so a name this printer lacks can still show.
    return chosen.isEmpty() || !m_capabilities.offeredPapers().names().contains(chosen) ? CurrentPaper() : chosen;
}

QString TPrinterDefinitionModelPrivate::shownBin()
{
    const QString& chosen = settings()->FBinSource;
    return chosen.isEmpty() || !m_capabilities.offeredBins().names().contains(chosen) ? CurrentBin() : chosen;
}

QString TPrinterDefinitionModelPrivate::shownQuality() const
{
    return m_settings->GetQualityName(m_settings->PrintQuality());
}

void TPrinterDefinitionModelPrivate::UpdatePaperCombo(bool reload)
{
    // The view is optional; the event goes out without one too.
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Papers, m_capabilities.offeredPapers(), shownPaper(),
                            reload);
    emit q->OnPaperChange(m_sender);
}

void TPrinterDefinitionModelPrivate::UpdateBinCombo(bool reload)
{
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Bins, m_capabilities.offeredBins(), shownBin(), reload);
    emit q->OnBinChange(m_sender);
}

void TPrinterDefinitionModelPrivate::UpdateQualityCombo(bool reload)
{
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Qualities, m_capabilities.offeredQualities(),
                            shownQuality(), reload);
    emit q->OnPrintQualityChange(m_sender);
}

void TPrinterDefinitionModelPrivate::UpdateControls()
{
    // selectEntry returns early while FUpdating is set, so a paper or bin selected during the
    // refill changes nothing. m_refilling keeps the name from being recorded where the set-up has
    // not ended.
    FUpdating = true;
    m_refilling = true;
    if (m_view)
        m_view->showPrinters(FPrinterList, currentPrinterOrNone(), false);
    UpdateBinCombo(true);
    UpdatePaperCombo(true);
    UpdateQualityCombo(true);
    // The calls above already emitted the paper, bin and quality events, but with selections
    // blocked. They are emitted again once the flags are down, so a paper or bin chosen in a
    // handler takes effect.
    FUpdating = false;
    m_refilling = false;
    emit q->OnPrinterChange(m_sender);
    emit q->OnPaperChange(m_sender);
    emit q->OnBinChange(m_sender);
    emit q->OnPrintQualityChange(m_sender);
    updateStatus();
}

}  // namespace Vandeck
