// Saves one profile many times, raising its copies each time; two of these run at once in the tests of
// concurrent saves. Arguments: the profile name, the number of saves, and optionally "together": then it says
// "ready" once it is set up and saves when a line arrives on its input, so that several savers save at once.
#include "component/printerdefinition.h"
#include "platform/printer.h"
#include "platform/sim/simprintsystem.h"

#include <QApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool together = argc == 4 && QByteArray(argv[3]) == "together";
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
    for (int i = 1; i <= rounds; ++i) {
        definition.PrinterSettings()->SetCopies(i);
        definition.SaveProfile();
    }
    return 0;
}
