/*
 * Drives the global printer object against a simulated print system and checks what it lists,
 * selects, refuses and prints. A test that needs other printers changes a SimFixture and installs
 * it before calling Printer(); sim() then gives the call counters and the recorded documents.
 * Selection is lazy: the first read picks the default printer and builds its device mode in a
 * movable memory block, so tests that count blocks or calls depend on which reads came before.
 * Pages exist only between beginDoc() and endDoc().
 */
#include "simfixtures.h"

#include "core/sysutils.h"

#include <QImage>
#include <QPainter>

namespace Vandeck {
namespace {

using PrinterObject = SimTest;

// Fails when the operation returns normally or when the message differs in any character. Only
// EPrinter is caught; an exception of another type leaves the helper and fails the test through
// the framework.
void expectPrinterError(const std::function<void()>& operation, const QString& message)
{
    try {
        operation();
        ADD_FAILURE() << "no error, expected " << message.toStdString();
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), message);
    }
}

TEST_F(PrinterObject, ListsPrinterNamesOnNtAndOneEntryPerPortElsewhere)
{
    EXPECT_EQ(Printer()->printers(), QStringList({"Office Laser", "Label Jet"}));

    SimFixture fixture = twoPrinters();
    fixture.platformId = 1;
    // The list is split at the comma and the spaces are trimmed, so two printers yield three
    // entries, each with its port in the name.
    fixture.printers[0].ports = "LPT1:,  FILE:";
    install(fixture);
    EXPECT_EQ(Printer()->printers(),
              QStringList({"Office Laser on LPT1:", "Office Laser on FILE:", "Label Jet on USB001"}));
    QString device, driver, port;
    HGLOBAL handle = 0;
    Printer()->getDevice(device, driver, port, handle);
    EXPECT_EQ(device, "Office Laser");
    EXPECT_EQ(port, "LPT1:");  // the default printer's first entry
}

TEST_F(PrinterObject, ANewObjectSelectsTheDefaultPrinterOnFirstRead)
{
    EXPECT_EQ(MovableMemory::blockCount(), 0);
    QString device, driver, port;
    // Starts at a nonzero value so that the 0 expected below proves the call wrote to it.
    HGLOBAL handle = 123;
    Printer()->getDevice(device, driver, port, handle);
    EXPECT_EQ(device, "Office Laser");
    EXPECT_EQ(handle, 0u) << "the handle held when the call began";
    EXPECT_EQ(MovableMemory::blockCount(), 1) << "the call built the default device mode";
    Printer()->getDevice(device, driver, port, handle);
    ASSERT_NE(handle, 0u);
    // The handle is no pointer: the block must be locked to be read, and each lock needs its
    // unlock.
    EXPECT_EQ(static_cast<DEVMODE*>(MovableMemory::lock(handle))->dmPaperSize, 9);
    MovableMemory::unlock(handle);
    EXPECT_EQ(Printer()->printerIndex(), 0);
}

TEST_F(PrinterObject, WithoutANamedDefaultTheFirstPrinterStandsIn)
{
    for (const QString& named : {QString(), QStringLiteral("Gone")}) {
        SimFixture fixture = twoPrinters();
        // Puts Label Jet first, so that picking the first printer cannot be confused with picking
        // Office Laser.
        std::swap(fixture.printers[0], fixture.printers[1]);
        fixture.defaultPrinter = named;
        install(fixture);
        EXPECT_EQ(Printer()->currentPrinter(), "Label Jet") << "default named: " << named.toStdString();
        QString device, driver, port;
        HGLOBAL handle = 0;
        Printer()->getDevice(device, driver, port, handle);
        // Already nonzero on the first getDevice(), because currentPrinter() above has made the
        // selection.
        EXPECT_NE(handle, 0u) << "it has a device mode of its own";
    }
}

TEST_F(PrinterObject, ReportsItsErrorsWithTheirMessages)
{
    // With two printers the valid indexes are 0 and 1, and -1 is accepted as a request to select
    // again, so 2 and -2 are the nearest refused values.
    expectPrinterError([] { Printer()->setPrinterIndex(2); }, "Printer index out of range");
    expectPrinterError([] { Printer()->setPrinterIndex(-2); }, "Printer index out of range");
    expectPrinterError([] { Printer()->endDoc(); }, "Printer is not currently printing");
    expectPrinterError([] { Printer()->newPage(); }, "Printer is not currently printing");
    Printer()->beginDoc();
    expectPrinterError([] { Printer()->beginDoc(); }, "Printing in progress");
    expectPrinterError([] { Printer()->setPrinterIndex(1); }, "Printing in progress");
    expectPrinterError([] { Printer()->setDevice("Label Jet", "", "", 0); }, "Printing in progress");
    Printer()->endDoc();

    SimFixture noPrinters = twoPrinters();
    noPrinters.printers.clear();
    install(noPrinters);
    expectPrinterError([] { Printer()->printerIndex(); }, "There is no default printer currently selected");

    SimFixture noContext = twoPrinters();
    noContext.printers[0].hasContext = false;
    install(noContext);
    expectPrinterError([] { Printer()->handle(); }, "Printer selected is not valid");
    expectPrinterError([] { Printer()->beginDoc(); }, "Printer selected is not valid");
    // A beginDoc() that throws must not leave the object in the printing state.
    EXPECT_FALSE(Printer()->printing());
}

TEST_F(PrinterObject, WritingMinusOneLeavesTheIndexToBeResolvedAgain)
{
    Printer()->setPrinterIndex(1);
    EXPECT_EQ(Printer()->printerIndex(), 1);
    // Taken once printer 1 is selected, so that the difference covers just the write of -1 and the
    // read after it.
    const int before = sim().counters().defaultDevMode;
    Printer()->setPrinterIndex(-1);
    EXPECT_EQ(Printer()->printerIndex(), 0);
    EXPECT_EQ(sim().counters().defaultDevMode, before + 2) << "the write and the next read each select the default";
}

TEST_F(PrinterObject, SetDeviceAdoptsTheHandleAndAppendsUnknownDevices)
{
    // This read builds the default printer's device mode. Without it the count below would miss
    // that block, and replacing it would look like a growth by one.
    Printer()->printerIndex();
    const int blocks = MovableMemory::blockCount();
    Printer()->setDevice("Label Jet", "", "", 0);
    EXPECT_EQ(Printer()->printerIndex(), 1);
    EXPECT_EQ(MovableMemory::blockCount(), blocks) << "the old device mode was freed, a new one built";

    // No printer of the fixture is called Spare, so the entry is added after the two listed ones
    // and gets index 2.
    Printer()->setDevice("Spare", "", "COM2:", 0);
    EXPECT_EQ(Printer()->printers().last(), "Spare on COM2:");
    EXPECT_EQ(Printer()->printerIndex(), 2);
    QString device, driver, port;
    HGLOBAL handle = 0;
    Printer()->getDevice(device, driver, port, handle);
    EXPECT_EQ(handle, 0u) << "a printer that does not open gets no device mode";
}

TEST_F(PrinterObject, SimulatedPagesHaveThePapersSizeInDeviceUnits)
{
    // The page can be measured only while the job is open, so the size is copied before endDoc().
    const auto pageSize = [] {
        Printer()->beginDoc();
        const QPaintDevice* page = Printer()->canvas().handle()->painter()->device();
        const QSize size(page->width(), page->height());
        Printer()->endDoc();
        return size;
    };
    // 210 mm / 25.4 x 600 = 4960.6 and 297 mm / 25.4 x 600 = 7015.7, each rounded to the nearest
    // unit.
    EXPECT_EQ(pageSize(), QSize(4961, 7016)) << "A4 at 600 dpi";
    // Another printer chosen by its index prints with its own setting, not the last printer's.
    Printer()->setPrinterIndex(1);
    // 6 x 203 = 1218 and 4 x 203 = 812; landscape puts the longer side across.
    EXPECT_EQ(pageSize(), QSize(1218, 812)) << "4 x 6 inches at 203 dpi, landscape";
}

TEST_F(PrinterObject, PrintsPagesWithTheDeviceModeAndCanvasState)
{
    Printer()->setTitle("Report");
    Printer()->beginDoc();
    EXPECT_TRUE(Printer()->printing());
    TCanvas& canvas = Printer()->canvas();
    canvas.setPen(QPen(Qt::red, 3));
    canvas.moveTo(10, 10);
    canvas.lineTo(200, 10);
    canvas.setPen(QPen(Qt::green, 3));  // on the same page
    canvas.moveTo(10, 50);
    canvas.lineTo(200, 50);
    Printer()->newPage();
    canvas.textOut(20, 20, "Second page");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    canvas.stretchDraw(QRect(0, 100, 40, 40), image);
    Printer()->endDoc();
    EXPECT_FALSE(Printer()->printing());

    ASSERT_EQ(sim().documents().size(), 1u);
    const SimDocument& doc = sim().documents()[0];
    EXPECT_EQ(doc.title, "Report");
    EXPECT_EQ(doc.printer, "Office Laser");
    EXPECT_TRUE(doc.finished);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].devMode.dmPaperSize, 9);

    QImage first(300, 200, QImage::Format_RGB32);
    first.fill(Qt::white);
    // The temporary QPainter is destroyed at the end of this statement, so painting has finished
    // before the pixels are read.
    QPainter(&first).drawPicture(0, 0, doc.pages[0].picture);
    EXPECT_EQ(first.pixelColor(100, 10), QColor(Qt::red)) << "the line is drawn with the canvas's pen";
    EXPECT_EQ(first.pixelColor(100, 50), QColor(Qt::green)) << "a pen set during the page draws from then on";
    QImage second(300, 200, QImage::Format_RGB32);
    second.fill(Qt::white);
    QPainter(&second).drawPicture(0, 0, doc.pages[1].picture);
    // The 4 x 4 image is stretched over x 0 to 39 and y 100 to 139; this is its middle.
    EXPECT_EQ(second.pixelColor(20, 120), QColor(Qt::blue));
    // Glyph shapes depend on the font, so one pixel that is not white near the text's position is
    // enough. The blue image starts at y 100, outside the area searched.
    bool ink = false;
    for (int x = 20; x < 100 && !ink; ++x)
        for (int y = 20; y < 40 && !ink; ++y)
            ink = second.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink) << "the text reached the page";
}

TEST_F(PrinterObject, ReplacingTheGlobalObjectReturnsThePreviousOne)
{
    TPrinter* first = Printer();
    // The returned pointer owns the old object and keeps it alive, so the two addresses compared
    // below belong to two living objects.
    std::unique_ptr<TPrinter> previous = SetPrinter(std::make_unique<TPrinter>());
    EXPECT_EQ(previous.get(), first);
    EXPECT_NE(Printer(), first);
    EXPECT_EQ(Printer()->printers(), QStringList({"Office Laser", "Label Jet"}))
        << "a new object reads the list afresh";
}

}  // namespace
}  // namespace Vandeck
