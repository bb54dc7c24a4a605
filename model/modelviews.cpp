// What the model's views show, and the change events that announce it.

#include "model/definitionmodel.h"

namespace Vandeck {

// The name chosen where the printer offers it; else (none chosen, or one this printer lacks, kept for another)
// the entry in force.
QString TPrinterDefinitionModel::shownPaper()
{
    const QString& chosen = m_settings->FPaperSize;
    return chosen.isEmpty() || !m_capabilities.offeredPapers().names().contains(chosen) ? CurrentPaper() : chosen;
}

QString TPrinterDefinitionModel::shownBin()
{
    const QString& chosen = m_settings->FBinSource;
    return chosen.isEmpty() || !m_capabilities.offeredBins().names().contains(chosen) ? CurrentBin() : chosen;
}

QString TPrinterDefinitionModel::shownQuality() const
{
    return m_settings->GetQualityName(m_settings->PrintQuality());
}

void TPrinterDefinitionModel::UpdatePaperCombo(bool reload)
{
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Papers, m_capabilities.offeredPapers(), shownPaper(),
                            reload);
    emit OnPaperChange(m_sender);
}

void TPrinterDefinitionModel::UpdateBinCombo(bool reload)
{
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Bins, m_capabilities.offeredBins(), shownBin(), reload);
    emit OnBinChange(m_sender);
}

void TPrinterDefinitionModel::UpdateQualityCombo(bool reload)
{
    if (m_view)
        m_view->showEntries(TPrinterDefinitionView::Entries::Qualities, m_capabilities.offeredQualities(),
                            shownQuality(), reload);
    emit OnPrintQualityChange(m_sender);
}

void TPrinterDefinitionModel::UpdateControls()
{
    FUpdating = true;
    m_refilling = true;
    if (m_view)
        m_view->showPrinters(FPrinterList, currentPrinterOrNone(), false);
    UpdateBinCombo(true);
    UpdatePaperCombo(true);
    UpdateQualityCombo(true);
    FUpdating = false;
    m_refilling = false;
    emit OnPrinterChange(m_sender);
    emit OnPaperChange(m_sender);
    emit OnBinChange(m_sender);
    emit OnPrintQualityChange(m_sender);
}

}  // namespace Vandeck
