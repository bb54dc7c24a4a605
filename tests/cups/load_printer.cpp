// One of the processes of the load test: prints jobs of two pages on the lab's laser, each with its own
// paper, source, copies and duplex, named "load-P-J" so that the test can tell them apart at the printer.
// Arguments: the process number P and the number of jobs.
#include "loadjobs.h"
#include "simfixtures.h"

#include "backends/cups/cupsprintsystem_p.h"
#include "component/printerdefinition.h"
#include "core/sysutils.h"
#include "printing/printer.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    using namespace Vandeck;
    const int process = QByteArray(argv[1]).toInt();
    const int jobs = QByteArray(argv[2]).toInt();
    auto cups = std::make_shared<CupsPrintSystem>();
    setCurrentPrintSystem(cups);
    SetPrinter(std::make_unique<TPrinter>(cups));
    try {
        FormWithBoxes f;
        TPrinterDefinition d(nullptr, &f.form);
        d.SetComboPaperSize(f.papers);
        d.SetComboPaperSource(f.bins);
        d.SelectPrinter(QStringLiteral("Vandeck_Laser"));
        d.Loaded();
        for (int job = 0; job < jobs; ++job) {
            const LoadJob wanted = LoadJob::of(process, job);
            TPrinterSettings* s = d.PrinterSettings();
            s->SetPaperSize(wanted.paper);
            s->SetBinSource(f.bins->itemText(wanted.source));
            s->SetCopies(wanted.copies);
            s->SetDuplex(wanted.duplex);
            Printer()->setTitle(wanted.name);
            Printer()->beginDoc();
            Printer()->canvas().textOut(100, 100, wanted.name + QStringLiteral(", page 1"));
            Printer()->newPage();
            Printer()->canvas().textOut(100, 100, wanted.name + QStringLiteral(", page 2"));
            Printer()->endDoc();
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    SetPrinter(nullptr);
    setCurrentPrintSystem(nullptr);
    return 0;
}
