/*
 * Supplies the answers of a print system that lacks the optional requests, and keeps the one
 * system the program shares. Each default says "nothing" in its own return type, so a new system
 * must implement only the pure virtual methods. The shared system is made at the first request
 * unless one was installed before.
 */
#include "printing/printsystem.h"

#include "printing/defaultsystem_p.h"

namespace Vandeck {

int DriverCapabilities::result(DeviceCapability query) const
{
    // Tested before the counts, so entries left in a failed query's list are ignored: three bins
    // give 3, or -1 with the flag set. A new query needs a larger array too.
    if (failed[size_t(query)])
        return -1;
    switch (query) {
    case DeviceCapability::Bins: return int(binIds.size());
    case DeviceCapability::BinNames: return int(binNames.size());
    case DeviceCapability::Papers: return int(paperIds.size());
    case DeviceCapability::PaperSize: return int(paperSizes.size());
    case DeviceCapability::PaperNames: return int(paperNames.size());
    case DeviceCapability::EnumResolutions: return int(resolutions.size());
    }
    return -1;
}

DeviceContext::~DeviceContext() = default;
PrintSystemListener::~PrintSystemListener() = default;
PrintSystem::~PrintSystem() = default;
JobFollowing::~JobFollowing() = default;

// A TPrintJobWatcher takes the null as it is and reports no changes.
std::unique_ptr<JobFollowing> PrintSystem::followJob(const TPrintJob&, std::function<void(const TJobStatus&)>)
{
    return nullptr;
}

void PrintSystem::settleDiscovery(int)
{
}

TPrinterStatus PrintSystem::printerStatus(const QString&)
{
    return TPrinterStatus();
}

// A system that prints only through device contexts offers none of these.
JobOptions PrintSystem::jobOptions(const QString&, const QString&, const DEVMODE&)
{
    return {};
}

QString PrintSystem::fileFormat(const QString&, const QString&, const QString&)
{
    return QString();
}

int PrintSystem::printFile(const QString&, const QString&, const DEVMODE&, const QString&, const QString&,
                           const SendProgress&)
{
    // No job has this number: TPrintJob::isValid() wants one above 0.
    return 0;
}

bool PrintSystem::saveInstance(const QString&, const QString&, const DEVMODE&)
{
    return false;
}

namespace {
std::shared_ptr<PrintSystem>& installedSystem()
{
    // Made at the first call, so static objects elsewhere may use it whatever their order of
    // construction.
    static std::shared_ptr<PrintSystem> system;
    return system;
}
}  // namespace

std::shared_ptr<PrintSystem> currentPrintSystem()
{
    // A reference, so the new system lands in the shared slot.
    auto& system = installedSystem();
    if (!system)
        system = makeDefaultPrintSystem();
    return system;
}

void setCurrentPrintSystem(std::shared_ptr<PrintSystem> system)
{
    // Whoever still holds the former system keeps it alive. After a null, the next request makes
    // the default again.
    installedSystem() = std::move(system);
}

}  // namespace Vandeck
