#pragma once
// Everything a program without widgets needs (the Vandeck::Core library): the model of a printer and its
// whole print setting, the printer object it works on, the profiles, and the simulated print system for
// testing printing code without a print server.

#include <vandeck/backends/sim/simprintsystem.h>
#include <vandeck/core/filenames.h>
#include <vandeck/core/formloading.h>
#include <vandeck/core/guards.h>
#include <vandeck/core/sysutils.h>
#include <vandeck/core/translations.h>
#include <vandeck/model/capabilities.h>
#include <vandeck/model/definitionmodel.h>
#include <vandeck/model/findbestmatch.h>
#include <vandeck/model/printersettings.h>
#include <vandeck/model/types.h>
#include <vandeck/model/wordref.h>
#include <vandeck/printing/canvas.h>
#include <vandeck/printing/devmode.h>
#include <vandeck/printing/printer.h>
#include <vandeck/printing/printerstatus.h>
#include <vandeck/printing/printjob.h>
#include <vandeck/printing/printsystem.h>
#include <vandeck/vandeck_version.h>
