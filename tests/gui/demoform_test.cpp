/*
 * Drives the demo's main form with simulated mouse clicks and checks its labels, its buttons and
 * the documents that the simulated print system records. Each test gets a fresh form from the
 * fixture; profiles and printer states are put in place before the form is shown, because showing
 * it already loads a profile. Messages raised on the way collect in a list that the tests compare
 * in full or count, so an extra message fails them too. The setup dialog is a separate global
 * object, which the form's setup buttons open as a modal dialog.
 */
#include "guitest.h"

#include "core/profilestore_p.h"
#include "demo/prtdemo.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Vandeck {
namespace {

class DemoForm : public GuiTest {
protected:
    void TearDown() override
    {
        // The form has to go before the base class tears its surroundings down; left to the
        // member's destructor, it would outlive them.
        form.reset();
        GuiTest::TearDown();
    }
    // Built while the fixture is constructed, so the form already exists when a test body installs
    // other printers or saves profiles.
    std::unique_ptr<TFormPrinterDialog> form = std::make_unique<TFormPrinterDialog>();
};

// The box around what was drawn on a recorded page.
QRect ink(const SimPage& page)
{
    // Drawing beyond 2200 x 600 is clipped, so the box can reach x = 2199 at most, which leaves
    // room for a line that runs to x = 1999.
    QImage image(2200, 600, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, which would count as ink without this fill.
    image.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is complete before it is
    // measured.
    QPainter(&image).drawPicture(0, 0, page.picture);
    return inkBox(image);
}

TEST_F(DemoForm, StartsWithBothProfilesOnTheSamePrinter)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), "Vandeck component demo");
    EXPECT_EQ(form->lblPrinter1->text(), "Office Laser");
    EXPECT_EQ(form->lblPrinter2->text(), "Office Laser");
    EXPECT_TRUE(form->btnPrint2testPages->isEnabled());
    const QStringList lines = form->Memo1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.first(), "This application demonstrates the ");
    EXPECT_EQ(lines.last(), "printers/settings.");
    // The ampersand makes 1 the button's keyboard shortcut.
    EXPECT_EQ(form->btnSetupPrinter1->text(), "Setup printer &1");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DemoForm, WithNoPrinterAtAllItShowsTheErrorOnceAndStaysUsable)
{
    // The order matters: the old dialog goes while its printers still exist, and the new one is
    // made after the empty system is installed, so its component starts with no printer.
    delete dlgPrinterSetup;
    install(SimFixture{VER_PLATFORM_WIN32_NT, QString(), {}});
    dlgPrinterSetup = new TdlgPrinterSetup;
    EXPECT_TRUE(errors.isEmpty()) << "the dialog and its component come up empty: " << errors.join("; ").toStdString();
    EXPECT_EQ(dialog().prtDef()->unavailableReason(), "No printer is installed");
    form->show();
    EXPECT_EQ(errors, QStringList({"There is no default printer currently selected"}));
    QTest::mouseClick(form->btnPrintThisForm1, Qt::LeftButton);
    EXPECT_EQ(errors.size(), 2) << "each action reports it, and the program goes on";
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DemoForm, TheKeyboardStartsAtTheMemo)
{
    form->show();
    // focusWidget() gives the form's own focus child, which does not depend on the window being
    // active.
    EXPECT_EQ(form->focusWidget(), form->Memo1);
}

TEST_F(DemoForm, AnErrorInsideTheTestJobAbortsItAndPrintingGoesOn)
{
    saveProfile("DemoPrinter1", [](TPrinterDefinition&) {});
    saveProfile("DemoPrinter2", [](TPrinterDefinition& d) { d.PrinterSettings()->SetOrientation(Landscape); });
    // Written as raw text after the profile is saved, so that saving cannot replace it.
    ProfileStore().writeProfileString("DemoPrinter2", "Copies", "many");  // fails while page 2 is set up
    form->show();
    errors.clear();  // showing the form loaded the profile too
    QTest::mouseClick(form->btnPrint2testPages, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList({"'many' is not a valid integer value"}));
    EXPECT_FALSE(Printer()->printing());
    ASSERT_EQ(sim().documents().size(), 1u);
    EXPECT_TRUE(sim().documents()[0].aborted);

    QTest::mouseClick(form->btnPrintThisForm1, Qt::LeftButton);
    // The list was not cleared after the failed job, so a count of one means this print added no
    // message.
    EXPECT_EQ(errors.size(), 1) << errors.join("; ").toStdString();
    ASSERT_EQ(sim().documents().size(), 2u);
    EXPECT_TRUE(sim().documents()[1].finished) << "the program prints normally afterwards";
}

TEST_F(DemoForm, AProfileThatFollowsTheDefaultPrinterPrintsItsPageInTheJob)
{
    saveProfile("DemoPrinter1", [](TPrinterDefinition&) {});
    saveProfile("DemoPrinter2", [](TPrinterDefinition& d) {
        d.SetUseWinDefaults(DefaultPrinter);
        d.PrinterSettings()->SetOrientation(Landscape);
    });
    form->show();
    ASSERT_TRUE(form->btnPrint2testPages->isEnabled());
    QTest::mouseClick(form->btnPrint2testPages, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ASSERT_EQ(sim().documents().size(), 1u);
    ASSERT_EQ(sim().documents()[0].pages.size(), 2u);
    EXPECT_EQ(sim().documents()[0].pages[1].devMode.dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(DemoForm, AProfileOnAnotherPrinterDisablesTheTestJob)
{
    form->show();
    // Handed over before the click that opens the dialog, since that click returns once the modal
    // dialog has closed.
    whenModal([&] {
        TdlgPrinterSetup& d = dialog();
        const int label = d.prtDef()->findText("Label Jet");
        d.prtDef()->setCurrentIndex(label);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the
        // test emits it itself.
        emit d.prtDef()->activated(label);
        QTest::mouseClick(controls(d).btnSave, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnSetupPrinter2, Qt::LeftButton);
    EXPECT_EQ(form->lblPrinter2->text(), "Label Jet");
    EXPECT_FALSE(form->btnPrint2testPages->isEnabled());

    whenModal([&] {
        TdlgPrinterSetup& d = dialog();
        const int laser = d.prtDef()->findText("Office Laser");
        d.prtDef()->setCurrentIndex(laser);
        emit d.prtDef()->activated(laser);
        QTest::mouseClick(controls(d).btnSave, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnSetupPrinter2, Qt::LeftButton);
    EXPECT_TRUE(form->btnPrint2testPages->isEnabled());
}

TEST_F(DemoForm, TheTestJobPrintsItsSecondPageWithTheSecondProfile)
{
    saveProfile("DemoPrinter1", [](TPrinterDefinition& d) { d.PrinterSettings()->SetOrientation(Portrait); });
    saveProfile("DemoPrinter2", [](TPrinterDefinition& d) { d.PrinterSettings()->SetOrientation(Landscape); });
    form->show();
    QTest::mouseClick(form->btnPrint2testPages, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ASSERT_EQ(sim().documents().size(), 1u);
    const SimDocument& job = sim().documents()[0];
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].devMode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(job.pages[1].devMode.dmOrientation, DMORIENT_LANDSCAPE);
    for (const SimPage& page : job.pages) {
        const QRect drawn = ink(page);
        EXPECT_EQ(drawn.left(), 10) << "the line from (10, 120)";
        EXPECT_GE(drawn.right(), 1999);
        EXPECT_LE(drawn.top(), 105) << "the text at (100, 100)";
    }
    EXPECT_EQ(dialog().prtDef()->PrinterSettings()->Orientation(), Portrait) << "profile 1 is in force afterwards";
}

TEST_F(DemoForm, ShowsWhatThePrinterSaysAndHowTheLastJobWent)
{
    // Set before the form is shown, so that its first label already carries the status.
    sim().fixture().printers[0].status = TPrinterStatus(3, true, {"media-jam-error"});
    form->show();
    EXPECT_EQ(form->lblPrinter1->text(), "Office Laser (Paper jam)");
    EXPECT_TRUE(form->btnPrint2testPages->isEnabled()) << "both profiles still name one printer";
    auto* lastJob = form->findChild<QLabel*>("lblJobStatus");
    ASSERT_TRUE(lastJob);
    QTest::mouseClick(form->btnPrint2testPages, Qt::LeftButton);
    // Runs the event loop until the label changes, for at most two seconds, as the job's result
    // need not be there when the click returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastJob->text() == "Last job: Printed"; }, 2000))
        << lastJob->text().toStdString();
}

TEST_F(DemoForm, PrintsItsImageOnEitherProfilesPrinter)
{
    saveProfile("DemoPrinter2", [](TPrinterDefinition& d) { d.SelectPrinter("Label Jet"); });
    saveProfile("DemoPrinter1", [](TPrinterDefinition& d) { d.SelectPrinter("Office Laser"); });
    form->show();
    // The second profile prints first, so document 0 belongs to it and document 1 to the first
    // profile; a button using the wrong profile would swap the printers.
    QTest::mouseClick(form->btnPrintThisForm2, Qt::LeftButton);
    QTest::mouseClick(form->btnPrintThisForm1, Qt::LeftButton);
    ASSERT_EQ(sim().documents().size(), 2u);
    EXPECT_EQ(sim().documents()[0].printer, "Label Jet");
    EXPECT_EQ(sim().documents()[1].printer, "Office Laser");
    // The page is A4 at the laser's own 600 dpi (nothing chose another quality); what was drawn on it is
    // found against a colour that the form does not use.
    const QPicture& page = sim().documents()[1].pages.at(0).picture;
    // 210 mm / 25.4 x 600 gives 4960.6 and 297 mm gives 7015.7, rounded to 4961 x 7016 dots.
    EXPECT_EQ(page.boundingRect(), QRect(0, 0, 4961, 7016));
    QImage canvas(page.boundingRect().size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter(&canvas).drawPicture(0, 0, page);
    QRect image;
    // The box starts null, and uniting a null rectangle with a pixel gives that pixel, so it grows
    // to enclose just the pixels that differ from the fill.
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (line[x] != QColor(Qt::magenta).rgb())
                image |= QRect(x, y, 1, 1);
    }
    // 474 x 480 screen pixels at 96 dpi, scaled to 600 dpi.
    EXPECT_EQ(image.topLeft(), QPoint(0, 0));
    // Multiplying before dividing keeps the precision: 474 * 600 / 96 is 2962 (2962.5 cut off) and
    // 480 gives 3000, whereas 600 / 96 first would give 6 and a width of 2844.
    EXPECT_EQ(image.size(), QSize(474 * 600 / 96, 480 * 600 / 96));
}

}  // namespace
}  // namespace Vandeck
