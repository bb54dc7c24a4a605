#pragma once
// Everything an application needs to use Vandeck (the Vandeck::Vandeck library, or Vandeck::Widgets): the
// printer-definition component and the setup dialog, with all of the core (vandeckcore.h).

#include <vandeck/component/printerdefinition.h>
#include <vandeck/setup/glyphs.h>
#include <vandeck/setup/prtsetup.h>
#include <vandeck/vandeckcore.h>
#include <vandeck/widgets/application.h>
#include <vandeck/widgets/formprinting.h>
#include <vandeck/widgets/printerstatusicon.h>
