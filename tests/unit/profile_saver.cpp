// Saves one profile many times, raising its copies each time; several of these run at once in the tests of
// concurrent saves. Arguments: the profile name, the number of saves, and optionally "together": then it says
// "ready" once it is set up and saves when a line arrives on its input, so that several savers save at once;
// and after it optionally "landscape": then each save is of a landscape, two-sided setting with 10000 copies
// more, which no portrait save has. A save that fails is said on the error output; the exit code is then 1.
#include "backends/sim/simprintsystem.h"
#include "component/printerdefinition.h"
#include "core/sysutils.h"
#include "printing/printer.h"

#include <QApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool together = argc >= 4 && QByteArray(argv[3]) == "together";
    const bool landscape = argc == 5 && QByteArray(argv[4]) == "landscape";
    if (argc != 3 && !together)
        return 2;
    Vandeck::SimPrinter printer;
    printer.name = "Office Laser";
    printer.papers = {{9, "A4", 2100, 2970}};
    printer.bins = {{1, "Upper tray"}};
    Vandeck::setCurrentPrintSystem(std::make_shared<Vandeck::SimulatedPrintSystem>(
        Vandeck::SimFixture{Vandeck::VER_PLATFORM_WIN32_NT, "Office Laser", {printer}}));
    Vandeck::TPrinterDefinition definition;
    definition.Loaded();
    definition.SetProfile(QString::fromLocal8Bit(argv[1]));
    const int rounds = QByteArray(argv[2]).toInt();
    if (together) {
        std::cout << "ready" << std::endl;
        std::string go;
        std::getline(std::cin, go);
    }
    Vandeck::TPrinterSettings* settings = definition.PrinterSettings();
    if (landscape) {
        settings->SetOrientation(Vandeck::Landscape);
        settings->SetDuplex(Vandeck::LongEdge);
    }
    int failed = 0;
    for (int i = 1; i <= rounds; ++i) {
        settings->SetCopies(landscape ? 10000 + i : i);
        try {
            definition.SaveProfile();
        } catch (const Vandeck::Exception& e) {
            std::cerr << e.what() << std::endl;
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
