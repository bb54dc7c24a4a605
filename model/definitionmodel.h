#pragma once
// TPrinterDefinitionModel: a printer and the complete print setting bound to it (TPrinterSettings), with what
// that printer offers (TPrinterCapabilities), and none of the widgets that show them. It keeps its own
// printer and device mode; the process-wide printer object takes them over whenever the setting is used (a
// printer chosen, a setting written or loaded, a page turned), so the next job, or the next page of a running
// job, prints this setting. The printer-definition component is its view; a program without a display (the
// vandeck tool) uses it alone.

#include <vandeck/model/capabilities.h>
#include <vandeck/model/printersettings.h>
#include <vandeck/printing/printerstatus.h>

#include <QObject>

#include <memory>

namespace Vandeck {

class TPrinterDefinitionModelPrivate;

// What the model asks of the widgets that show it. Each call shows what the model holds now.
class VANDECK_EXPORT TPrinterDefinitionView {
public:
    // A form is being restored: its stored names are recorded, not applied.
    virtual bool loading() const = 0;
    // The view is on the screen (a shown component's setting is what its window prints).
    virtual bool shown() const = 0;
    // The set-up has ended: the view links what it was waiting for, before its lists are filled.
    virtual void setUpEnded() = 0;
    // The printer list, with current selected (none: no entry); listChanged: the printers changed, so the
    // list is refilled (else it is where the view is within a window).
    virtual void showPrinters(const QStringList& printers, const QString& current, bool listChanged) = 0;
    // A list of the printer's entries, with selected selected; reload: filled anew.
    enum class Entries { Papers, Bins, Qualities };
    virtual void showEntries(Entries which, const WordRefList& list, const QString& selected, bool reload) = 0;
    // What the closed list shows while no listed printer is the model's (empty: nothing).
    virtual void showPlaceholder(const QString& text) = 0;

protected:
    ~TPrinterDefinitionView() = default;
};

class VANDECK_EXPORT TPrinterDefinitionModel : public QObject {
    Q_OBJECT

public:
    // view: the widgets that show the model (none: it shows nothing); sender: what the signals name as
    // their sender (the view, or else the model).
    explicit TPrinterDefinitionModel(TPrinterDefinitionView* view = nullptr, QObject* sender = nullptr,
                                     QObject* parent = nullptr);
    ~TPrinterDefinitionModel() override;

    // Ends the set-up: the names recorded meanwhile are applied and the lists filled.
    void Loaded();

    // Why the printer cannot print: no printer is listed (the print server cannot be reached, no printer is
    // installed), or the printer went away (it is kept, with its setting, and a job fails with this reason
    // until it returns or another is chosen). Empty while it can print.
    QString unavailableReason() const;
    // What the printer says of itself (its state, reasons, message, supplies), as the print system last
    // heard; unknown without a printer, or where the system does not say.
    TPrinterStatus status() const;
    // The print system reports these printers' status changed (the component calls it on its
    // notification; a program with a model of its own calls it from its own listener).
    void printerStatusChanged(const QStringList& printers);

    TPrinterSettings* PrinterSettings() const;
    const TPrinterCapabilities& capabilities() const;

    // The list text of the printer (at first, the printer object's current printer); raises EPrinter where
    // there is no printer.
    QString CurrentPrinter();
    // See TPrinterDefinition::SelectPrinter.
    void SelectPrinter(const QString& name);
    // The current printer, or where there is none, the printer waited for.
    QString printerName();
    // SelectPrinter, where a name that is not there is waited for: it is selected when it appears.
    void setPrinterName(const QString& name);

    QString Profile() const;
    void SetProfile(const QString& name);  // keeps the first 80 characters
    TUseWinDefaults UseWinDefaults() const;
    void SetUseWinDefaults(TUseWinDefaults value);

    void SelectQuality(const QString& name);
    void NewPage();
    void SaveProfile();
    void LoadProfile();
    void LoadProfile(const QString& printer);
    static QStringList ProfileNames();
    static QString ProfilePrinter(const QString& profile);
    static bool DeleteProfile(const QString& profile);
    // Takes over another model's printer and setting (and its profile's name), through the write paths, so
    // the views and the change signals follow. Nothing is taken where the other's printer went away.
    void adoptSetting(TPrinterDefinitionModel& source);

Q_SIGNALS:
    void OnPrinterChange(QObject* Sender);
    void OnPaperChange(QObject* Sender);
    void OnBinChange(QObject* Sender);
    void OnPrintQualityChange(QObject* Sender);
    void OnOrientationChange(QObject* Sender);
    void OnCopiesChange(QObject* Sender);
    void unavailableReasonChanged(const QString& reason);
    void statusChanged(const Vandeck::TPrinterStatus& status);

private:
    friend class TPrinterDefinitionModelPrivate;
    std::unique_ptr<TPrinterDefinitionModelPrivate> d;
};

// Replaces the process-wide printer object by a new one, which reads the printers afresh.
VANDECK_EXPORT void RecreatePrinter();

}  // namespace Vandeck
