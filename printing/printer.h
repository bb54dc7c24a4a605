#pragma once
// TPrinter: the process-wide printer object. It holds the list of printers, the current printer, that
// printer's device mode (in a movable block it owns and keeps locked) and its device context, and it is
// what the application prints through. Printer() returns the one instance, created on first use.

#include <vandeck/printing/canvas.h>
#include <vandeck/printing/printsystem.h>
#include <vandeck/vandeck_export.h>

#include <memory>

namespace Vandeck {

class TPrinterPrivate;

struct VANDECK_EXPORT TPrinterDevice {
    QString device;
    QString driver;
    QString port;
};

class VANDECK_EXPORT TPrinter {
public:
    explicit TPrinter(std::shared_ptr<PrintSystem> system = currentPrintSystem());
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    PrintSystem& printSystem();
    int platformId() const;

    // The entry texts, built from the print system on first use and kept for the object's life.
    QStringList printers();

    // The current entry; selects the default printer first when none is selected.
    int printerIndex();
    // The current entry's text.
    QString currentPrinter();
    // -1 selects the default printer and leaves the index unresolved, so the next read selects it again.
    // The printer object then holds nobody's setting (see holder()).
    void setPrinterIndex(int index);
    // Whether a printer was chosen (setPrinterIndex of an entry, setDevice) rather than the default taken.
    bool chosen() const;
    // The entry of the default printer (the first printer where the system names none that is installed),
    // without selecting it; -1 where there is no printer.
    int defaultPrinterIndex();

    // The names of the entry at index; raises EPrinter where there is no such entry.
    TPrinterDevice deviceAt(int index);

    // The current entry's names, and the device-mode handle held when the call began.
    void getDevice(QString& device, QString& driver, QString& port, HGLOBAL& devMode);
    // Adopts devMode (0: build the printer's default one), reopens the printer and makes the entry with that
    // device and port current, appending "<device> on <port>" when there is none.
    void setDevice(const QString& device, const QString& driver, const QString& port, HGLOBAL devMode);

    bool printing() const;
    // Raises EPrinter while a document is being printed.
    void refuseWhilePrinting() const;
    // Raises EPrinter, with the reason, where the printer held went away.
    void refuseWhileUnavailable() const;
    TCanvas& canvas();
    // The job's context while printing, else an information context with the current device mode.
    DeviceContext* handle();

    // The current printer's settings as a job on it carries them: the print system's options of a file
    // printed with printFile (a document printed through the canvas carries the same, its pages turned
    // already). Raises EPrinter where the system cannot tell.
    JobOptions jobOptions();
    // The format a file would be printed in on the current printer (its MIME type, or a more general one the
    // printer takes). Raises EPrinter where the printer cannot print it (no such file, a folder, an empty
    // file, a type it takes none of).
    QString fileFormat(const QString& fileName);
    // Prints a file as it stands (PDF, PostScript, plain text, an image) on the current printer with its
    // settings, as one job called title; the job's number. Raises EPrinter where it was not printed (a file
    // the printer cannot take, a server that does not answer), and while a document is being printed.
    int printFile(const QString& fileName, const QString& title, const SendProgress& progress = {});
    // The last job sent, by endDoc or printFile: a TPrintJobWatcher follows it. Invalid before the first,
    // and where the print system numbers no jobs.
    TPrintJob lastJob() const;
    // Keeps the current settings as the named instance of the current printer's queue ("queue/instance"),
    // which every program of the user offers as a printer of its own. Raises EPrinter where it cannot.
    void saveInstance(const QString& instance);

    // The name of the next document's job.
    QString title() const;
    void setTitle(const QString& title);
    void beginDoc();
    // Sends the document as one job, and answers it (see lastJob()).
    TPrintJob endDoc();
    void newPage();
    void abort();

private:
    friend class TPrinterPrivate;
    std::unique_ptr<TPrinterPrivate> d;
};

// The process-wide printer object, created on first use with the current print system.
VANDECK_EXPORT TPrinter* Printer();
// Installs another printer object (nullptr: the next Printer() creates one) and returns the previous one.
VANDECK_EXPORT std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

}  // namespace Vandeck
