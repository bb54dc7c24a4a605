#pragma once
// TPrinterCapabilities: what a printer offers, as the component lists it: its bins, papers and print
// qualities, each list within its capacity, with what the printer offers beyond that kept aside (a setting
// that names it still reaches the printer), and its resolutions. It is read from the print system and shows
// nothing, so a program without a display uses it as the component does.

#include "model/wordref.h"
#include "printing/devmode.h"
#include "vandeck_export.h"

#include <QHash>
#include <QPoint>
#include <QSize>

#include <array>
#include <optional>

namespace Vandeck {

class PrintSystem;

class VANDECK_EXPORT TPrinterCapabilities {
public:
    // Where a list overflows, the printer's default entries and those of inForce (none: no setting yet) are
    // kept first.
    static TPrinterCapabilities read(PrintSystem& system, const QString& device, const QString& port,
                                     const DEVMODE* inForce);

    const WordRefList& papers() const { return FPaperList; }
    const WordRefList& bins() const { return FBinList; }
    // The four presets, then the resolutions.
    const WordRefList& qualities() const { return FQualityList; }
    // Everything the printer offers, in its order, for a person to choose from: the tables and what lies
    // beyond them.
    const WordRefList& offeredPapers() const { return m_offeredPapers; }
    const WordRefList& offeredBins() const { return m_offeredBins; }
    const WordRefList& offeredQualities() const { return m_offeredQualities; }
    const WordRefList& papersBeyond() const { return m_paperSurplus; }
    const WordRefList& binsBeyond() const { return m_binSurplus; }
    const WordRefList& qualitiesBeyond() const { return m_qualitySurplus; }
    // How many resolutions the quality list holds; -1 where the driver could not tell.
    int32_t resolutionCount() const { return FResolutionCount; }

    // The display name of a print-quality value: a preset's, the resolution's with that horizontal (and,
    // where y is given, vertical) resolution, else the nearest one's; empty for values that have none.
    QString qualityName(int32_t value, int32_t y = 0) const;
    // The quality whose name best matches; a preset is found by the name programs write ("High") in every
    // language, as well as by the name shown.
    std::optional<WordRefEntry> bestQuality(const QString& name) const;
    // The quality entry with that value, listed or beyond the list.
    std::optional<WordRefEntry> quality(int32_t value) const;

    // A paper's or bin's name that stays the same in every language, by its id; empty where the print system
    // has none.
    QString paperKey(int32_t id) const { return m_paperKeys.value(id); }
    QString binKey(int32_t id) const { return m_binKeys.value(id); }
    // The paper or bin with that key, listed or beyond the list.
    std::optional<WordRefEntry> paperWithKey(const QString& key) const;
    std::optional<WordRefEntry> binWithKey(const QString& key) const;
    // The first paper, other than the custom one, within a millimetre of the size (tenths of a millimetre,
    // width x length).
    std::optional<WordRefEntry> paperOfSize(QSize size) const;
    // The sizes a custom paper may have, width x length in tenths of a millimetre: the printer's range, or
    // where it names none, any size a device mode holds.
    QSize customMinimum() const { return m_customMinimum; }
    QSize customMaximum() const { return m_customMaximum; }

private:
    void fill(PrintSystem& system, const QString& device, const QString& port, const DEVMODE* setting);

    WordRefList FBinList;
    WordRefList FPaperList;
    WordRefList FQualityList;
    WordRefList m_binSurplus;
    WordRefList m_paperSurplus;
    WordRefList m_qualitySurplus;  // resolutions, named and numbered as the quality list's
    WordRefList m_offeredBins;
    WordRefList m_offeredPapers;
    WordRefList m_offeredQualities;
    std::array<QPoint, 26> FResolutions{};
    int32_t FResolutionCount = 0;
    QHash<int32_t, QString> m_paperKeys;
    QHash<int32_t, QString> m_binKeys;
    QSize m_customMinimum{1, 1};
    QSize m_customMaximum{INT16_MAX, INT16_MAX};
};

}  // namespace Vandeck
