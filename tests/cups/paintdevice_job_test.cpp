// Printing with a QPainter of one's own through the print lab: the text editor example's document, and a
// painter that carries on across the component's NewPage.
#include "printlab.h"

#include "component/printerdefinition.h"
#include "editorwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <functional>

namespace Vandeck {
namespace {

class PaintDeviceJob : public CupsTest {
protected:
    // A component made in code on the lab's laser printer, on A5 (the printer's default is A4), set up as in
    // a program once its event loop ran.
    void SetUp() override
    {
        CupsTest::SetUp();
        m_definition = new TPrinterDefinition(&m_form);
        m_definition->SelectPrinter("Vandeck_Laser");
        m_definition->PrinterSettings()->SetPaperSize("A5");
        QCoreApplication::processEvents();
    }
    TPrinterDefinition& definition() { return *m_definition; }

    // The text of a job, page by page.
    static QStringList pageTexts(const CapturedJob& job)
    {
        return PrintLab::run("pdftotext", {"-layout", job.pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
    }

private:
    QWidget m_form;
    TPrinterDefinition* m_definition = nullptr;
};

TEST_F(PaintDeviceJob, TheExamplesDocumentArrivesAsThreePagesOfTheChosenPaper)
{
    EditorWindow editor;
    QCoreApplication::processEvents();
    editor.printerDefinition()->SelectPrinter("Vandeck_Laser");
    editor.printerDefinition()->PrinterSettings()->SetPaperSize("A5");
    editor.editor()->setHtml("<p style='page-break-after: always'>Page one.</p>"
                             "<p style='page-break-after: always'>Page two.</p>"
                             "<p>Page three.</p>");
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    editor.print();  // File › Print
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);

    EXPECT_EQ(PrintLab::pageSizes(job.pdf), QStringList({"420x595", "420x595", "420x595"})) << "three pages of A5";
    const QStringList texts = pageTexts(job);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains("Page one.")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("Page two.")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].contains("Page three.")) << texts[2].toStdString();
    EXPECT_EQ(job.ipp.value("IPP_JOB_NAME"), "Untitled");
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA").contains("iso_a5") ||
                job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=14800 y-dimension=21000"))
        << "the job asks for A5";
    // The status bar tells how the job ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.statusBar()->currentMessage() == "“Untitled”: Printed"; }, 15000))
        << editor.statusBar()->currentMessage().toStdString();
}

TEST_F(PaintDeviceJob, ANewPageInLandscapeBetweenPagesTwoAndThreeShowsOnPageThree)
{
    TPrinter* printer = Printer();
    printer->setTitle("Turned");
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    printer->beginDoc();
    QPagedPaintDevice* pages = printer->canvas().paintDevice();
    const int portraitWidth = pages->width();
    {
        QPainter painter(pages);
        painter.setFont(QFont("DejaVu Sans", 14));
        painter.drawText(QPoint(0, 200), "Page one");
        pages->newPage();
        painter.drawText(QPoint(0, 200), "Page two");
        definition().PrinterSettings()->SetOrientation(Landscape);
        definition().NewPage();
        EXPECT_GT(pages->width(), portraitWidth) << "the device is turned";
        painter.drawText(QRect(0, 0, pages->width(), 400), Qt::AlignRight | Qt::AlignBottom, "Page three");
    }
    printer->endDoc();
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);

    // One job on A5 sheets, the third of which carries its line across the sheet's length: the page is turned.
    EXPECT_EQ(PrintLab::pageSizes(job.pdf), QStringList({"420x595", "420x595", "420x595"}));
    const QStringList texts = pageTexts(job);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains("Page one"));
    EXPECT_TRUE(texts[1].contains("Page two"));
    EXPECT_TRUE(texts[2].contains("Page three"));
    const QRectF upright = PrintLab::ink(job.pdf, 2), turned = PrintLab::ink(job.pdf, 3);
    EXPECT_GT(upright.width() * 420, upright.height() * 595);
    EXPECT_GT(turned.height() * 595, turned.width() * 420);
    // The line at the top right of the turned page is at the sheet's top left: the page is turned a quarter
    // to the left, as IPP turns a landscape page.
    EXPECT_LT(turned.center().x(), 0.5);
    EXPECT_LT(turned.center().y(), 0.5);
}

// A landscape page lies on the sheet as IPP turns one, a quarter to the left (its top along the sheet's left
// edge), whichever way it goes: drawn through the paint device, or a landscape file printed with the same
// setting (as the tool prints one), on a driverless queue and on a PPD queue whose PPD says nothing of it. Its
// margins are the sheet's turned so.
TEST_F(PaintDeviceJob, ALandscapePageLiesOnTheSheetAsALandscapeFileDoes)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("landscape.pdf");
    {
        QPdfWriter writer(file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width() / 4, writer.height() / 4), Qt::black);
    }
    for (const char* queue : {"Vandeck_Laser", "Vandeck_Lexmark"}) {
        definition().SelectPrinter(queue);
        TPrinterSettings* s = definition().PrinterSettings();
        s->SetPaperSize("A4");
        s->SetOrientation(Portrait);
        const QMarginsF m = Printer()->canvas().paintDevice()->pageLayout().margins(QPageLayout::Millimeter);
        s->SetOrientation(Landscape);
        QPagedPaintDevice* pages = Printer()->canvas().paintDevice();
        EXPECT_EQ(pages->pageLayout().margins(QPageLayout::Millimeter),
                  QMarginsF(m.bottom(), m.left(), m.top(), m.right()))
            << queue;

        QList<QRectF> sheets;
        const auto printed = [&](const std::function<void()>& print) {
            const QStringList before = PrintLab::jobIds("vandeck-laser");
            const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
            print();
            if (QString(queue) == "Vandeck_Laser") {
                sheets << PrintLab::ink(PrintLab::waitForJob("vandeck-laser", before).pdf, 1);
            } else {
                QFile ps(folder.filePath("lexmark.ps"));
                ASSERT_TRUE(ps.open(QIODevice::WriteOnly));
                ps.write(PrintLab::ppdQueueOutput("lexmark", start));
                ps.close();
                sheets << PrintLab::ink(ps.fileName(), 1);
            }
        };
        printed([&] {
            QPainter painter(pages);
            painter.fillRect(QRect(0, 0, pages->width() / 4, pages->height() / 4), Qt::black);
        });
        printed([&] { EXPECT_GT(Printer()->printFile(file, "Landscape file"), 0); });
        ASSERT_EQ(sheets.size(), 2);
        for (const QRectF& sheet : sheets) {
            EXPECT_LT(sheet.center().x(), 0.5) << queue << ": the page's top at the sheet's left";
            EXPECT_GT(sheet.center().y(), 0.5) << queue << ": its left at the sheet's bottom";
        }
        EXPECT_NEAR(sheets[0].center().x(), sheets[1].center().x(), 0.05) << queue;
        EXPECT_NEAR(sheets[0].center().y(), sheets[1].center().y(), 0.05) << queue;
    }
}

}  // namespace
}  // namespace Vandeck
