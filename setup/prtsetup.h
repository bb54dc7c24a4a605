#pragma once
// TdlgPrinterSetup: the modal printer setup dialog. It hosts one printer-definition component (prtDef) with
// linked lists for paper size, paper source and print quality, "Default" boxes that hand single settings
// to the printer's own defaults, the orientation and the number of copies, and edits one named profile:
// Save writes it, Cancel reloads it, and the dialog cannot be left while it holds unsaved changes.
// ExecutePrinterSetup and SelectProfile work on the program's one instance, dlgPrinterSetup.

#include "component/printerdefinition.h"
#include "vandeck_export.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TdlgPrinterSetup;
}

namespace Vandeck {

class VANDECK_EXPORT TdlgPrinterSetup : public QDialog {
    Q_OBJECT

public:
    explicit TdlgPrinterSetup(QWidget* parent = nullptr);
    ~TdlgPrinterSetup() override;

    TPrinterDefinition* prtDef;
    QCheckBox* chkPrinterDefault;
    QLabel* Label1;
    QComboBox* cmbPaperSizes;
    QLabel* Label2;
    QComboBox* cmbBinSource;
    QLabel* Label3;
    QCheckBox* chkPaperSizeDefault;
    QCheckBox* chkBinSourceDefault;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QPushButton* btnExit;
    QComboBox* cmbPrintQuality;
    QLabel* Label4;
    QCheckBox* chkPrintQualityDefault;
    QRadioButton* rbnPortrait;
    QRadioButton* rbnLandscape;
    QLabel* Image1;
    QFrame* Bevel1;
    QLineEdit* edtCopies;
    QLabel* Label5;

    // Closing, by any route, is allowed exactly while Exit is enabled.
    void done(int result) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    void prtDefBinChange(QObject* Sender);
    void cmbPaperSizesChange();
    void btnCancelClick();
    void btnSaveClick();
    void cmbBinSourceChange();
    void cmbPrintQualityChange();
    void toggleDefault(QCheckBox* box, TUseWinDefs member);
    void rbnPortraitClick();
    void FormShow();
    bool FormCloseQuery() const;
    bool edtCopiesKeyPress(QKeyEvent* key) const;
    void edtCopiesChange();

    std::unique_ptr<Ui::TdlgPrinterSetup> ui;
    bool FModified = false;
    bool m_shownSetUp = false;  // the show-time set-up ran since the dialog last closed
};

// The program's setup dialog; the program creates it at start.
extern VANDECK_EXPORT TdlgPrinterSetup* dlgPrinterSetup;

// Selects the profile (and loads it when the name is not empty), then shows the dialog modally. When it
// closes, the components shown in the window it was opened from take its printer and setting.
VANDECK_EXPORT void ExecutePrinterSetup(const QString& profile);
// Selects and loads the profile without showing the dialog.
VANDECK_EXPORT void SelectProfile(const QString& profile);

}  // namespace Vandeck
