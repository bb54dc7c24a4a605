#pragma once
// TPrinterDefinitionModel: a printer and the complete print setting bound to it (TPrinterSettings), with what
// that printer offers (TPrinterCapabilities), and none of the widgets that show them. It keeps its own
// printer and device mode; the process-wide printer object takes them over whenever the setting is used (a
// printer chosen, a setting written or loaded, a page turned), so the next job, or the next page of a running
// job, prints this setting. The printer-definition component is its view; a program without a display (the
// vandeck tool) uses it alone.

#include "model/capabilities.h"
#include "model/printersettings.h"
#include "printing/devmode.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace Vandeck {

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

    // Ends the set-up: the names recorded meanwhile are applied and the lists filled.
    void Loaded();

    // Why the printer cannot print: no printer is listed (the print server cannot be reached, no printer is
    // installed), or the printer went away (it is kept, with its setting, and a job fails with this reason
    // until it returns or another is chosen). Empty while it can print.
    QString unavailableReason() const { return m_unavailableReason; }

    TPrinterSettings* PrinterSettings() const { return m_settings; }
    const TPrinterCapabilities& capabilities() const { return m_capabilities; }

    // The list text of the printer (at first, the printer object's current printer); raises EPrinter where
    // there is no printer.
    QString CurrentPrinter();
    // See TPrinterDefinition::SelectPrinter.
    void SelectPrinter(const QString& name);
    // The current printer, or where there is none, the printer waited for.
    QString printerName();
    // SelectPrinter, where a name that is not there is waited for: it is selected when it appears.
    void setPrinterName(const QString& name);

    QString Profile() const { return FProfile; }
    void SetProfile(const QString& name);  // keeps the first 80 characters
    TUseWinDefaults UseWinDefaults() const { return m_useWinDefaults; }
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

private:
    friend class TPrinterSettings;
    friend class TPrinterDefinition;
    template <typename Use>
    friend bool withDevMode(TPrinterDefinitionModel& definition, Use&& use);
    friend struct PrinterDefinitionProbe;

    bool loading() const { return m_view && m_view->loading(); }

    // The print system's configuration changed (notification: its number, the same for every receiver):
    // the printer object reads the printers afresh, and the model follows them, keeping its printer and
    // setting. During a job that is done once the job ended.
    void printerConfigurationChanged(quint64 notification);

    // Printer binding: the model's own printer and device mode, and the printer object's taking them.
    // The entry the printer object holds now, with the setting it holds; raises EPrinter where there is none.
    void adoptCurrentPrinter();
    // The entry at index, with the driver's default setting.
    void adoptPrinter(int index);
    void setOwnDevMode(const std::optional<DEVMODE>& settings);
    bool holdsPrinter() const;
    // Makes the printer object hold this printer and setting from now on (not while the lists are
    // refreshed, nor while a form is loaded).
    void takePrinter();
    // Gives the printer object this printer and setting.
    void handOver();
    inline static bool s_turningPage = false;  // NewPage begins the next document itself
    // Once for each configuration notification: a printer object that reads the printers afresh, holding
    // the setting it held where that printer is still there.
    static void refreshPrinterObject(quint64 notification);
    static void deliverHeldBackNotifications();
    inline static QList<QPointer<TPrinterDefinitionModel>> s_heldBack;
    // Paired by withDevMode.
    bool LockDevMode();
    void UnlockDevMode();
    void UpdatePrinterInfo();
    void ReadCapabilities();
    void ReselectPrinter();
    // The printer chosen or waited for where it is there; else the model's own printer where that is (still
    // waiting for the other); else, where the model's printer went, nothing: it is shown as unavailable.
    void selectChosenPrinter(const QStringList& printers);
    struct StoredProfile;
    void loadProfile(const QString* onPrinter);
    void loadLanguageFreeKeys(const StoredProfile& stored, const QString& paper);
    // Profiles are refused under a name that was cut, or holds bytes that are not UTF-8: it would name
    // another profile.
    void refuseAnUnusableProfileName() const;
    // What the paper and bin in force are on any printer: their print-system keys, the paper's size, whether
    // it is the custom one.
    struct ChosenEntries {
        QString paperKey, binKey;
        QSize paperSize;
        bool customPaper = false;
    };
    ChosenEntries chosenEntries() const;
    // The chosen paper and bin on the printer now chosen: by name, else by key, else (a paper) by size; else
    // the printer's own, the name kept for a printer that has it.
    void selectLike(const ChosenEntries& before);
    // CurrentPrinter, or an empty name where there is no printer.
    QString currentPrinterOrNone();

    // Paper and bin selection.
    struct EntrySelection;
    void selectEntry(const EntrySelection& kind, const QString& name);
    QString currentEntryName(const WordRefList& list, const WordRefList& surplus, const QString& stored,
                             int16_t DEVMODE::*field);
    void SelectPaper(const QString& name);
    QString CurrentPaper();
    void SelectBin(const QString& name);
    QString CurrentBin();
    bool IsCustomPaper() const;
    // The name a linked box shows: the chosen one, or where none was chosen, the printer's own.
    QString shownPaper();
    QString shownBin();
    QString shownQuality() const;

    // The views and the change events.
    void UpdateControls();
    void UpdateBinCombo(bool reload);
    void UpdatePaperCombo(bool reload);
    void UpdateQualityCombo(bool reload);

    // Device context reset with the current settings.
    void ResetPrinterDC();

    void updateUnavailableReason();
    // The model's printer is no longer among the printers (which are not none).
    bool printerGone() const;
    bool printerGoneFrom(const QStringList& printers) const;
    QString goneReason() const;

    TPrinterDefinitionView* m_view;
    QObject* m_sender;
    QString FDevice;
    QString FDriver;
    QString FPort;
    OwnedMovableBlock FDevModeHandle;  // the model's own device mode
    DEVMODE* FDevMode = nullptr;
    TPrinterCapabilities m_capabilities;
    QStringList FPrinterList;
    QString FPrinterName;
    QString m_printerText;  // the list text of the model's own printer; empty before the first use
    QString FProfile;
    bool m_profileCut = false;  // the name given for FProfile was longer
    int32_t FBinId = 0;
    int32_t FPaperId = 0;
    bool FPageReset = false;
    bool FUpdating = false;
    TPrinterSettings* m_settings = nullptr;
    TUseWinDefaults m_useWinDefaults;
    bool m_setUp = false;       // Loaded has run
    bool m_refilling = false;   // UpdateControls refills the lists
    bool m_refreshing = false;  // a configuration notification refreshes the lists
    QString m_unavailableReason;
    bool m_printerUnreadable = false;  // listed, but what it offers could not be read
    std::optional<quint64> m_heldBackNotification;
};

// Replaces the process-wide printer object by a new one, which reads the printers afresh.
VANDECK_EXPORT void RecreatePrinter();

}  // namespace Vandeck
