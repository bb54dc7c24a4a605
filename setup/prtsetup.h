#pragma once
// TdlgPrinterSetup: the modal printer setup dialog. It hosts one printer-definition component (prtDef) with
// linked lists for paper size, paper source and print quality, "Default" boxes that hand single settings
// to the printer's own defaults, the orientation and the number of copies, and edits one named profile:
// Save writes it, Cancel reloads it, and the dialog cannot be left while it holds unsaved changes.
// ExecutePrinterSetup and SelectProfile work on the program's one instance, dlgPrinterSetup. Its controls
// carry the form's object names (cmbPaperSizes, edtCopies, btnSave, ...), by which findChild finds them.

#include <vandeck/component/printerdefinition.h>
#include <vandeck/vandeck_export.h>

#include <QDialog>

#include <memory>

namespace Vandeck {

class TdlgPrinterSetupPrivate;

class VANDECK_EXPORT TdlgPrinterSetup : public QDialog {
    Q_OBJECT

public:
    explicit TdlgPrinterSetup(QWidget* parent = nullptr);
    ~TdlgPrinterSetup() override;

    // The dialog's printer-definition component, which holds the setting it edits.
    TPrinterDefinition* prtDef() const;

    // Closing, by any route, is allowed exactly while Exit is enabled.
    void done(int result) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TdlgPrinterSetupPrivate;
    std::unique_ptr<TdlgPrinterSetupPrivate> d;
};

// The program's setup dialog; the program creates it at start.
extern VANDECK_EXPORT TdlgPrinterSetup* dlgPrinterSetup;

// Selects the profile (and loads it when the name is not empty), then shows the dialog modally. When it
// closes, the components shown in the window it was opened from take its printer and setting.
VANDECK_EXPORT void ExecutePrinterSetup(const QString& profile);
// Selects and loads the profile without showing the dialog.
VANDECK_EXPORT void SelectProfile(const QString& profile);

}  // namespace Vandeck
