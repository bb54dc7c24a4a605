#pragma once
// The component's device mode, locked for one call. While it is locked, the record is the one the printer
// object lends for the current printer; unlocking it hands the printer object back its device. Handing it
// back can fail (the print system may refuse the printer by then): that failure goes on to the caller, as
// any other would; where the call itself failed, its failure goes on and the other is traced.

#include "core/logging_p.h"
#include "model/definitionmodel_p.h"

#include <exception>

namespace Vandeck {

// Runs use(DEVMODE&) on the locked device mode; false, without running it, where there is no device mode to
// have (no printer, or a block too small for the record).
template <typename Use>
bool withDevMode(TPrinterDefinitionModelPrivate& definition, Use&& use)
{
    if (!definition.LockDevMode())
        return false;
    try {
        use(*definition.FDevMode);
    } catch (...) {
        try {
            definition.UnlockDevMode();
        } catch (const std::exception& e) {
            qCDebug(lcComponent) << "the device mode could not be handed back while leaving on an error:" << e.what();
        }
        throw;
    }
    definition.UnlockDevMode();
    return true;
}

}  // namespace Vandeck
