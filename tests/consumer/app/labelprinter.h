#pragma once
// The printer the consumer programs print on: one label printer, on the simulated print system.
#include <vandeck/vandeckcore.h>

inline void useSimulatedLabelPrinter()
{
    Vandeck::SimPrinter label;
    label.name = "Label Jet";
    label.papers = {{300, "Label 4x6", 1016, 1524}};
    Vandeck::setCurrentPrintSystem(std::make_shared<Vandeck::SimulatedPrintSystem>(
        Vandeck::SimFixture{Vandeck::VER_PLATFORM_WIN32_NT, "Label Jet", {label}}));
}
