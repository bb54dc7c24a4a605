// Resetting the printer's device context with the current device mode, which tells whether the driver takes
// new settings on a context that already exists.

#include "component/printerdefinition.h"
#include "platform/printer.h"

namespace Vandeck {

void TPrinterDefinition::ResetPrinterDC()
{
    if (!LockDevMode())
        return;
    struct Unlock {
        TPrinterDefinition* definition;
        ~Unlock() { definition->UnlockDevMode(); }
    } unlock{this};
    TPrinter* printer = Printer();
    DeviceContext* context = printer->printing() ? printer->canvas().handle() : printer->handle();
    FPageReset = context->reset(*FDevMode);
}

}  // namespace Vandeck
