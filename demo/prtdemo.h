#pragma once
// TFormPrinterDialog: the demo's main window. It works with two profiles, "DemoPrinter1" and
// "DemoPrinter2": it shows each one's printer, opens the setup dialog on either, prints an image of itself
// with either, and prints a two-page test job whose second page uses profile 2 on the same printer.

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TFormPrinterDialog;
}

namespace Vandeck {

class TPrintJobWatcher;

class TFormPrinterDialog : public QWidget {
    Q_OBJECT

public:
    explicit TFormPrinterDialog(QWidget* parent = nullptr);
    ~TFormPrinterDialog() override;

    QFrame* Panel4;
    QPlainTextEdit* Memo1;
    QFrame* Panel5;
    QPushButton* btnSetupPrinter1;
    QPushButton* btnSetupPrinter2;
    QPushButton* btnPrintThisForm1;
    QPushButton* btnPrint2testPages;
    QPushButton* btnPrintThisForm2;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLabel* lblPrinter1;
    QLabel* lblPrinter2;
    QFrame* Panel1;
    QLabel* Image1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateTestButton();
    void showPrinter(QLabel* label);
    void showStatus(QLabel* label);
    void followLastJob();
    void btnSetupPrinter1Click();
    void btnSetupPrinter2Click();
    void btnPrintThisForm1Click();
    void btnPrint2testPagesClick();
    void btnPrintThisForm2Click();
    void FormShow();

    std::unique_ptr<Ui::TFormPrinterDialog> ui;
    QLabel* m_jobStatus = nullptr;
    std::unique_ptr<TPrintJobWatcher> m_lastJob;
    bool m_followsStatus = false;
};

}  // namespace Vandeck
