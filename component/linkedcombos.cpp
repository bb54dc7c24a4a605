// The component's own printer list, the linked paper, bin and quality combo boxes, and the change events
// that announce a refresh.

#include "component/printerdefinition.h"

namespace Vandeck {

namespace {

// The first item equal to name, letter case ignored; no selection when none is.
void selectByName(QComboBox* box, const QString& name)
{
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    box->setCurrentIndex(found);
}

}  // namespace

void TPrinterDefinition::fillLinkedCombo(QComboBox* box, const WordRefList& list)
{
    box->clear();
    for (int i = 0; i < list.count(); ++i)
        box->addItem(list.name(i), QVariant::fromValue(list.ref(i)));
}

void TPrinterDefinition::SetComboPaperSize(QComboBox* box)
{
    m_comboPaperSize = box;
    if (box) {
        fillLinkedCombo(box, FPaperList);
        selectByName(box, m_settings->FPaperSize);
    }
}

void TPrinterDefinition::SetComboPaperSource(QComboBox* box)
{
    m_comboPaperSource = box;
    if (box) {
        fillLinkedCombo(box, FBinList);
        selectByName(box, m_settings->FBinSource);
    }
}

void TPrinterDefinition::SetComboPrintQuality(QComboBox* box)
{
    m_comboPrintQuality = box;
    if (box) {
        fillLinkedCombo(box, FQualityList);
        selectByName(box, m_settings->GetQualityName(m_settings->PrintQuality()));
    }
}

void TPrinterDefinition::UpdatePaperCombo(bool reload)
{
    if (QComboBox* box = m_comboPaperSize) {
        if (reload)
            fillLinkedCombo(box, FPaperList);
        selectByName(box, m_settings->FPaperSize);
    }
    emit OnPaperChange(this);
}

void TPrinterDefinition::UpdateBinCombo(bool reload)
{
    if (QComboBox* box = m_comboPaperSource) {
        if (reload)
            fillLinkedCombo(box, FBinList);
        selectByName(box, m_settings->FBinSource);
    }
    emit OnBinChange(this);
}

void TPrinterDefinition::UpdateQualityCombo(bool reload)
{
    if (QComboBox* box = m_comboPrintQuality) {
        if (reload)
            fillLinkedCombo(box, FQualityList);
        selectByName(box, m_settings->GetQualityName(m_settings->PrintQuality()));
    }
    emit OnPrintQualityChange(this);
}

void TPrinterDefinition::UpdateControls()
{
    if (!m_settings)
        return;
    FUpdating = true;
    if (parentWidget()) {
        clear();
        addItems(FPrinterList);
        selectByName(this, CurrentPrinter());
    }
    UpdateBinCombo(true);
    UpdatePaperCombo(true);
    UpdateQualityCombo(true);
    FUpdating = false;
    emit OnPrinterChange(this);
    emit OnPaperChange(this);
    emit OnBinChange(this);
    emit OnPrintQualityChange(this);
}

}  // namespace Vandeck
