#pragma once
// The print system a program uses until it sets another: the real one of this platform. The printing layer
// asks for it and knows none; the back ends layer, above it, defines it.

#include "printing/printsystem.h"

#include <memory>

namespace Vandeck {

std::shared_ptr<PrintSystem> makeDefaultPrintSystem();

}  // namespace Vandeck
