#pragma once
// The state of a TPrinterDefinitionModel and the work behind its API, shared with the component that shows
// it (the private API of the two libraries: it may change in any version).

#include "model/definitionmodel.h"
#include "model/printersettings_p.h"
#include "printing/devmode_p.h"

#include <QPointer>

#include <optional>

namespace Vandeck {

class VANDECK_EXPORT TPrinterDefinitionModelPrivate {
public:
    TPrinterDefinitionModelPrivate(TPrinterDefinitionModel* q, TPrinterDefinitionView* view, QObject* sender);
    static TPrinterDefinitionModelPrivate* get(const TPrinterDefinitionModel* model) { return model->d.get(); }

    TPrinterDefinitionModel* const q;
    TPrinterSettingsPrivate* settings() const { return TPrinterSettingsPrivate::get(m_settings); }

    // The work behind the API.
    void Loaded();
    QString CurrentPrinter();
    void SelectPrinter(const QString& name);
    QString printerName();
    void setPrinterName(const QString& name);
    void SetProfile(const QString& name);
    void SetUseWinDefaults(TUseWinDefaults value);
    void SelectQuality(const QString& name);
    void NewPage();
    void SaveProfile();
    void LoadProfile();
    void LoadProfile(const QString& printer);
    void adoptSetting(TPrinterDefinitionModelPrivate& source);

    bool loading() const { return m_view && m_view->loading(); }

    // The print system's configuration changed (notification: its number, the same for every receiver):
    // the printer object reads the printers afresh, and the model follows them, keeping its printer and
    // setting. During a job that is done once the job ended.
    void printerConfigurationChanged(quint64 notification);
    // What follows the printer's own (a paper or tray never chosen, a quality or duplex never written, or
    // each of them where the defaults are followed) takes the printer's own as it is now, which its
    // administrator may have changed.
    void followPrintersOwn();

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
    static bool s_turningPage;  // NewPage begins the next document itself
    // Once for each configuration notification: a printer object that reads the printers afresh, holding
    // the setting it held where that printer is still there.
    static void refreshPrinterObject(quint64 notification);
    static void deliverHeldBackNotifications();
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
    // The printer's status, told once the views show the printer it belongs to.
    void updateStatus();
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
    TPrinterStatus m_status;
    bool m_printerUnreadable = false;  // listed, but what it offers could not be read
    std::optional<quint64> m_heldBackNotification;
};

}  // namespace Vandeck
