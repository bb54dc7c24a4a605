#pragma once
// TPrinterCapabilities: what a printer offers, as the component lists it: its bins, papers and print
// qualities, each list within its capacity, with what the printer offers beyond that kept aside (a setting
// that names it still reaches the printer), and its resolutions. It is read from the print system and shows
// nothing, so a program without a display uses it as the component does.

#include <vandeck/model/wordref.h>
#include <vandeck/printing/devmode.h>
#include <vandeck/vandeck_export.h>

#include <QSharedDataPointer>
#include <QSize>

#include <optional>

namespace Vandeck {

class PrintSystem;
class TPrinterCapabilitiesData;

class VANDECK_EXPORT TPrinterCapabilities {
public:
    // Where a list overflows, the printer's default entries and those of inForce (none: no setting yet) are
    // kept first.
    static TPrinterCapabilities read(PrintSystem& system, const QString& device, const QString& port,
                                     const DEVMODE* inForce);

    TPrinterCapabilities();
    TPrinterCapabilities(const TPrinterCapabilities& other);
    TPrinterCapabilities& operator=(const TPrinterCapabilities& other);
    ~TPrinterCapabilities();

    const WordRefList& papers() const;
    const WordRefList& bins() const;
    // The four presets, then the resolutions.
    const WordRefList& qualities() const;
    // Everything the printer offers, in its order, for a person to choose from: the tables and what lies
    // beyond them.
    const WordRefList& offeredPapers() const;
    const WordRefList& offeredBins() const;
    const WordRefList& offeredQualities() const;
    const WordRefList& papersBeyond() const;
    const WordRefList& binsBeyond() const;
    const WordRefList& qualitiesBeyond() const;
    // How many resolutions the quality list holds; -1 where the driver could not tell.
    int32_t resolutionCount() const;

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
    QString paperKey(int32_t id) const;
    QString binKey(int32_t id) const;
    // The paper or bin with that key, listed or beyond the list.
    std::optional<WordRefEntry> paperWithKey(const QString& key) const;
    std::optional<WordRefEntry> binWithKey(const QString& key) const;
    // The first paper, other than the custom one, within a millimetre of the size (tenths of a millimetre,
    // width x length).
    std::optional<WordRefEntry> paperOfSize(QSize size) const;
    // The sizes a custom paper may have, width x length in tenths of a millimetre: the printer's range, or
    // where it names none, any size a device mode holds.
    QSize customMinimum() const;
    QSize customMaximum() const;

private:
    QSharedDataPointer<TPrinterCapabilitiesData> d;  // shared by copies until one of them changes
};

}  // namespace Vandeck
