/*
 * Runs a window that sets up and prints with two profiles. Each handler selects its profile, lets
 * the printer object or the dialog work, and then refreshes what the window shows. The selected
 * profile and the current printer are shared state, so a label is filled right after its own
 * profile was in use. The label then keeps the printer's name as a property, from which status
 * updates and the test button work without touching the selection.
 */
#include "demo/prtdemo.h"

#include "ui_prtdemo.h"
#include <vandeck/printing/printer.h>
#include <vandeck/printing/printjob.h>
#include <vandeck/setup/glyphs.h>
#include <vandeck/setup/prtsetup.h>
#include <vandeck/widgets/application.h>
#include <vandeck/widgets/formprinting.h>

#include <QGuiApplication>
#include <QLayout>

#include <QScreen>
#include <utility>

namespace Vandeck {

namespace {
// Profile 1 goes with lblPrinter1 and the setup and form buttons ending in 1, profile 2 with those
// ending in 2.
const QString profile1 = QStringLiteral("DemoPrinter1");
const QString profile2 = QStringLiteral("DemoPrinter2");
// The printer a label names, beside the status it shows.
const char* const printerName = "printerName";
}  // namespace

TFormPrinterDialog::TFormPrinterDialog(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFormPrinterDialog>())
{
    ui->setupUi(this);
    // These public pointers are shortcuts to widgets that setupUi has just made; they own nothing
    // and are unset before that call.
    Panel4 = ui->Panel4;
    Memo1 = ui->Memo1;
    Panel5 = ui->Panel5;
    btnSetupPrinter1 = ui->btnSetupPrinter1;
    btnSetupPrinter2 = ui->btnSetupPrinter2;
    btnPrintThisForm1 = ui->btnPrintThisForm1;
    btnPrint2testPages = ui->btnPrint2testPages;
    btnPrintThisForm2 = ui->btnPrintThisForm2;
    Label4 = ui->Label4;
    Edit1 = ui->Edit1;
    lblPrinter1 = ui->lblPrinter1;
    lblPrinter2 = ui->lblPrinter2;
    Panel1 = ui->Panel1;
    Image1 = ui->Image1;

    setFont(Application::formFont());
    QFont system(QStringLiteral("System"));
    system.setPixelSize(13);
    system.setUnderline(true);
    Edit1->setFont(system);
    QPalette link = Edit1->palette();
    link.setColor(QPalette::Text, Qt::blue);
    link.setColor(QPalette::Base, palette().color(QPalette::Button));
    Edit1->setPalette(link);
    Edit1->setCursorPosition(0);
    Image1->setPixmap(Glyphs::windowAbovePrinter());
    for (QPushButton* button : {btnSetupPrinter1, btnSetupPrinter2})
        button->setIcon(Glyphs::printerSetup());
    for (QPushButton* button : {btnPrintThisForm1, btnPrint2testPages, btnPrintThisForm2})
        button->setIcon(Glyphs::print());

    // A status line: how the last job went.
    m_jobStatus = new QLabel(this);
    m_jobStatus->setObjectName(QStringLiteral("lblJobStatus"));
    m_jobStatus->setFrameShape(QFrame::StyledPanel);
    m_jobStatus->setFrameShadow(QFrame::Sunken);
    m_jobStatus->setAccessibleName(tr("Last job"));
    m_jobStatus->setText(tr("Last job: none yet"));
    m_jobStatus->setMargin(3);
    m_jobStatus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout()->addWidget(m_jobStatus);

    // The lower panel comes first in the tab order, so the keyboard starts at the memo.
    Memo1->setFocus();

    // Opens centred on the screen.
    resize(474, 480);
    // rect() already has the new size, so the resize must come first. At 474 by 480 its centre is
    // (236, 239); on a 1920 by 1080 screen area starting at (0, 0), centred on (959, 539), the
    // window moves to (723, 300).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    using Application::guarded;
    // The handlers can throw, as the test job does, and Qt does not support exceptions leaving a
    // slot, so each call is wrapped in guarded.
    connect(btnSetupPrinter1, &QPushButton::clicked, this, guarded([this](bool) { btnSetupPrinter1Click(); }));
    connect(btnSetupPrinter2, &QPushButton::clicked, this, guarded([this](bool) { btnSetupPrinter2Click(); }));
    connect(btnPrintThisForm1, &QPushButton::clicked, this, guarded([this](bool) { btnPrintThisForm1Click(); }));
    connect(btnPrint2testPages, &QPushButton::clicked, this, guarded([this](bool) { btnPrint2testPagesClick(); }));
    connect(btnPrintThisForm2, &QPushButton::clicked, this, guarded([this](bool) { btnPrintThisForm2Click(); }));
}

// Defined here because the unique_ptr members need the complete types to delete their objects, and
// the header only declares those types.
TFormPrinterDialog::~TFormPrinterDialog() = default;

void TFormPrinterDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored; only a show made by the program reloads the profiles.
    if (!event->spontaneous())
        Application::guarded([this] { FormShow(); })();
}

void TFormPrinterDialog::UpdateTestButton()
{
    // The stored names are compared, not the visible texts, which may carry a status. The test job
    // prints both profiles on one printer, so the button needs the names to match.
    btnPrint2testPages->setEnabled(lblPrinter1->property(printerName).toString() ==
                                   lblPrinter2->property(printerName).toString());
}

// The current printer's name, as the printer object lists it, and what it says of itself.
void TFormPrinterDialog::showPrinter(QLabel* label)
{
    // The name must be stored before showStatus, which reads it back from the label.
    label->setProperty(printerName, Printer()->currentPrinter());
    showStatus(label);
}

void TFormPrinterDialog::showStatus(QLabel* label)
{
    const QString name = label->property(printerName).toString();
    const TPrinterStatus status = Printer()->printSystem().printerStatus(name);
    // A printer that is simply idle is named alone.
    const bool saysMore = status.isKnown() && status.text() != TPrinterStatus(3, true, {}).text();
    // Passing both texts to one arg call fills the markers together, so a "%2" inside a printer's
    // name is not taken for a marker.
    label->setText(saysMore ? tr("%1 (%2)").arg(name, status.text()) : name);
    label->setToolTip(status.details());
    label->adjustSize();
}

// The outcome of the job just sent, as it becomes known.
void TFormPrinterDialog::followLastJob()
{
    // Replacing the watcher destroys the previous one and its connection with it, so an earlier
    // job can no longer overwrite the status line.
    m_lastJob = std::make_unique<TPrintJobWatcher>(Printer()->lastJob());
    m_jobStatus->setText(tr("Last job: sent"));
    connect(m_lastJob.get(), &TPrintJobWatcher::statusChanged, this,
            [this](const TJobStatus& status) { m_jobStatus->setText(tr("Last job: %1").arg(status.text())); });
}

void TFormPrinterDialog::FormShow()
{
    // Either printer's status changing shows at once: the setup dialog's component watches the printers.
    if (dlgPrinterSetup && !std::exchange(m_followsStatus, true))
        connect(dlgPrinterSetup->prtDef(), &TPrinterDefinition::statusChanged, this, [this] {
            // Only the status is read anew; each label keeps its stored name, whichever printer is
            // current at that moment.
            showStatus(lblPrinter1);
            showStatus(lblPrinter2);
        });
    // showPrinter reads the current printer, so each call follows its own selection. Profile 1
    // comes last and is therefore the one left selected.
    SelectProfile(profile2);
    showPrinter(lblPrinter2);
    SelectProfile(profile1);
    showPrinter(lblPrinter1);
    UpdateTestButton();
}

void TFormPrinterDialog::btnSetupPrinter1Click()
{
    // The label takes the printer that is current once the setup call returns, and the test button
    // is judged after that, from the new name.
    ExecutePrinterSetup(profile1);
    showPrinter(lblPrinter1);
    UpdateTestButton();
}

void TFormPrinterDialog::btnSetupPrinter2Click()
{
    ExecutePrinterSetup(profile2);
    showPrinter(lblPrinter2);
    UpdateTestButton();
}

void TFormPrinterDialog::btnPrintThisForm1Click()
{
    SelectProfile(profile1);
    PrintForm(this);
    // Must follow the printing, since it asks for the last job; if PrintForm throws, the status
    // line stays as it was.
    followLastJob();
}

void TFormPrinterDialog::btnPrintThisForm2Click()
{
    SelectProfile(profile2);
    PrintForm(this);
    followLastJob();
}

void TFormPrinterDialog::btnPrint2testPagesClick()
{
    SelectProfile(profile1);
    TPrinter* printer = Printer();
    TCanvas& canvas = printer->canvas();
    printer->beginDoc();
    try {
        canvas.moveTo(10, 120);
        canvas.lineTo(2000, 120);
        canvas.textOut(100, 100, tr("page 1"));
        // Selected while the job is open and before the new page is begun, so that page 2 starts
        // under profile 2.
        SelectProfile(profile2);
        dlgPrinterSetup->prtDef()->NewPage();
        canvas.textOut(100, 100, tr("page 2"));
        canvas.moveTo(10, 120);
        canvas.lineTo(2000, 120);
        printer->endDoc();
        followLastJob();
    } catch (...) {
        // A test job that an error interrupted is thrown away, as form printing does: half of it proves
        // nothing, and an open job would refuse every later print.
        if (printer->printing())
            printer->abort();
        // Passed on after the clean-up, so that the caller still learns of the error.
        throw;
    }
    SelectProfile(profile1);
}

}  // namespace Vandeck
