// The demo's two-page test job, printed through the print lab by clicking its button.
#include "printlab.h"

#include "demo/prtdemo.h"
#include "setup/prtsetup.h"
#include "widgets/application.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace Vandeck {
namespace {

using DemoJob = CupsTest;

// Profile 2 is set up first and profile 1 last, so profile 1 is in force when the button is
// clicked. The two differ in paper and in orientation, so a page printed with the wrong profile's
// paper shows.
TEST_F(DemoJob, PageOneHasProfileOnesSettingsAndPageTwoProfileTwosEachAJobOnItsPaper)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QStringList errors;
    // The handler keeps a reference to errors, so it is taken away again before errors goes out of
    // scope.
    Application::setExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    {
        // The inner block ends the form while the handler and the temporary settings folder are
        // still in place.
        TFormPrinterDialog form;
        dlgPrinterSetup = new TdlgPrinterSetup(&form);
        TPrinterDefinition* d = dlgPrinterSetup->prtDef();
        d->SelectPrinter("Vandeck_Laser");
        d->SetProfile("DemoPrinter2");
        d->PrinterSettings()->SetPaperSize("A5");
        d->PrinterSettings()->SetOrientation(Landscape);
        d->SaveProfile();
        d->SetProfile("DemoPrinter1");
        d->PrinterSettings()->SetPaperSize("A4");
        d->PrinterSettings()->SetOrientation(Portrait);
        d->SaveProfile();

        form.show();
        ASSERT_TRUE(form.btnPrint2testPages->isEnabled());
        const QStringList before = PrintLab::jobIds("vandeck-laser");
        QTest::mouseClick(form.btnPrint2testPages, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

        // The second page is on another paper, which CUPS takes per job: each page is a job on its paper.
        const CapturedJob first = PrintLab::waitForJob("vandeck-laser", before);
        // The first job's id joins the known ones, or this wait could return the first job again.
        const CapturedJob second =
            PrintLab::waitForJob("vandeck-laser", before + QStringList(first.ipp.value("IPP_JOB_ID")));
        EXPECT_EQ(PrintLab::jobIds("vandeck-laser").size(), before.size() + 2) << "two jobs";
        // Dimensions are in hundredths of a millimetre: A4's 210 x 297 mm gives 21000 x 29700.
        // Either the size or the paper's name will do.
        EXPECT_TRUE(first.ipp.value("IPP_MEDIA_COL").contains("x-dimension=21000 y-dimension=29700") ||
                    first.ipp.value("IPP_MEDIA").contains("iso_a4"))
            << "page 1 is on profile 1's paper";
        EXPECT_TRUE(second.ipp.value("IPP_MEDIA_COL").contains("x-dimension=14800 y-dimension=21000") ||
                    second.ipp.value("IPP_MEDIA").contains("iso_a5"))
            << "page 2 on profile 2's";
        EXPECT_TRUE(PrintLab::run("pdftotext", {first.pdf, "-"}).contains("page 1"));
        EXPECT_TRUE(PrintLab::run("pdftotext", {second.pdf, "-"}).contains("page 2"));
        // One page in each document shows that the job was split, not sent whole twice.
        EXPECT_TRUE(PrintLab::run("pdfinfo", {first.pdf}).contains("Pages:           1"));
        EXPECT_TRUE(PrintLab::run("pdfinfo", {second.pdf}).contains("Pages:           1"));
        // Page 2 was printed under the landscape profile, so Portrait here shows the switch back.
        EXPECT_EQ(d->PrinterSettings()->Orientation(), Portrait) << "profile 1 is in force afterwards";
    }
    Application::setExceptionHandler(nullptr);
    qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace Vandeck
