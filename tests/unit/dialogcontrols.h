#pragma once
// The setup dialog's controls, as its form names them.

#include "setup/prtsetup_p.h"

namespace Vandeck {

inline TdlgPrinterSetupPrivate& controls(const TdlgPrinterSetup& dialog)
{
    return *TdlgPrinterSetupPrivate::get(&dialog);
}

}  // namespace Vandeck
