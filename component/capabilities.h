#pragma once
// TPrinterCapabilities: what a printer offers, as the component lists it: its bins, papers and print
// qualities, each list within its capacity, with what the printer offers beyond that kept aside (a setting
// that names it still reaches the printer), and its resolutions. It is read from the print system and shows
// nothing, so a program without a display uses it as the component does.

#include "component/wordref.h"
#include "platform/devmode.h"
#include "vandeck_export.h"

#include <QPoint>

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
    const WordRefList& papersBeyond() const { return m_paperSurplus; }
    const WordRefList& binsBeyond() const { return m_binSurplus; }
    const WordRefList& qualitiesBeyond() const { return m_qualitySurplus; }
    // How many resolutions the quality list holds; -1 where the driver could not tell.
    int32_t resolutionCount() const { return FResolutionCount; }

    // The display name of a print-quality value: a preset's, or the nearest resolution's; empty for values
    // that have none.
    QString qualityName(int32_t value) const;
    // The quality whose name best matches; a preset is found by the name programs write ("High") in every
    // language, as well as by the name shown.
    std::optional<WordRefEntry> bestQuality(const QString& name) const;
    // The quality entry with that value, listed or beyond the list.
    std::optional<WordRefEntry> quality(int32_t value) const;

private:
    void fill(PrintSystem& system, const QString& device, const QString& port, const DEVMODE* setting);

    WordRefList FBinList;
    WordRefList FPaperList;
    WordRefList FQualityList;
    WordRefList m_binSurplus;
    WordRefList m_paperSurplus;
    WordRefList m_qualitySurplus;  // resolutions, named and numbered as the quality list's
    std::array<QPoint, 26> FResolutions{};
    int32_t FResolutionCount = 0;
};

}  // namespace Vandeck
