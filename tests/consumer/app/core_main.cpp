// A program without widgets (a service, a command-line tool): the model chooses a printer and a paper on the
// simulated print system. It links only the core.
#include "labelprinter.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    useSimulatedLabelPrinter();

    Vandeck::TPrinterDefinitionModel model;
    model.Loaded();
    model.PrinterSettings()->SetCopies(2);
    model.PrinterSettings()->SetPaperSize("label");
    std::printf("%s: %s, %d copies\n", qPrintable(model.CurrentPrinter()),
                qPrintable(model.PrinterSettings()->PaperSize()), model.PrinterSettings()->Copies());
    return 0;
}
