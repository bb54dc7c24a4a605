// The capability tables: the current printer's bins, papers and resolutions as its driver reports them,
// and the print-quality names built from the resolutions.

#include "component/printerdefinition.h"

#include "platform/printer.h"
#include "platform/textrules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Vandeck {

namespace {

// What each table holds at most, and the bytes of a name slot.
constexpr int binCapacity = 26;
constexpr int paperCapacity = 101;
constexpr int binNameSlot = 24;
constexpr int paperNameSlot = 64;

// The quality presets' names as programs write them; the lists show them translated.
const char* const presetNames[] = {QT_TRANSLATE_NOOP("Vandeck", "Draft"), QT_TRANSLATE_NOOP("Vandeck", "Low"),
                                   QT_TRANSLATE_NOOP("Vandeck", "Medium"), QT_TRANSLATE_NOOP("Vandeck", "High")};

QString resolutionName(const QPoint& r)
{
    return QCoreApplication::translate("Vandeck", "%1 x %2 dpi").arg(r.x()).arg(r.y());
}

// Hands each of a driver's n entries to add(i, kept), in the driver's order; kept tells whether it goes into
// a table of the given capacity. Where they all fit, all do; else the entries that the priorities pick, the
// first priority first, and then the others, up to the capacity. A roll printer with a hundred small sizes
// thus keeps its default, A4 and Letter.
void fillTable(int n, int capacity, std::initializer_list<std::function<bool(int)>> priorities,
               const std::function<void(int, bool)>& add)
{
    std::vector<bool> kept(size_t(std::max(n, 0)), n <= capacity);
    int count = n <= capacity ? n : 0;
    const auto take = [&](const std::function<bool(int)>& wanted) {
        for (int i = 0; i < n && count < capacity; ++i)
            if (!kept[size_t(i)] && wanted(i)) {
                kept[size_t(i)] = true;
                ++count;
            }
    };
    for (const auto& priority : priorities)
        take(priority);
    take([](int) { return true; });
    for (int i = 0; i < n; ++i)
        add(i, kept[size_t(i)]);
}

}  // namespace

void TPrinterDefinition::ReadCapabilities()
{
    FBinList.clear();
    FPaperList.clear();
    m_binSurplus.clear();
    m_paperSurplus.clear();
    m_qualitySurplus.clear();
    PrintSystem& system = Printer()->printSystem();
    const DriverCapabilities caps = system.capabilities(FDevice, FPort, FDevMode);
    // Where a table overflows, the printer's default entries and the ones in force are kept first. The
    // default device mode is asked for only then.
    const DEVMODE inForce = FDevMode ? *FDevMode : DEVMODE{};
    std::optional<DEVMODE> defaults;
    const auto printerDefault = [&]() -> const DEVMODE& {
        if (!defaults)
            defaults = system.defaultDevMode(FDevice, FPort).value_or(DEVMODE{});
        return *defaults;
    };

    // An entry is listed only with all that describes it, and never beyond a table's capacity; what does not
    // fit is kept aside, so a setting that names it still reaches the printer.
    const int bins = std::min(caps.result(DeviceCapability::BinNames), caps.result(DeviceCapability::Bins));
    const auto binId = [&](int i) { return int32_t(caps.binIds[size_t(i)]); };
    fillTable(bins, binCapacity,
              {[&](int i) { return binId(i) == idOfField(printerDefault().dmDefaultSource); },
               [&](int i) { return binId(i) == idOfField(inForce.dmDefaultSource); },
               [&](int i) { return binId(i) < DMBIN_USER; }},
              [&](int i, bool kept) {
                  AddWordRef(kept ? FBinList : m_binSurplus, utf8Prefix(caps.binNames[i], binNameSlot), binId(i), 0, 0);
              });

    const int papers = std::min({caps.result(DeviceCapability::PaperNames), caps.result(DeviceCapability::Papers),
                                 caps.result(DeviceCapability::PaperSize)});
    const auto paperId = [&](int i) { return int32_t(caps.paperIds[size_t(i)]); };
    fillTable(papers, paperCapacity,
              {[&](int i) { return paperId(i) == idOfField(printerDefault().dmPaperSize); },
               [&](int i) { return paperId(i) == idOfField(inForce.dmPaperSize); },
               [&](int i) { return paperId(i) <= DMPAPER_USER; }},  // the standard sizes and the custom one
              [&](int i, bool kept) {
                  const QPoint size = caps.paperSizes[size_t(i)];
                  AddWordRef(kept ? FPaperList : m_paperSurplus, utf8Prefix(caps.paperNames[i], paperNameSlot),
                             paperId(i), size.x(), size.y());
              });

    const int resolutions = caps.result(DeviceCapability::EnumResolutions);
    FResolutionCount = std::min(resolutions, 0);  // -1 for a failed query
    fillTable(resolutions, int(FResolutions.size()),
              {[&](int i) { return caps.resolutions[size_t(i)].x() == printerDefault().dmPrintQuality; },
               [&](int i) { return caps.resolutions[size_t(i)].x() == inForce.dmPrintQuality; }},
              [&](int i, bool kept) {
                  const QPoint r = caps.resolutions[size_t(i)];
                  if (kept)
                      FResolutions[size_t(FResolutionCount++)] = r;
                  else
                      AddWordRef(m_qualitySurplus, resolutionName(r), r.x(), r.x(), r.y());
              });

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
        return QCoreApplication::translate("Vandeck", presetNames[-value - 1]);
    if (value < 1 || value > 1200)
        return QString();
    // A resolution beyond the table has its own name, not that of the nearest one in the table.
    for (int i = 0; i < FDefinition->m_qualitySurplus.count(); ++i)
        if (FDefinition->m_qualitySurplus.ref(i).Id == value)
            return FDefinition->m_qualitySurplus.name(i);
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
    return resolutionName(FDefinition->FResolutions[size_t(found)]);
}

void TPrinterDefinition::SelectQuality(const QString& name)
{
    // A preset is found by the name programs write ("High") in every language, as well as by the name shown.
    QString wanted = name;
    for (const char* preset : presetNames)
        if (name.compare(QLatin1String(preset), Qt::CaseInsensitive) == 0)
            wanted = QCoreApplication::translate("Vandeck", preset);
    if (const auto entry = BestMatchingEntry(wanted, FQualityList, m_qualitySurplus))
        m_settings->SetPrintQuality(entry->ref.Id);
}

}  // namespace Vandeck
