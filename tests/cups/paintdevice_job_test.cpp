// Printing with a QPainter of one's own through the print lab: the text editor example's document, and a
// painter that carries on across the component's NewPage.
#include "printlab.h"

#include "component/printerdefinition.h"
#include "documentprinting.h"
#include "simfixtures.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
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

    // The pages of a job as pdfinfo sizes them, in points ("420x595"), and its text page by page.
    static QStringList pageSizes(const CapturedJob& job)
    {
        const QString info = PrintLab::run("pdfinfo", {"-f", "1", "-l", "99", job.pdf});
        static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
        QStringList sizes;
        for (auto match = size.globalMatch(info); match.hasNext();) {
            const auto m = match.next();
            sizes
                << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
        }
        return sizes;
    }
    static QStringList pageTexts(const CapturedJob& job)
    {
        return PrintLab::run("pdftotext", {"-layout", job.pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
    }
    // Where a page of the job has ink, rendered as the printer would.
    static QRect inkOf(const CapturedJob& job, int page)
    {
        const QTemporaryDir folder;
        const QString number = QString::number(page);
        PrintLab::run("pdftoppm", {"-png", "-r", "30", "-f", number, "-l", number, "-singlefile", job.pdf,
                                   folder.filePath("page")});
        return inkBox(QImage(folder.filePath("page.png")));
    }

private:
    QWidget m_form;
    TPrinterDefinition* m_definition = nullptr;
};

TEST_F(PaintDeviceJob, TheExamplesDocumentArrivesAsThreePagesOfTheChosenPaper)
{
    QTextDocument document;
    document.setHtml("<p style='page-break-after: always'>Page one.</p>"
                     "<p style='page-break-after: always'>Page two.</p>"
                     "<p>Page three.</p>");
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    printDocument(document, "Three pages");
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);

    EXPECT_EQ(pageSizes(job), QStringList({"420x595", "420x595", "420x595"})) << "three pages of A5";
    const QStringList texts = pageTexts(job);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains("Page one.")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("Page two.")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].contains("Page three.")) << texts[2].toStdString();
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
    EXPECT_EQ(pageSizes(job), QStringList({"420x595", "420x595", "420x595"}));
    const QStringList texts = pageTexts(job);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains("Page one"));
    EXPECT_TRUE(texts[1].contains("Page two"));
    EXPECT_TRUE(texts[2].contains("Page three"));
    const QRect upright = inkOf(job, 2), turned = inkOf(job, 3);
    EXPECT_GT(upright.width(), upright.height());
    EXPECT_GT(turned.height(), turned.width());
}

}  // namespace
}  // namespace Vandeck
