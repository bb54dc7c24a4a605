// The component's own printer list, the linked paper, bin and quality combo boxes, and the change events
// that announce a refresh.

#include "component/printerdefinition.h"
#include "platform/application.h"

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

// The name a linked box shows: the chosen one, or where none was chosen, the printer's own.
QString TPrinterDefinition::shownPaper()
{
    return m_settings->FPaperSize.isEmpty() ? CurrentPaper() : m_settings->FPaperSize;
}

QString TPrinterDefinition::shownBin()
{
    return m_settings->FBinSource.isEmpty() ? CurrentBin() : m_settings->FBinSource;
}

// A user's pick in a linked box writes its setting, unless the program handles the picks itself. A form
// that also does so (the setup dialog) writes the same name again, which changes nothing.
void TPrinterDefinition::followPicks(QMetaObject::Connection& link, QComboBox* box,
                                     std::function<void(const QString&)> write)
{
    disconnect(link);
    if (box)
        link = connect(box, &QComboBox::textActivated, this, Application::guarded([this, write](const QString& text) {
                           if (m_linksPicks)
                               write(text);
                       }));
}

void TPrinterDefinition::SetComboPaperSize(QComboBox* box)
{
    m_comboPaperSize = box;
    describe(box, tr("Paper size"), tr("The paper sizes of the chosen printer: the job is printed on the one chosen"));
    followPicks(m_paperPicks, box, [this](const QString& text) { m_settings->SetPaperSize(text); });
    refreshLinkedCombo(box, m_capabilities.papers(), shownPaper(), true);
}

void TPrinterDefinition::SetComboPaperSource(QComboBox* box)
{
    m_comboPaperSource = box;
    describe(box, tr("Paper source"),
             tr("The trays and feeders of the chosen printer: the paper is taken from the one chosen"));
    followPicks(m_binPicks, box, [this](const QString& text) { m_settings->SetBinSource(text); });
    refreshLinkedCombo(box, m_capabilities.bins(), shownBin(), true);
}

void TPrinterDefinition::SetComboPrintQuality(QComboBox* box)
{
    m_comboPrintQuality = box;
    describe(box, tr("Print quality"), tr("The print qualities and resolutions of the chosen printer"));
    followPicks(m_qualityPicks, box, [this](const QString& text) { SelectQuality(text); });
    refreshLinkedCombo(box, m_capabilities.qualities(), m_settings->GetQualityName(m_settings->PrintQuality()), true);
}

void TPrinterDefinition::UpdatePaperCombo(bool reload)
{
    refreshLinkedCombo(m_comboPaperSize, m_capabilities.papers(), shownPaper(), reload);
    emit OnPaperChange(this);
}

void TPrinterDefinition::UpdateBinCombo(bool reload)
{
    refreshLinkedCombo(m_comboPaperSource, m_capabilities.bins(), shownBin(), reload);
    emit OnBinChange(this);
}

void TPrinterDefinition::UpdateQualityCombo(bool reload)
{
    refreshLinkedCombo(m_comboPrintQuality, m_capabilities.qualities(),
                       m_settings->GetQualityName(m_settings->PrintQuality()), reload);
    emit OnPrintQualityChange(this);
}

void TPrinterDefinition::UpdateControls()
{
    if (!m_settings)
        return;
    FUpdating = true;
    m_refilling = true;
    if (parentWidget()) {
        clear();
        addItems(FPrinterList);
        selectByName(this, currentPrinterOrNone());
    }
    UpdateBinCombo(true);
    UpdatePaperCombo(true);
    UpdateQualityCombo(true);
    FUpdating = false;
    m_refilling = false;
    emit OnPrinterChange(this);
    emit OnPaperChange(this);
    emit OnBinChange(this);
    emit OnPrintQualityChange(this);
}

}  // namespace Vandeck
