#pragma once
// The vandeck tool's listings, built on the component: the printers, one printer's tables and defaults as the
// component lists them, and the profiles, one of them resolved against the installed printers. Each raises
// Vandeck::Exception where the print system or the profile file fails.

#include "report.h"

// {"printers": [{"name": ..., "default": bool}], "reason": why the list is empty}
Report printerList();
// {"printer": name, "papers": [{"name", "width_mm", "length_mm"} or {"name", "custom": true}], "sources": [names],
//  "qualities": [names], "defaults": {"paper", "source", "quality", "duplex"}}
Report printerDetails(const QString& printer);
// {"profiles": [names]}
Report profileList();
// {"profile": name, "profile_printer": the printer it names, "printer": the printer chosen for it, "paper",
//  "source", "orientation", "copies", "quality", "duplex", "follows": [settings taken from the printer's defaults],
//  "paper_width_mm", "paper_length_mm"}
Report resolvedProfile(const QString& profile);
// The same of a component that has loaded a profile.
Report profileSettings(const QString& profile, Vandeck::TPrinterDefinitionModel& definition);
