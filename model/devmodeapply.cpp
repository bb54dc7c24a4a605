// Carrying the settings into the printer's device mode, and paper and bin selection by name.

#include "core/sysutils.h"
#include "model/definitionmodel_p.h"
#include "model/devmodelock_p.h"
#include "printing/printer.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vandeck {

namespace {

// Millimetres to tenths of a millimetre, rounded to the nearest integer with halves to the even neighbour.
int32_t tenthsOfMillimetre(double millimetres)
{
    const long double tenths = std::nearbyintl(static_cast<long double>(millimetres) * 10.0L);
    return static_cast<int32_t>(
        std::clamp<long double>(tenths, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A device mode's duplex value as the setting; a driver without duplex (0, or anything unknown) is simplex.
TDuplexPrinting duplexOf(int16_t dmDuplex)
{
    return dmDuplex >= DMDUP_SIMPLEX && dmDuplex <= DMDUP_HORIZONTAL ? TDuplexPrinting(dmDuplex - 1) : Simplex;
}

}  // namespace

void TPrinterSettingsPrivate::SetDevModeField(int16_t& field, int32_t value)
{
    // A value beyond the field's range is stored as the nearest one it can hold, never wrapped into
    // another meaning.
    storeDevModeField(field, static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)));
}

void TPrinterSettingsPrivate::storeDevModeField(int16_t& field, int16_t value)
{
    if (value != field)
        FChanged = true;
    field = value;
}

void TPrinterSettingsPrivate::ApplyToDevMode()
{
    TPrinterDefinitionModelPrivate* d = FDefinition;
    if (d->loading())
        return;
    d->takePrinter();
    const int32_t qualityBefore = m_printQuality;
    const bool applied = withDevMode(*d, [&](DEVMODE& dm) {
        const TUseWinDefaults defaults = d->m_useWinDefaults;
        dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_DUPLEX;

        if (defaults.testFlag(DefaultPrintQuality) || !m_qualityWritten) {
            m_printQuality = dm.dmPrintQuality;
            m_yResolution = dm.dmYResolution;
        } else {
            SetDevModeField(dm.dmPrintQuality, m_printQuality);
            SetDevModeField(dm.dmYResolution, m_printQuality > 0 ? m_yResolution : 0);
        }

        SetDevModeField(dm.dmCopies, m_copies);

        if (defaults.testFlag(DefaultDuplex) || !m_duplexWritten)
            m_duplex = duplexOf(dm.dmDuplex);
        else
            SetDevModeField(dm.dmDuplex, m_duplex + 1);

        // Id 0 is no bin or paper chosen: the device mode's own, the printer's default, is kept and taken over.
        if (idOfField(dm.dmDefaultSource) != d->FBinId) {
            if (defaults.testFlag(DefaultBin) || d->FBinId == 0)
                d->FBinId = idOfField(dm.dmDefaultSource);
            else
                storeDevModeField(dm.dmDefaultSource, fieldOfId(d->FBinId));
        }

        const bool followsPaper = defaults.testFlag(DefaultPaperSize) || d->FPaperId == 0;
        if (idOfField(dm.dmPaperSize) != d->FPaperId) {
            if (followsPaper) {
                d->FPaperId = idOfField(dm.dmPaperSize);
                if (d->IsCustomPaper()) {
                    FPaperWidth = dm.dmPaperWidth / 10.0;
                    FPaperLength = dm.dmPaperLength / 10.0;
                }
            } else {
                storeDevModeField(dm.dmPaperSize, fieldOfId(d->FPaperId));
            }
        }

        if (d->IsCustomPaper() && !followsPaper) {
            SetDevModeField(dm.dmPaperWidth, tenthsOfMillimetre(FPaperWidth));
            SetDevModeField(dm.dmPaperLength, tenthsOfMillimetre(FPaperLength));
            dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        }

        SetDevModeField(dm.dmOrientation, m_orientation == Portrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
    });
    if (!applied)
        return;
    if (!Printer()->printing())
        FChanged = false;
    // A quality taken over from the printer is shown, as a written one is.
    if (m_printQuality != qualityBefore)
        d->UpdateQualityCombo(false);
}

QString TPrinterSettingsPrivate::PaperSize() const
{
    return FDefinition->CurrentPaper();
}

void TPrinterSettingsPrivate::SetPaperSize(const QString& name)
{
    FDefinition->SelectPaper(name);
}

QString TPrinterSettingsPrivate::BinSource() const
{
    return FDefinition->CurrentBin();
}

void TPrinterSettingsPrivate::SetBinSource(const QString& name)
{
    FDefinition->SelectBin(name);
}

int32_t requireWithin(int32_t value, int32_t low, int32_t high, const QString& text, const char* name)
{
    if (value < low || value > high)
        throw EConvertError(
            QCoreApplication::translate("Vandeck", "'%1' is not a valid %2 value").arg(text, QLatin1String(name)));
    return value;
}

namespace {

void requireMember(int value, int last, const char* name)
{
    requireWithin(value, 0, last, QString::number(value), name);
}

}  // namespace

void TPrinterSettingsPrivate::SetOrientation(TOrientation value)
{
    requireMember(value, Landscape, "Orientation");
    const bool changed = value != m_orientation;
    m_orientation = value;
    ApplyToDevMode();
    if (changed)
        emit FDefinition->q->OnOrientationChange(q);
}

void TPrinterSettingsPrivate::SetCopies(int32_t value)
{
    // What reads back is what the job asks for: the device mode holds no more.
    const int32_t copies = std::clamp<int32_t>(value, 1, INT16_MAX);
    const bool changed = copies != m_copies;
    m_copies = copies;
    ApplyToDevMode();
    if (changed)
        emit FDefinition->q->OnCopiesChange(FDefinition->m_sender);
}

void TPrinterSettingsPrivate::SetPrintQuality(int32_t value)
{
    setQuality(value, 0);
}

void TPrinterSettingsPrivate::setQuality(int32_t value, int32_t yResolution)
{
    if (!FDefinition->m_capabilities.quality(value))
        value = DMRES_HIGH;
    const bool written = std::exchange(m_qualityWritten, true);
    if (value == m_printQuality && yResolution == m_yResolution && written)
        return;
    m_printQuality = value;
    m_yResolution = yResolution;
    ApplyToDevMode();  // which shows a quality it takes from the printer instead
    if (m_printQuality == value)
        FDefinition->UpdateQualityCombo(false);
}

void TPrinterSettingsPrivate::SetDuplex(TDuplexPrinting value)
{
    requireMember(value, ShortEdge, "Duplex");
    m_duplexWritten = true;
    m_duplex = value;
    ApplyToDevMode();
}

bool TPrinterSettingsPrivate::customPaperSelected() const
{
    bool custom = false;
    withDevMode(*FDefinition, [&](const DEVMODE& dm) { custom = dm.dmPaperSize == DMPAPER_USER; });
    return custom;
}

void TPrinterSettingsPrivate::setCustomSize(double& size, double millimetres, int smallest, int largest,
                                            const char* outside)
{
    if (!customPaperSelected())
        return;
    // A size the printer cannot take would print on another paper: it is refused, saying what it takes.
    const int32_t tenths = std::isfinite(millimetres) ? tenthsOfMillimetre(millimetres) : 0;
    if (tenths < smallest || tenths > largest) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        throw EPrinter(
            QCoreApplication::translate("Vandeck::TPrinterDefinition", outside)
                .arg(locale.toString(millimetres), locale.toString(smallest / 10.0), locale.toString(largest / 10.0)));
    }
    size = millimetres;
    // The size is in force for the next job at once, as every other setting is.
    ApplyToDevMode();
}

void TPrinterSettingsPrivate::SetPaperWidth(double millimetres)
{
    const TPrinterCapabilities& printer = FDefinition->m_capabilities;
    setCustomSize(FPaperWidth, millimetres, printer.customMinimum().width(), printer.customMaximum().width(),
                  QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition",
                                    "A paper width of %1 mm is outside what the printer takes: %2 to %3 mm"));
}

void TPrinterSettingsPrivate::SetPaperLength(double millimetres)
{
    const TPrinterCapabilities& printer = FDefinition->m_capabilities;
    setCustomSize(FPaperLength, millimetres, printer.customMinimum().height(), printer.customMaximum().height(),
                  QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition",
                                    "A paper length of %1 mm is outside what the printer takes: %2 to %3 mm"));
}

// What tells a paper selection from a bin selection.
struct TPrinterDefinitionModelPrivate::EntrySelection {
    QString TPrinterSettingsPrivate::*stored;
    TUseWinDefs followsDefault;
    QString (TPrinterDefinitionModelPrivate::*current)();
    const WordRefList& (TPrinterCapabilities::*list)() const;
    const WordRefList& (TPrinterCapabilities::*surplus)() const;
    int32_t TPrinterDefinitionModelPrivate::*id;
    void (TPrinterDefinitionModelPrivate::*announce)(bool reload);
    bool takesPaperSize;  // a standard paper's size becomes the custom size to start from
};

void TPrinterDefinitionModelPrivate::selectEntry(const EntrySelection& kind, const QString& name)
{
    QString& stored = settings()->*kind.stored;
    if (loading())
        stored = name;
    if (FUpdating) {
        // Before its set-up ends (a program that has not let it end yet), the name is recorded for the
        // end of the set-up to apply; while the lists are refilled, nothing is.
        if (!m_setUp && !m_refilling)
            stored = name;
        return;
    }
    bool changed = name != stored;
    const QString wanted = m_useWinDefaults.testFlag(kind.followsDefault) ? (this->*kind.current)() : name;
    if (wanted.isEmpty()) {
        // No name is no choice: the printer's own entry stays in force (and is taken over at the next
        // application), where an empty name would otherwise match the last entry of the list.
        stored.clear();
        this->*kind.id = 0;
        m_settings->ApplyToDevMode();
        if (changed)
            (this->*kind.announce)(false);
        return;
    }
    // The printer's entries beyond the table take part too: a name that only they hold chooses its own entry.
    const std::optional<WordRefEntry> entry =
        BestMatchingEntry(wanted, (m_capabilities.*kind.list)(), (m_capabilities.*kind.surplus)());
    if (!entry)
        return;
    const QString listed = entry->name;
    if (listed != stored)
        changed = true;
    this->*kind.id = entry->ref.Id;
    if (kind.takesPaperSize && !IsCustomPaper()) {
        settings()->FPaperWidth = double(entry->ref.X * 0.1L);
        settings()->FPaperLength = double(entry->ref.Y * 0.1L);
    }
    stored = listed;
    m_settings->ApplyToDevMode();
    if (changed)
        (this->*kind.announce)(false);
}

void TPrinterDefinitionModelPrivate::SelectPaper(const QString& name)
{
    selectEntry({&TPrinterSettingsPrivate::FPaperSize, DefaultPaperSize, &TPrinterDefinitionModelPrivate::CurrentPaper,
                 &TPrinterCapabilities::papers, &TPrinterCapabilities::papersBeyond,
                 &TPrinterDefinitionModelPrivate::FPaperId, &TPrinterDefinitionModelPrivate::UpdatePaperCombo, true},
                name);
}

void TPrinterDefinitionModelPrivate::SelectBin(const QString& name)
{
    selectEntry({&TPrinterSettingsPrivate::FBinSource, DefaultBin, &TPrinterDefinitionModelPrivate::CurrentBin,
                 &TPrinterCapabilities::bins, &TPrinterCapabilities::binsBeyond,
                 &TPrinterDefinitionModelPrivate::FBinId, &TPrinterDefinitionModelPrivate::UpdateBinCombo, false},
                name);
}

QString TPrinterDefinitionModelPrivate::currentEntryName(const WordRefList& list, const WordRefList& surplus,
                                                         const QString& stored, int16_t DEVMODE::*field)
{
    QString name = stored;
    withDevMode(*this, [&](const DEVMODE& dm) {
        if (const auto entry = LastEntryWithId(idOfField(dm.*field), list, surplus))
            name = entry->name;
    });
    return name;
}

QString TPrinterDefinitionModelPrivate::CurrentPaper()
{
    return currentEntryName(m_capabilities.papers(), m_capabilities.papersBeyond(), settings()->FPaperSize,
                            &DEVMODE::dmPaperSize);
}

QString TPrinterDefinitionModelPrivate::CurrentBin()
{
    return currentEntryName(m_capabilities.bins(), m_capabilities.binsBeyond(), settings()->FBinSource,
                            &DEVMODE::dmDefaultSource);
}

QString TPrinterSettingsPrivate::GetQualityName(int32_t value) const
{
    return FDefinition->m_capabilities.qualityName(value, value == m_printQuality ? m_yResolution : 0);
}

void TPrinterDefinitionModelPrivate::SelectQuality(const QString& name)
{
    if (const auto entry = m_capabilities.bestQuality(name))
        settings()->setQuality(entry->ref.Id, entry->ref.Y);
}

bool TPrinterDefinitionModelPrivate::IsCustomPaper() const
{
    return FPaperId == DMPAPER_USER;
}

}  // namespace Vandeck
