// One step of the CUPS benchmark, timed: what it costs to get a printer's settings through the component,
// and through Qt's own print support, against the server the environment names.
//   vandeck_cups_bench component QUEUE   construct the component and select QUEUE
//   vandeck_cups_bench save QUEUE        save profile "Bench" for QUEUE (not timed: sets up load)
//   vandeck_cups_bench load QUEUE        construct the component on QUEUE, then time LoadProfile of "Bench"
//   vandeck_cups_bench qt-list           QPrinterInfo::availablePrinters()
//   vandeck_cups_bench qt-papers QUEUE   QPrinterInfo::printerInfo(QUEUE).supportedPageSizes()
// Prints the wall time in milliseconds.
#include "component/printerdefinition.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString queue = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QElapsedTimer clock;
    qint64 elapsed = -1;
    if (mode == "component") {
        clock.start();
        Vandeck::TPrinterDefinition definition;
        definition.SelectPrinter(queue);
        elapsed = clock.nsecsElapsed();
    } else if (mode == "save" || mode == "load") {
        Vandeck::TPrinterDefinition definition;
        definition.Loaded();
        definition.SelectPrinter(queue);
        definition.SetProfile(QStringLiteral("Bench"));
        if (mode == "save") {
            definition.PrinterSettings()->SetPaperSize(QStringLiteral("A5"));
            definition.PrinterSettings()->SetCopies(2);
            definition.SaveProfile();
            return 0;
        }
        std::fputs("ready\n", stderr);  // the requests of the set-up are not counted
        std::fflush(stderr);
        std::getchar();
        clock.start();
        definition.LoadProfile();
        elapsed = clock.nsecsElapsed();
    } else if (mode == "qt-list") {
        clock.start();
        const auto printers = QPrinterInfo::availablePrinters();
        elapsed = clock.nsecsElapsed();
        std::fprintf(stderr, "%lld printers\n", static_cast<long long>(printers.size()));
    } else if (mode == "qt-papers") {
        clock.start();
        const auto sizes = QPrinterInfo::printerInfo(queue).supportedPageSizes();
        elapsed = clock.nsecsElapsed();
        std::fprintf(stderr, "%lld papers\n", static_cast<long long>(sizes.size()));
    } else {
        std::fputs("usage: vandeck_cups_bench component|save|load|qt-list|qt-papers [QUEUE]\n", stderr);
        return 2;
    }
    std::printf("%.2f\n", elapsed / 1e6);
    return 0;
}
