// Printing with a QPainter of one's own through the print lab: the text editor example's document, and a
// painter that carries on across the component's NewPage.
#include "printlab.h"

#include "component/printerdefinition.h"
#include "editorwindow.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextEdit>
#include <QWidget>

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
}

TEST_F(PaintDeviceJob, ANewPageInLandscapeBetweenPagesTwoAndThreeShowsOnPageThree)
{
    TPrinter* printer = Printer();
    printer->title = "Turned";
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
    // The line at the top right of the turned page is at the sheet's bottom right: CUPS turns the page a
    // quarter to the right, and the printer's margins turn with it so.
    EXPECT_GT(turned.center().x(), 0.5);
    EXPECT_GT(turned.center().y(), 0.5);
}

// A landscape page's margins are the sheet's, turned the way CUPS lays the page on the sheet for the queue:
// to the right for a driverless queue (as the lab's laser shows), to the left where the PPD says Plus90.
TEST_F(PaintDeviceJob, ALandscapePagesMarginsAreTheSheetsTurnedAsTheQueueTurnsIt)
{
    for (const auto& [queue, left] : {std::pair{"Vandeck_Laser", false}, std::pair{"Vandeck_Lexmark", true}}) {
        definition().SelectPrinter(queue);
        definition().PrinterSettings()->SetPaperSize("A4");
        definition().PrinterSettings()->SetOrientation(Portrait);
        const QMarginsF m = Printer()->canvas().paintDevice()->pageLayout().margins(QPageLayout::Point);
        definition().PrinterSettings()->SetOrientation(Landscape);
        const QPageLayout turned = Printer()->canvas().paintDevice()->pageLayout();
        EXPECT_EQ(turned.orientation(), QPageLayout::Landscape) << queue;
        EXPECT_EQ(turned.margins(QPageLayout::Point), left ? QMarginsF(m.bottom(), m.left(), m.top(), m.right())
                                                           : QMarginsF(m.top(), m.right(), m.bottom(), m.left()))
            << queue;
        if (left) {
            EXPECT_NE(m.left(), m.bottom()) << "the Lexmark's margins differ from edge to edge";
        }
    }
}

}  // namespace
}  // namespace Vandeck
