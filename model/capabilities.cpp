// The capability tables: a printer's bins, papers and resolutions as its driver reports them,
// and the print-quality names built from the resolutions.

#include "model/capabilities.h"

#include "core/textrules_p.h"
#include "printing/printsystem.h"

#include <QCoreApplication>
#include <QHash>
#include <QPoint>

#include <algorithm>
#include <array>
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

struct CapabilityLists {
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

class TPrinterCapabilitiesData : public QSharedData, public CapabilityLists {
public:
    void fill(PrintSystem& system, const QString& device, const QString& port, const DEVMODE* setting);
};

TPrinterCapabilities::TPrinterCapabilities() : d(new TPrinterCapabilitiesData)
{
}
TPrinterCapabilities::TPrinterCapabilities(const TPrinterCapabilities& other) = default;
// Into this object's own data, so a reference to one of its lists stays good through an assignment (the
// model's capabilities are read anew on every change of printer).
TPrinterCapabilities& TPrinterCapabilities::operator=(const TPrinterCapabilities& other)
{
    if (this != &other)
        static_cast<CapabilityLists&>(*d) = *other.d;
    return *this;
}
TPrinterCapabilities::~TPrinterCapabilities() = default;

const WordRefList& TPrinterCapabilities::papers() const
{
    return d->FPaperList;
}

const WordRefList& TPrinterCapabilities::bins() const
{
    return d->FBinList;
}

const WordRefList& TPrinterCapabilities::qualities() const
{
    return d->FQualityList;
}

const WordRefList& TPrinterCapabilities::offeredPapers() const
{
    return d->m_offeredPapers;
}

const WordRefList& TPrinterCapabilities::offeredBins() const
{
    return d->m_offeredBins;
}

const WordRefList& TPrinterCapabilities::offeredQualities() const
{
    return d->m_offeredQualities;
}

const WordRefList& TPrinterCapabilities::papersBeyond() const
{
    return d->m_paperSurplus;
}

const WordRefList& TPrinterCapabilities::binsBeyond() const
{
    return d->m_binSurplus;
}

const WordRefList& TPrinterCapabilities::qualitiesBeyond() const
{
    return d->m_qualitySurplus;
}

int32_t TPrinterCapabilities::resolutionCount() const
{
    return d->FResolutionCount;
}

QSize TPrinterCapabilities::customMinimum() const
{
    return d->m_customMinimum;
}

QSize TPrinterCapabilities::customMaximum() const
{
    return d->m_customMaximum;
}

QString TPrinterCapabilities::paperKey(int32_t id) const
{
    return d->m_paperKeys.value(id);
}

QString TPrinterCapabilities::binKey(int32_t id) const
{
    return d->m_binKeys.value(id);
}

TPrinterCapabilities TPrinterCapabilities::read(PrintSystem& system, const QString& device, const QString& port,
                                                const DEVMODE* setting)
{
    TPrinterCapabilities read;
    read.d->fill(system, device, port, setting);
    return read;
}

void TPrinterCapabilitiesData::fill(PrintSystem& system, const QString& device, const QString& port,
                                    const DEVMODE* setting)
{
    const DriverCapabilities caps = system.capabilities(device, port, setting);
    // The default device mode is asked for only where a table overflows.
    const DEVMODE inForce = setting ? *setting : DEVMODE{};
    std::optional<DEVMODE> defaults;
    const auto printerDefault = [&]() -> const DEVMODE& {
        if (!defaults)
            defaults = system.defaultDevMode(device, port).value_or(DEVMODE{});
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
                  const QString name = utf8Prefix(caps.binNames[i], binNameSlot);
                  AddWordRef(kept ? FBinList : m_binSurplus, name, binId(i), 0, 0);
                  AddWordRef(m_offeredBins, name, binId(i), 0, 0);
                  if (i < caps.binKeys.size() && !caps.binKeys[i].isEmpty())
                      m_binKeys.insert(binId(i), caps.binKeys[i]);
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
                  const QString name = utf8Prefix(caps.paperNames[i], paperNameSlot);
                  AddWordRef(kept ? FPaperList : m_paperSurplus, name, paperId(i), size.x(), size.y());
                  AddWordRef(m_offeredPapers, name, paperId(i), size.x(), size.y());
                  if (i < caps.paperKeys.size() && !caps.paperKeys[i].isEmpty())
                      m_paperKeys.insert(paperId(i), caps.paperKeys[i]);
              });
    if (!caps.customMaximum.isEmpty()) {
        m_customMaximum = caps.customMaximum.boundedTo(m_customMaximum);
        m_customMinimum = caps.customMinimum.expandedTo(m_customMinimum).boundedTo(m_customMaximum);
    }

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

    for (int32_t q = -1; q >= -4; --q)
        AddWordRef(FQualityList, QCoreApplication::translate("Vandeck", presetNames[-q - 1]), q, q, 0);
    m_offeredQualities = FQualityList;
    // Each resolution under its own name: two with the same horizontal resolution ("1200 x 1200 dpi",
    // "1200 x 600 dpi") are told apart, and one beyond 1200 dpi has a name too.
    for (int i = 0; i < FResolutionCount; ++i) {
        const QPoint r = FResolutions[size_t(i)];
        AddWordRef(FQualityList, resolutionName(r), r.x(), r.x(), r.y());
    }
    for (int i = 0; i < std::max(resolutions, 0); ++i) {
        const QPoint r = caps.resolutions[size_t(i)];
        AddWordRef(m_offeredQualities, resolutionName(r), r.x(), r.x(), r.y());
    }
}

namespace {

// The entry whose id has that key, in the table or beyond it.
std::optional<WordRefEntry> entryWithKey(const QString& key, const QHash<int32_t, QString>& keys,
                                         const WordRefList& table, const WordRefList& beyond)
{
    const int32_t id = keys.key(key, 0);
    return key.isEmpty() || id == 0 ? std::nullopt : LastEntryWithId(id, table, beyond);
}

}  // namespace

std::optional<WordRefEntry> TPrinterCapabilities::paperWithKey(const QString& key) const
{
    return entryWithKey(key, d->m_paperKeys, d->FPaperList, d->m_paperSurplus);
}

std::optional<WordRefEntry> TPrinterCapabilities::binWithKey(const QString& key) const
{
    return entryWithKey(key, d->m_binKeys, d->FBinList, d->m_binSurplus);
}

std::optional<WordRefEntry> TPrinterCapabilities::paperOfSize(QSize size) const
{
    constexpr int tolerance = 10;  // a millimetre
    for (const WordRefList* list : {&d->FPaperList, &d->m_paperSurplus})
        for (int i = 0; i < list->count(); ++i) {
            const TWordRef& ref = list->ref(i);
            if (ref.Id != DMPAPER_USER && std::abs(ref.X - size.width()) <= tolerance &&
                std::abs(ref.Y - size.height()) <= tolerance)
                return WordRefEntry{list->name(i), ref};
        }
    return std::nullopt;
}

QString TPrinterCapabilities::qualityName(int32_t value, int32_t y) const
{
    if (value >= -4 && value <= -1)
        return QCoreApplication::translate("Vandeck", presetNames[-value - 1]);
    if (value < 1)
        return QString();
    // A resolution the printer offers has its own name, also beyond the table.
    for (int i = 0; i < d->m_offeredQualities.count(); ++i)
        if (d->m_offeredQualities.ref(i).Id == value && (y <= 0 || d->m_offeredQualities.ref(i).Y == y))
            return d->m_offeredQualities.name(i);
    int64_t best = 9999;
    int found = -1;
    for (int i = 0; i < d->FResolutionCount; ++i) {
        const int64_t distance = std::abs(int64_t(d->FResolutions[size_t(i)].x()) - value);
        if (distance < best) {
            best = distance;
            found = i;
        }
    }
    if (found < 0)
        return QString();
    return resolutionName(d->FResolutions[size_t(found)]);
}

std::optional<WordRefEntry> TPrinterCapabilities::bestQuality(const QString& name) const
{
    QString wanted = name;
    for (const char* preset : presetNames)
        if (name.compare(QLatin1String(preset), Qt::CaseInsensitive) == 0)
            wanted = QCoreApplication::translate("Vandeck", preset);
    return BestMatchingEntry(wanted, d->FQualityList, d->m_qualitySurplus);
}

std::optional<WordRefEntry> TPrinterCapabilities::quality(int32_t value) const
{
    return LastEntryWithId(value, d->FQualityList, d->m_qualitySurplus);
}

}  // namespace Vandeck
