// The capability tables: the current printer's bins, papers and resolutions as its driver reports them,
// and the print-quality names built from the resolutions.

#include "component/findbestmatch.h"
#include "component/printerdefinition.h"
#include "platform/printer.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace Vandeck {

namespace {

// What each table holds at most, and the bytes of a name slot.
constexpr int binCapacity = 26;
constexpr int paperCapacity = 101;
constexpr int binNameSlot = 24;
constexpr int paperNameSlot = 64;

const char* const presetNames[] = {"Draft", "Low", "Medium", "High"};

// Which of a driver's n entries fill a table of the given capacity, in the driver's order. Where they all
// fit, all; else first the entry in force (the printer's default after a change of printer), then the
// standard ones (for papers and bins, the ids below the first id of the printer's own entries), then the
// rest. A roll printer with a hundred small sizes thus keeps A4, Letter and its default.
std::vector<int> keptEntries(int n, int capacity, const std::function<bool(int)>& inForce,
                             const std::function<bool(int)>& standard)
{
    std::vector<int> kept;
    std::vector<bool> taken(size_t(std::max(n, 0)), false);
    const auto take = [&](const std::function<bool(int)>& wanted) {
        for (int i = 0; i < n && int(kept.size()) < capacity; ++i)
            if (!taken[size_t(i)] && wanted(i)) {
                taken[size_t(i)] = true;
                kept.push_back(i);
            }
    };
    take(inForce);
    take(standard);
    take([](int) { return true; });
    std::sort(kept.begin(), kept.end());
    return kept;
}

}  // namespace

void TPrinterDefinition::ReadCapabilities()
{
    FBinList.clear();
    FPaperList.clear();
    m_binSurplus.clear();
    m_paperSurplus.clear();
    m_resolutionSurplus.clear();
    const DriverCapabilities caps = Printer()->printSystem().capabilities(FDevice, FPort, FDevMode);
    const DEVMODE inForce = FDevMode ? *FDevMode : DEVMODE{};

    // An entry is listed only with all that describes it, and never beyond a table's capacity; what does not
    // fit is kept aside, so a setting that names it still reaches the printer.
    const int bins = std::min(caps.result(DeviceCapability::BinNames), caps.result(DeviceCapability::Bins));
    const std::vector<int> keptBins = keptEntries(
        bins, binCapacity, [&](int i) { return caps.binIds[size_t(i)] == idOfField(inForce.dmDefaultSource); },
        [&](int i) { return caps.binIds[size_t(i)] < DMBIN_USER; });
    for (int i = 0; i < bins; ++i) {
        const bool kept = std::binary_search(keptBins.begin(), keptBins.end(), i);
        AddWordRef(kept ? FBinList : m_binSurplus, utf8Prefix(caps.binNames[i], binNameSlot), caps.binIds[size_t(i)],
                   0, 0);
    }

    const int papers = std::min({caps.result(DeviceCapability::PaperNames), caps.result(DeviceCapability::Papers),
                                 caps.result(DeviceCapability::PaperSize)});
    const std::vector<int> keptPapers = keptEntries(
        papers, paperCapacity, [&](int i) { return caps.paperIds[size_t(i)] == idOfField(inForce.dmPaperSize); },
        [&](int i) { return caps.paperIds[size_t(i)] < DMPAPER_USER; });
    for (int i = 0; i < papers; ++i) {
        const QPoint size = caps.paperSizes[size_t(i)];
        const bool kept = std::binary_search(keptPapers.begin(), keptPapers.end(), i);
        AddWordRef(kept ? FPaperList : m_paperSurplus, utf8Prefix(caps.paperNames[i], paperNameSlot),
                   caps.paperIds[size_t(i)], size.x(), size.y());
    }

    const int resolutions = caps.result(DeviceCapability::EnumResolutions);
    const std::vector<int> keptResolutions = keptEntries(
        resolutions, int(FResolutions.size()),
        [&](int i) { return caps.resolutions[size_t(i)].x() == inForce.dmPrintQuality; }, [](int) { return false; });
    FResolutionCount = resolutions < 0 ? resolutions : int(keptResolutions.size());
    for (int i = 0, slot = 0; i < resolutions; ++i) {
        if (std::binary_search(keptResolutions.begin(), keptResolutions.end(), i))
            FResolutions[size_t(slot++)] = caps.resolutions[size_t(i)];
        else
            m_resolutionSurplus.push_back(caps.resolutions[size_t(i)]);
    }

    FQualityList.clear();
    for (int32_t q = -1; q >= -4; --q)
        AddWordRef(FQualityList, m_settings->GetQualityName(q), q, q, 0);
    for (int i = 0; i < FResolutionCount; ++i) {
        const QPoint r = FResolutions[size_t(i)];
        AddWordRef(FQualityList, m_settings->GetQualityName(r.x()), r.x(), r.x(), r.y());
    }
}

QString TPrinterSettings::GetQualityName(int32_t value) const
{
    if (value >= -4 && value <= -1)
        return QString::fromLatin1(presetNames[-value - 1]);
    if (value < 1 || value > 1200)
        return QString();
    int64_t best = 9999;
    int found = -1;
    for (int i = 0; i < FDefinition->FResolutionCount; ++i) {
        const int64_t distance = std::abs(int64_t(FDefinition->FResolutions[size_t(i)].x()) - value);
        if (distance < best) {
            best = distance;
            found = i;
        }
    }
    if (found < 0)
        return QString();
    const QPoint r = FDefinition->FResolutions[size_t(found)];
    return QStringLiteral("%1 x %2 dpi").arg(r.x()).arg(r.y());
}

void TPrinterDefinition::SelectQuality(const QString& name)
{
    const int i = FindBestMatch(name, FQualityList.names());
    if (i >= 0)
        m_settings->SetPrintQuality(FQualityList.ref(i).Id);
}

}  // namespace Vandeck
