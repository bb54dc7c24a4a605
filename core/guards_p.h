#pragma once
// How the layer that shows windows makes its way of showing errors the default.

#include "core/guards.h"

namespace Vandeck::Application {

// The default way, set by the layer that shows windows (the error box); a program's own handler comes first.
VANDECK_EXPORT void setDefaultExceptionHandler(ExceptionHandler handler);

}  // namespace Vandeck::Application
