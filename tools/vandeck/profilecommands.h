#pragma once
// The vandeck tool's commands that change profiles: save and delete a profile, export one as a CUPS printer
// instance and import an instance as a profile, each through the component, as a program saves and loads
// them. Each raises Vandeck::Exception where the print system or a file fails.

#include "report.h"

#include <optional>

// The settings a save names; what it leaves out stays as the profile had it (or as a new component has it).
struct WantedSettings {
    std::optional<QString> printer;
    std::optional<QString> paper;
    std::optional<QString> tray;
    std::optional<QString> quality;
    std::optional<int> copies;
    std::optional<Vandeck::TOrientation> orientation;
    std::optional<Vandeck::TDuplexPrinting> duplex;
    std::optional<Vandeck::TUseWinDefaults> followed;  // --default
};

// Writes the profile as SaveProfile writes it, and reports it as `vandeck profile` does.
Report saveProfile(const QString& profile, const WantedSettings& wanted);
Report deleteProfile(const QString& profile);
// Keeps the profile's settings as the instance PRINTER/instance of the profile's printer.
Report exportProfile(const QString& profile, const QString& instance);
// Saves the settings of the instance PRINTER/INSTANCE as a profile of PRINTER, reporting the instance's
// options that a profile cannot carry.
Report importInstance(const QString& instance, const QString& profile);

// The component loaded with the profile, on the printer the profile names; raises where that printer is not
// installed (rather than printing on the nearest), unless the profile follows the default printer or another
// printer is given.
void loadProfileStrictly(Vandeck::TPrinterDefinitionModel& definition, const QString& profile,
                         const std::optional<QString>& otherPrinter = std::nullopt);
