#include "simfixtures.h"

#include "core/formloading.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace Vandeck {
namespace {

class PaintDevice : public SimTest {
protected:
    // Label Jet, the default printer, with a border of an inch it cannot print on: 4 x 6 inch labels in
    // landscape at 203 dpi, 1218 x 812 dots of which 203 on each edge are the margin.
    void SetUp() override
    {
        SimFixture fixture = twoPrinters();
        fixture.defaultPrinter = "Label Jet";
        for (SimPaper& paper : fixture.printers[1].papers)
            paper.margin = 254;
        install(fixture);
    }
    QPagedPaintDevice* device() { return Printer()->canvas().paintDevice(); }
    // A page of the journal as the printer would print it.
    static QImage rendered(const SimPage& page)
    {
        QImage image(page.picture.boundingRect().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).drawPicture(0, 0, page.picture);
        return image;
    }
};

TEST_F(PaintDevice, HasThePagesMetricsAndPaintsWithinTheMarginsInAJobOfItsOwn)
{
    QPagedPaintDevice* pages = device();
    EXPECT_EQ(pages->logicalDpiX(), 203);
    EXPECT_EQ(pages->logicalDpiY(), 203);
    EXPECT_EQ(QSize(pages->width(), pages->height()), QSize(1218 - 406, 812 - 406));
    EXPECT_EQ(pages->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pages->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(25.4, 25.4, 25.4, 25.4));
    EXPECT_FALSE(pages->setPageMargins(QMarginsF(1, 1, 1, 1))) << "narrower than the printer can print";
    EXPECT_FALSE(pages->setPageSize(QPageSize(QPageSize::A4))) << "the paper is the settings'";
    // Wider margins hold for the painter that paints with them, and no longer.
    ASSERT_TRUE(pages->setPageMargins(QMarginsF(50.8, 25.4, 25.4, 25.4)));
    EXPECT_EQ(pages->width(), 1218 - 406 - 203);
    {
        QPainter painter(pages);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    }
    EXPECT_EQ(pages->width(), 1218 - 406) << "the painter's end forgot them";
    EXPECT_EQ(inkBox(rendered(sim().documents().back().pages[0])).topLeft(), QPoint(406, 203));
    // Set with no painter at work, they hold for the next job, whichever painters paint on it.
    ASSERT_TRUE(pages->setPageMargins(QMarginsF(50.8, 25.4, 25.4, 25.4)));
    Printer()->beginDoc();
    QPainter(pages).fillRect(QRect(0, 0, 10, 10), Qt::black);
    EXPECT_EQ(pages->width(), 1218 - 406 - 203) << "after a painter ended";
    Printer()->endDoc();
    EXPECT_EQ(pages->width(), 1218 - 406) << "the job's end forgot them";

    Printer()->setTitle("Label");
    {
        QPainter painter(pages);
        ASSERT_TRUE(painter.isActive());
        EXPECT_TRUE(Printer()->printing()) << "a painter begun outside a job starts one";
        painter.fillRect(QRect(0, 0, 100, 50), Qt::black);
    }
    EXPECT_FALSE(Printer()->printing()) << "and its end ends the job";
    ASSERT_EQ(sim().documents().size(), 3u);
    const SimDocument& doc = sim().documents()[2];
    EXPECT_TRUE(doc.finished);
    EXPECT_EQ(doc.title, "Label");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(inkBox(rendered(doc.pages[0])), QRect(203, 203, 100, 50)) << "the origin is the paintable corner";
}

// An application keeps the device it took; a change of the print quality shows in its metrics at once, not
// only from the next page on. Office Laser prints A4 (595 x 842 points) at 600 or 300 dpi, to its edges.
TEST_F(PaintDevice, ADeviceTakenBeforeTheQualityChangesHasTheNewResolutionsMetrics)
{
    auto d = runtimeComponent(nullptr, "Office Laser");
    d->PrinterSettings()->SetPrintQuality(600);
    QPagedPaintDevice* pages = device();
    EXPECT_EQ(pages->logicalDpiX(), 600);
    EXPECT_EQ(pages->width(), 4960) << "210 mm: 4960.6 dots, of which the whole ones";
    d->PrinterSettings()->SetPrintQuality(300);
    EXPECT_EQ(pages->logicalDpiX(), 300);
    EXPECT_EQ(pages->logicalDpiY(), 300);
    EXPECT_EQ(QSize(pages->width(), pages->height()), QSize(2480, 3507));
    EXPECT_EQ(pages->widthMM(), 210) << "the paper is the same";
}

// A margin that is no whole number of points (4.7 mm, 13.32 pt) is kept to the dot, not rounded to 13 pt and
// given away: the paintable area begins at the first whole dot inside it and ends at the last.
TEST_F(PaintDevice, AMarginOfNoWholePointsIsKeptToTheDot)
{
    SimFixture fixture = twoPrinters();
    for (SimPaper& paper : fixture.printers[0].papers)
        paper.margin = 47;
    install(fixture);
    auto d = runtimeComponent(nullptr, "Office Laser");
    d->PrinterSettings()->SetPrintQuality(600);
    d->PrinterSettings()->SetPaperSize("A4");
    QPagedPaintDevice* pages = device();
    const int margin = 112;  // 4.7 mm is 111.02 dots
    EXPECT_EQ(QSize(pages->width(), pages->height()), QSize(4960 - 2 * margin + 1, 7015 - 2 * margin + 1));
    Printer()->beginDoc();
    QPainter(pages).fillRect(QRect(0, 0, 10, 10), Qt::black);
    Printer()->endDoc();
    EXPECT_EQ(inkBox(rendered(sim().documents().back().pages[0])).topLeft(), QPoint(margin, margin));
}

TEST_F(PaintDevice, TakesTurnsWithTheCanvasOnAPageEachWithItsOwnState)
{
    Printer()->beginDoc();
    TCanvas& canvas = Printer()->canvas();
    QPainter painter(device());
    painter.translate(200, 100);
    painter.setPen(QPen(Qt::red, 5));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(0, 0, 100, 0);
    canvas.setPen(QPen(Qt::blue, 1));
    canvas.moveTo(0, 100);
    canvas.lineTo(100, 100);
    painter.drawLine(0, 150, 100, 150);
    Printer()->newPage();
    painter.drawLine(0, 0, 100, 0);
    painter.end();
    EXPECT_TRUE(Printer()->printing()) << "a painter begun in a job leaves the job to its owner";
    Printer()->endDoc();

    const SimDocument& doc = sim().documents()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    const QImage first = rendered(doc.pages[0]);
    EXPECT_EQ(first.pixelColor(203 + 250, 203 + 100), QColor(Qt::red));
    EXPECT_EQ(first.pixelColor(50, 100), QColor(Qt::blue))
        << "the canvas draws from the paper's corner, untransformed and not smoothed";
    EXPECT_EQ(first.pixelColor(203 + 250, 203 + 250), QColor(Qt::red))
        << "the painter's state survives the canvas's turn";
    const QImage second = rendered(doc.pages[1]);
    EXPECT_EQ(second.pixelColor(203 + 250, 203 + 100), QColor(Qt::red)) << "and the page break";
}

TEST_F(PaintDevice, PrintsARichTextDocumentOverAsManyPagesAsItNeeds)
{
    QTextDocument text;
    QString html;
    for (int i = 1; i <= 60; ++i)
        html += QStringLiteral("<p>Paragraph %1 of the document.</p>").arg(i);
    text.setHtml(html);
    text.print(device());

    ASSERT_EQ(sim().documents().size(), 1u);
    const SimDocument& doc = sim().documents()[0];
    EXPECT_TRUE(doc.finished);
    ASSERT_GE(doc.pages.size(), 2u);
    for (const SimPage& page : doc.pages) {
        const QRect ink = inkBox(rendered(page));
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(203, 203, 1218 - 406, 812 - 406).contains(ink)) << "within the paintable area";
    }
}

// A component's NewPage with changed settings: the painter goes on on the next page, in the same job where the
// printer takes the settings there, else in the job that follows, with its state and the new page's metrics.
TEST_F(PaintDevice, APainterGoesOnAcrossTheComponentsNewPage)
{
    for (const QString printer : {"Office Laser", "Label Jet"}) {
        QWidget form;
        auto definition = std::make_unique<TPrinterDefinition>(&form);
        definition->setObjectName("prtDef");
        FormLoader::load(&form, {{"prtDef", "PrinterName", printer}});
        const TOrientation before = definition->PrinterSettings()->Orientation();
        const QSize first(device()->width(), device()->height());

        Printer()->beginDoc();
        QPainter painter(device());
        painter.setPen(QPen(Qt::red, 5));
        painter.drawLine(0, 10, 100, 10);
        definition->PrinterSettings()->SetOrientation(before == Portrait ? Landscape : Portrait);
        definition->NewPage();
        EXPECT_EQ(QSize(device()->width(), device()->height()), first.transposed()) << printer.toStdString();
        painter.drawLine(0, 10, 100, 10);
        painter.end();
        Printer()->endDoc();

        std::vector<const SimPage*> pages;
        for (const SimDocument& doc : sim().documents())
            for (const SimPage& page : doc.pages)
                pages.push_back(&page);
        ASSERT_EQ(pages.size(), 2u) << printer.toStdString();
        EXPECT_NE(pages[1]->devMode.dmOrientation, pages[0]->devMode.dmOrientation);
        const QImage next = rendered(*pages[1]);
        EXPECT_EQ(next.width(), rendered(*pages[0]).height());
        EXPECT_NE(inkBox(next), QRect()) << printer.toStdString() << ": the second page has the line";
        EXPECT_EQ(next.pixelColor(inkBox(next).center()), QColor(Qt::red));
        install(twoPrinters());
    }
}

}  // namespace
}  // namespace Vandeck
