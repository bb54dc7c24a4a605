#pragma once
// The setup dialog's controls (as the form names them) and its handlers.

#include "setup/prtsetup.h"
#include "ui_prtsetup.h"

class QKeyEvent;

namespace Vandeck {

class TdlgPrinterSetupPrivate : public Ui::TdlgPrinterSetup {
public:
    explicit TdlgPrinterSetupPrivate(Vandeck::TdlgPrinterSetup* q) : q(q) {}
    static TdlgPrinterSetupPrivate* get(const Vandeck::TdlgPrinterSetup* dialog) { return dialog->d.get(); }

    // Makes the controls, links them to their handlers and applies the form's stored settings.
    void setUp();

    void UpdateButtons();
    void prtDefBinChange(QObject* Sender);
    void cmbPaperSizesChange();
    void btnCancelClick();
    void btnExitClick();
    void btnSaveClick();
    void cmbBinSourceChange();
    void cmbPrintQualityChange();
    void toggleDefault(QCheckBox* box, TUseWinDefs member);
    void rbnPortraitClick();
    void FormShow();
    bool FormCloseQuery() const;
    static bool edtCopiesKeyPress(QKeyEvent* key);
    void edtCopiesChange();
    // What the chosen printer says of itself, under its box.
    void showStatus(const Vandeck::TPrinterStatus& status);

    Vandeck::TdlgPrinterSetup* const q;
    bool FModified = false;
    bool m_shownSetUp = false;  // the show-time set-up ran since the dialog last closed
    QLabel* m_status = nullptr;
};

}  // namespace Vandeck
