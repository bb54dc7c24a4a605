// The timed steps of the CUPS benchmark: what it costs to get a printer's settings (and to print) through the
// component, through Qt's own print support, and through the least a program must ask the server, against the
// server the environment names. Before each timed step the program prints "ready" and waits for a line on its
// standard input, so that bench/cups-requests can count the server's requests of that step alone; after it,
// the step's wall time in milliseconds.
//   vandeck_cups_bench component QUEUE      construct the component with its three linked boxes on QUEUE
//   vandeck_cups_bench change QUEUE OTHER   on QUEUE, select OTHER; then QUEUE again
//   vandeck_cups_bench save QUEUE           save profile "Bench" for QUEUE (not timed: sets up load)
//   vandeck_cups_bench load QUEUE           on QUEUE, LoadProfile of "Bench"
//   vandeck_cups_bench job QUEUE PDF        on QUEUE, print the two-page test job until it has its job id;
//                                           PDF receives the same two pages, for lp to print
//   vandeck_cups_bench floor QUEUE          the least: CUPS-Get-Printers asking for names, URIs and types,
//                                           and Get-Printer-Attributes of QUEUE, on a new connection
//   vandeck_cups_bench qt-list              QPrinterInfo::availablePrinters()
//   vandeck_cups_bench qt-dialog QUEUE      a QPrinter on QUEUE and a QPrintDialog for it
#include "component/printerdefinition.h"
#include "core/sysutils.h"
#include "printing/printer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

// Waits for the go-ahead, runs the step and prints its time.
void timed(const std::function<void()>& step)
{
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    QElapsedTimer clock;
    clock.start();
    step();
    std::printf("%.2f\n", clock.nsecsElapsed() / 1e6);
    std::fflush(stdout);
}

struct Form {
    QWidget form;
    QComboBox* papers = new QComboBox(&form);
    QComboBox* bins = new QComboBox(&form);
    QComboBox* qualities = new QComboBox(&form);
    Vandeck::TPrinterDefinition* definition = nullptr;

    void make(const QString& queue)
    {
        // Unwatched: the watcher works on a thread of its own, and bench/watchers measures it.
        definition = new Vandeck::TPrinterDefinition(nullptr, &form);
        definition->SetComboPaperSize(papers);
        definition->SetComboPaperSource(bins);
        definition->SetComboPrintQuality(qualities);
        definition->SelectPrinter(queue);
        definition->Loaded();
    }
};

void floor(const QByteArray& queue)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    static const char* const listed[] = {"printer-name", "printer-uri-supported", "printer-type"};
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, listed);
    ippDelete(cupsDoRequest(http, request, "/"));
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    // What libcups asks for a destination's capabilities.
    static const char* const described[] = {"job-template", "media-col-database", "printer-description"};
    request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, described);
    ippDelete(cupsDoRequest(http, request, "/printers/" + queue));
    httpClose(http);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString queue = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString other = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // Every program pays for its first widget's fonts once, whatever it shows: not counted.
    QComboBox().sizeHint();
    Form f;
    try {
        if (mode == "component") {
            timed([&] { f.make(queue); });
        } else if (mode == "change") {
            f.make(queue);
            timed([&] { f.definition->SelectPrinter(other); });
            timed([&] { f.definition->SelectPrinter(queue); });
        } else if (mode == "save") {
            f.make(queue);
            f.definition->SetProfile(QStringLiteral("Bench"));
            f.definition->PrinterSettings()->SetPaperSize(QStringLiteral("A5"));
            f.definition->PrinterSettings()->SetCopies(2);
            f.definition->SaveProfile();
        } else if (mode == "load") {
            f.make(queue);
            f.definition->SetProfile(QStringLiteral("Bench"));
            timed([&] { f.definition->LoadProfile(); });
        } else if (mode == "job") {
            QPdfWriter pdf(other);
            QPainter painter(&pdf);
            painter.drawText(100, 100, QStringLiteral("Page one of the test job"));
            pdf.newPage();
            painter.drawText(100, 100, QStringLiteral("Page two of the test job"));
            painter.end();
            f.make(queue);
            timed([&] {
                Vandeck::Printer()->beginDoc();
                Vandeck::Printer()->canvas().textOut(100, 100, QStringLiteral("Page one of the test job"));
                Vandeck::Printer()->newPage();
                Vandeck::Printer()->canvas().textOut(100, 100, QStringLiteral("Page two of the test job"));
                Vandeck::Printer()->endDoc();
            });
        } else if (mode == "floor") {
            timed([&] { floor(queue.toUtf8()); });
        } else if (mode == "qt-list") {
            timed(
                [&] { std::fprintf(stderr, "%lld printers\n", qlonglong(QPrinterInfo::availablePrinters().size())); });
        } else if (mode == "qt-dialog") {
            timed([&] {
                QPrinter printer;
                printer.setPrinterName(queue);
                QPrintDialog dialog(&printer);
            });
        } else {
            std::fputs("usage: vandeck_cups_bench component|change|save|load|job|floor|qt-list|qt-dialog ...\n",
                       stderr);
            return 2;
        }
    } catch (const Vandeck::Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
