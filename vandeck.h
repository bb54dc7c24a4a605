#pragma once
// Everything an application needs to use Vandeck: the printer-definition component, the printer object it
// works on, and the simulated print system for testing printing code without a print server.

#include "component/capabilities.h"
#include "component/definitionmodel.h"
#include "component/findbestmatch.h"
#include "component/printerdefinition.h"
#include "component/printersettings.h"
#include "component/types.h"
#include "component/wordref.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/devmode.h"
#include "platform/formloading.h"
#include "platform/formprinting.h"
#include "platform/printer.h"
#include "platform/printsystem.h"
#include "platform/sim/simprintsystem.h"
#include "platform/sysutils.h"
#include "platform/translations.h"
#include "setup/glyphs.h"
#include "setup/prtsetup.h"
#include "vandeck_version.h"
