#pragma once
// The state of the printer object, and what the model does with it beside the API: hand it a printer and
// setting to hold for a component, mark the printer held as gone, and be told as documents begin and end.

#include "printing/printer.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Vandeck {

class VANDECK_EXPORT TPrinterPrivate {
public:
    TPrinterPrivate(TPrinter* q, std::shared_ptr<PrintSystem> system);
    static TPrinterPrivate* get(const TPrinter* printer) { return printer->d.get(); }

    // Whose setting the printer holds: the object that last handed it over (a printer-definition model that
    // was used), kept for them; nobody's once that object is gone or another printer object took over.
    QObject* holder() const { return m_holder; }
    void setHolder(QObject* holder) { m_holder = holder; }
    // Holds the listed printer of that device and port with a copy of settings (none: the printer's
    // defaults). Where it holds that printer already its own block is written, so a handle read from it stays
    // good; while a document is printed only that is done (the pages that follow take the setting, the job
    // stays on its printer). False where no such printer is listed.
    bool hold(const TPrinterDevice& device, const std::optional<DEVMODE>& settings);
    // The printer held went away (its holder keeps it, shown as unavailable): documents and files are refused
    // with reason until another printer is set.
    void setUnavailable(const QString& reason) { m_unavailable = reason; }
    bool unavailable() const { return !m_unavailable.isEmpty(); }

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

    TPrinter* const q;
    std::shared_ptr<PrintSystem> m_system;
    int m_platformId;
    std::optional<std::vector<Entry>> m_entries;
    int m_index = -1;
    HGLOBAL m_devMode = 0;
    std::unique_ptr<DeviceContext> m_context;
    bool m_printing = false;
    QString m_title;
    TPrintJob m_lastJob;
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

}  // namespace Vandeck
