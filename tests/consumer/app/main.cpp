// Chooses a printer and a paper on the simulated print system and prints what the device mode holds, then
// what the setup dialog, made from the settings stored in the library, lists. On the way it uses what only
// works where the library exports it: an exception caught by its type, an enum's meta data.
#include "labelprinter.h"

#include <vandeck/vandeck.h>

#include <QApplication>
#include <QComboBox>
#include <QMetaEnum>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Vandeck::Application::setExceptionHandler([](const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        std::exit(1);
    });
    useSimulatedLabelPrinter();

    Vandeck::TPrinterDefinition definition;
    definition.Loaded();  // a component made in code ends its set-up as a loaded form would
    definition.PrinterSettings()->SetCopies(3);
    definition.PrinterSettings()->SetPaperSize("label");
    std::printf("%s: %s, %d copies\n", qPrintable(definition.CurrentPrinter()),
                qPrintable(definition.PrinterSettings()->PaperSize()), definition.PrinterSettings()->Copies());
    try {
        Vandeck::Printer()->setPrinterIndex(5);  // there is one printer
    } catch (const Vandeck::EPrinter& e) {
        std::printf("refused: %s\n", e.what());
    }
    std::printf("orientation: %s\n", QMetaEnum::fromType<Vandeck::TOrientation>().valueToKey(Vandeck::Landscape));
    Vandeck::TdlgPrinterSetup dialog;
    std::printf("setup dialog of Vandeck %s: %lld paper(s) listed\n", VANDECK_VERSION_STRING,
                static_cast<long long>(dialog.findChild<QComboBox*>("cmbPaperSizes")->count()));
    return 0;
}
