#pragma once
// Everything an application needs to use Vandeck (the Vandeck::Vandeck library, or Vandeck::Widgets): the
// printer-definition component and the setup dialog, with all of the core (vandeckcore.h).

#include "component/printerdefinition.h"
#include "setup/glyphs.h"
#include "setup/prtsetup.h"
#include "vandeckcore.h"
#include "widgets/application.h"
#include "widgets/formprinting.h"
