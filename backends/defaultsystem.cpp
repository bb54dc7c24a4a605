// The real print system of this platform: CUPS.

#include "printing/defaultsystem.h"

#include "backends/cups/cupsprintsystem.h"

namespace Vandeck {

std::shared_ptr<PrintSystem> makeDefaultPrintSystem()
{
    return std::make_shared<CupsPrintSystem>();
}

}  // namespace Vandeck
