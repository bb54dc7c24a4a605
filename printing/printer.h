#pragma once
// TPrinter: the process-wide printer object. It holds the list of printers, the current printer, that
// printer's device mode (in a movable block it owns and keeps locked) and its device context, and it is
// what the application prints through. Printer() returns the one instance, created on first use.

#include "printing/canvas.h"
#include "printing/printsystem.h"
#include "vandeck_export.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vandeck {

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

    PrintSystem& printSystem() { return *m_system; }
    int platformId() const { return m_platformId; }

    // The entry texts, built from the print system on first use and kept for the object's life.
    QStringList printers();

    // The current entry; selects the default printer first when none is selected.
    int printerIndex();
    // The current entry's text.
    QString currentPrinter() { return printers().at(printerIndex()); }
    // -1 selects the default printer and leaves the index unresolved, so the next read selects it again.
    // The printer object then holds nobody's setting (see holder()).
    void setPrinterIndex(int index);
    // Whether a printer was chosen (setPrinterIndex of an entry, setDevice) rather than the default taken.
    bool chosen() const { return m_chosen; }
    // The entry of the default printer (the first printer where the system names none that is installed),
    // without selecting it; -1 where there is no printer.
    int defaultPrinterIndex();

    // The names of the entry at index; raises EPrinter where there is no such entry.
    TPrinterDevice deviceAt(int index);

    // Whose setting the printer holds: the object that last handed it over (a printer-definition component
    // that was used), kept for them; nobody's once that object is gone or another printer object took over.
    QObject* holder() const { return m_holder; }
    void setHolder(QObject* holder) { m_holder = holder; }

    // The current entry's names, and the device-mode handle held when the call began.
    void getDevice(QString& device, QString& driver, QString& port, HGLOBAL& devMode);
    // Adopts devMode (0: build the printer's default one), reopens the printer and makes the entry with that
    // device and port current, appending "<device> on <port>" when there is none.
    void setDevice(const QString& device, const QString& driver, const QString& port, HGLOBAL devMode);

    // Holds the listed printer of that device and port with a copy of settings (none: the printer's
    // defaults). Where it holds that printer already its own block is written, so a handle read from it stays
    // good; while a document is printed only that is done (the pages that follow take the setting, the job
    // stays on its printer). False where no such printer is listed.
    bool hold(const TPrinterDevice& device, const std::optional<DEVMODE>& settings);

    // The printer held went away (its holder keeps it, shown as unavailable): documents and files are refused
    // with reason until another printer is set.
    void setUnavailable(const QString& reason) { m_unavailable = reason; }
    bool unavailable() const { return !m_unavailable.isEmpty(); }

    bool printing() const { return m_printing; }
    // Raises EPrinter while a document is being printed.
    void refuseWhilePrinting() const;
    // Raises EPrinter, with the reason, where the printer held went away.
    void refuseWhileUnavailable() const;
    TCanvas& canvas() { return m_canvas; }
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
    // Keeps the current settings as the named instance of the current printer's queue ("queue/instance"),
    // which every program of the user offers as a printer of its own. Raises EPrinter where it cannot.
    void saveInstance(const QString& instance);

    QString title;
    void beginDoc();
    void endDoc();
    void newPage();
    void abort();

private:
    struct Entry {
        QString text;
        TPrinterDevice device;
    };
    std::vector<Entry>& entries();
    void selectDefaultPrinter();
    void releaseContext();
    std::unique_ptr<DeviceContext> createContext(ContextKind kind);
    void requirePrinting() const;
    // The current entry's device, and a copy of the settings in force (the printer's defaults where none
    // are held).
    std::pair<TPrinterDevice, DEVMODE> currentSettings();
    // The system's reason for a failure, or otherwise.
    QString systemReason(const QString& otherwise) const;

    std::shared_ptr<PrintSystem> m_system;
    int m_platformId;
    std::optional<std::vector<Entry>> m_entries;
    int m_index = -1;
    HGLOBAL m_devMode = 0;
    std::unique_ptr<DeviceContext> m_context;
    bool m_printing = false;
    TCanvas m_canvas;
    QPointer<QObject> m_holder;
    QString m_unavailable;
    bool m_chosen = false;
};

// Called as a document begins, before its context is made, so the setting of the window the job is begun
// from can be handed over first; an empty function calls nothing.
VANDECK_EXPORT void setBeforeDocument(std::function<void()> hook);
// Called once a document ended (delivered, failed or abandoned) and the printer object prints no more; it
// runs inside EndDoc or Abort, so what may replace the printer object is to be done later.
VANDECK_EXPORT void setAfterDocument(std::function<void()> hook);

// The process-wide printer object, created on first use with the current print system.
VANDECK_EXPORT TPrinter* Printer();
// Installs another printer object (nullptr: the next Printer() creates one) and returns the previous one.
VANDECK_EXPORT std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

}  // namespace Vandeck
