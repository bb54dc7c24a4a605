#pragma once
// Everything a program without widgets needs (the Vandeck::Core library): the model of a printer and its
// whole print setting, the printer object it works on, the profiles, and the simulated print system for
// testing printing code without a print server.

#include "backends/sim/simprintsystem.h"
#include "core/filenames.h"
#include "core/formloading.h"
#include "core/guards.h"
#include "core/sysutils.h"
#include "core/translations.h"
#include "model/capabilities.h"
#include "model/definitionmodel.h"
#include "model/findbestmatch.h"
#include "model/printersettings.h"
#include "model/types.h"
#include "model/wordref.h"
#include "printing/canvas.h"
#include "printing/devmode.h"
#include "printing/printer.h"
#include "printing/printsystem.h"
#include "vandeck_version.h"
