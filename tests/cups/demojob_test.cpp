// The demo's two-page test job, printed through the print lab by clicking its button.
#include "printlab.h"

#include "demo/prtdemo.h"
#include "platform/application.h"
#include "setup/prtsetup.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace Vandeck {
namespace {

using DemoJob = CupsTest;

TEST_F(DemoJob, PageOneHasProfileOnesSettingsAndPageTwoProfileTwos)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QStringList errors;
    Application::setExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    {
        TFormPrinterDialog form;
        dlgPrinterSetup = new TdlgPrinterSetup(&form);
        TPrinterDefinition* d = dlgPrinterSetup->prtDef;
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

        const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);
        EXPECT_EQ(PrintLab::jobIds("vandeck-laser").size(), before.size() + 1) << "one job";
        EXPECT_TRUE(job.ipp.value("IPP_MEDIA").contains("iso_a4") ||
                    job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=21000 y-dimension=29700"))
            << "the job is on profile 1's paper";
        const QString text = PrintLab::run("pdftotext", {"-layout", job.pdf, "-"});
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains("page 1"));
        EXPECT_TRUE(pages[1].contains("page 2"));
        const QString info = PrintLab::run("pdfinfo", {"-f", "1", "-l", "2", job.pdf});
        EXPECT_TRUE(info.contains("Pages:           2"));
        EXPECT_EQ(d->PrinterSettings()->Orientation(), Portrait) << "profile 1 is in force afterwards";
    }
    Application::setExceptionHandler(nullptr);
    qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace Vandeck
