// Chooses a printer and a paper on the simulated print system and prints what the device mode holds.
#include <vandeck/vandeck.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Vandeck::SimPrinter label;
    label.name = "Label Jet";
    label.papers = {{300, "Label 4x6", 1016, 1524}};
    Vandeck::setCurrentPrintSystem(std::make_shared<Vandeck::SimulatedPrintSystem>(
        Vandeck::SimFixture{Vandeck::VER_PLATFORM_WIN32_NT, "Label Jet", {label}}));

    Vandeck::TPrinterDefinition definition;
    definition.Loaded();  // a component made in code ends its set-up as a loaded form would
    definition.PrinterSettings()->SetCopies(3);
    definition.PrinterSettings()->SetPaperSize("label");
    std::printf("%s: %s, %d copies\n", qPrintable(definition.CurrentPrinter()),
                qPrintable(definition.PrinterSettings()->PaperSize()), definition.PrinterSettings()->Copies());
    return 0;
}
