// The real print system of this platform: CUPS.

#include "printing/defaultsystem_p.h"

#include "backends/cups/cupsprintsystem_p.h"

namespace Vandeck {

std::shared_ptr<PrintSystem> makeDefaultPrintSystem()
{
    return std::make_shared<CupsPrintSystem>();
}

}  // namespace Vandeck
