// The capability tables: the current printer's bins, papers and resolutions as its driver reports them,
// and the print-quality names built from the resolutions.

#include "component/findbestmatch.h"
#include "component/printerdefinition.h"
#include "platform/printer.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cstdlib>

namespace Vandeck {

namespace {

// What each table holds at most, and the bytes of a name slot.
constexpr int binCapacity = 26;
constexpr int paperCapacity = 101;
constexpr int binNameSlot = 24;
constexpr int paperNameSlot = 64;

const char* const presetNames[] = {"Draft", "Low", "Medium", "High"};

}  // namespace

void TPrinterDefinition::ReadCapabilities()
{
    FBinList.clear();
    FPaperList.clear();
    const DriverCapabilities caps = Printer()->printSystem().capabilities(FDevice, FPort, FDevMode);

    // An entry is listed only with all that describes it, and never beyond a table's capacity.
    const int bins = std::min({caps.result(DeviceCapability::BinNames), caps.result(DeviceCapability::Bins),
                               binCapacity});
    for (int i = 0; i < bins; ++i)
        AddWordRef(FBinList, utf8Prefix(caps.binNames[i], binNameSlot), caps.binIds[size_t(i)], 0, 0);

    const int papers = std::min({caps.result(DeviceCapability::PaperNames), caps.result(DeviceCapability::Papers),
                                 caps.result(DeviceCapability::PaperSize), paperCapacity});
    for (int i = 0; i < papers; ++i) {
        const QPoint size = caps.paperSizes[size_t(i)];
        AddWordRef(FPaperList, utf8Prefix(caps.paperNames[i], paperNameSlot), caps.paperIds[size_t(i)], size.x(),
                   size.y());
    }

    FResolutionCount = std::min(caps.result(DeviceCapability::EnumResolutions), int(FResolutions.size()));
    for (int i = 0; i < FResolutionCount; ++i)
        FResolutions[size_t(i)] = caps.resolutions[size_t(i)];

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
