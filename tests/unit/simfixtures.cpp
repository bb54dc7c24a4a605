/*
 * Sets up a simulated print system for tests and checks a component against it. A test installs a
 * fixture, which becomes the process's print system and gets a new printer object; the tear-down
 * takes both away and looks for leaked device-mode blocks. The central check compares three views
 * of the same settings: the component's getters, its linked boxes, and the device mode of a page
 * printed through the printer object. Printing goes through that process-wide object, so a fixture
 * must be installed before a page is printed.
 */
#include "simfixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

namespace Vandeck {

SimPrinter officeLaser()
{
    // Paper sizes are in tenths of a millimetre: A4 is 2100 by 2970. Ids are not list positions:
    // bin 4 stands third.
    SimPrinter p;
    p.name = "Office Laser";
    p.bins = {{1, "Upper tray"}, {2, "Lower tray"}, {4, "Manual feed"}};
    p.papers = {{1, "Letter", 2159, 2794}, {9, "A4", 2100, 2970}, {11, "A5", 1480, 2100}, {256, "User defined", 0, 0}};
    p.resolutions = {{300, 300}, {600, 600}};
    // The defaults name table entries by id, so 9 is A4 and source 1 the upper tray.
    p.defaults.dmPaperSize = 9;
    p.defaults.dmDefaultSource = 1;
    p.defaults.dmOrientation = DMORIENT_PORTRAIT;
    p.defaults.dmCopies = 1;
    p.defaults.dmPrintQuality = 600;
    p.defaults.dmDuplex = DMDUP_VERTICAL;
    return p;
}

SimPrinter labelJet()
{
    SimPrinter p;
    p.name = "Label Jet";
    p.ports = "USB001";
    p.bins = {{7, "Automatic"}};
    p.papers = {{9, "A4", 2100, 2970}, {300, "Label 4x6", 1016, 1524}};
    p.resolutions = {{203, 203}};
    // Both ids must occur in this printer's own tables, or printOnePage() finds no name for them:
    // 300 is the label and 7 the one bin.
    p.defaults.dmPaperSize = 300;
    p.defaults.dmDefaultSource = 7;
    p.defaults.dmOrientation = DMORIENT_LANDSCAPE;
    p.defaults.dmCopies = 1;
    p.defaults.dmPrintQuality = 203;
    p.defaults.dmDuplex = 0;
    p.resetsContext = false;
    p.resetsDuringJob = false;
    return p;
}

SimFixture twoPrinters()
{
    // The default is chosen by name, so this text must stay equal to the name that officeLaser()
    // sets.
    return SimFixture{VER_PLATFORM_WIN32_NT, "Office Laser", {officeLaser(), labelJet()}};
}

void SimTest::install(SimFixture fixture)
{
    // The member and the printer object get the same shared system, so what a test prints through
    // Printer() shows up in sim().
    m_sim = std::make_shared<SimulatedPrintSystem>(std::move(fixture));
    setCurrentPrintSystem(m_sim);
    SetPrinter(std::make_unique<TPrinter>(m_sim));
}

void SimTest::TearDown()
{
    // The printer object goes first, while the system it was built on is still in place. The block
    // count is read last, when whatever the two held should have been released.
    SetPrinter(nullptr);
    setCurrentPrintSystem(nullptr);
    m_sim.reset();
    EXPECT_EQ(MovableMemory::blockCount(), 0) << "a device-mode block outlived its printer object";
}

void ProfileTest::SetUp()
{
    SimTest::SetUp();
    m_saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ProfileTest::TearDown()
{
    qputenv("XDG_CONFIG_HOME", m_saved);
    SimTest::TearDown();
}

DEVMODE PrinterDefinitionProbe::devMode(TPrinterDefinition& d)
{
    // The mode is copied between lock and unlock, so the caller holds no pointer into the block. A
    // null pointer gives a default DEVMODE. EXPECT is used because ASSERT cannot return from a
    // function with a result.
    EXPECT_TRUE(model(d).LockDevMode());
    const DEVMODE copy = model(d).FDevMode ? *model(d).FDevMode : DEVMODE{};
    model(d).UnlockDevMode();
    return copy;
}

void pick(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // ASSERT leaves this function but not the calling test. Without it, a text not found would
    // give index -1 and clear the box's selection.
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Setting the index from code does not send the activated signals, which Qt keeps for a user's
    // choice, so they are sent by hand.
    emit box->activated(index);
    emit box->textActivated(text);
}

ComponentWindow::ComponentWindow(bool shown)
{
    // The boxes are linked before Loaded() ends the set-up, so the component already knows them at
    // that point.
    definition->SetComboPaperSize(boxes.papers);
    definition->SetComboPaperSource(boxes.bins);
    definition->SetComboPrintQuality(boxes.qualities);
    definition->Loaded();
    if (shown)
        boxes.form.show();
}

namespace {

struct Printed {
    QString printer;
    QString paper;
    QString bin;
    int copies = 0;
};

// One page printed through the printer object, as the printer received it.
Printed printOnePage(SimulatedPrintSystem& sim)
{
    // The document just ended is the last one in the list, and its first page carries the device
    // mode to examine.
    Printer()->beginDoc();
    Printer()->endDoc();
    const SimDocument& document = sim.documents().back();
    const DEVMODE& page = document.pages.at(0).devMode;
    // Paper and bin start empty and stay so when the id is not in the printer's table; the
    // caller's comparison with a real name then fails.
    Printed printed{document.printer, {}, {}, page.dmCopies};
    for (const SimPrinter& printer : sim.fixture().printers)
        if (printer.name == document.printer) {
            for (const SimPaper& paper : printer.papers)
                if (paper.id == page.dmPaperSize)
                    printed.paper = paper.name;
            for (const SimBin& bin : printer.bins)
                if (bin.id == page.dmDefaultSource)
                    printed.bin = bin.name;
        }
    return printed;
}

}  // namespace

void expectPrintsWhatItShows(SimulatedPrintSystem& sim, ComponentWindow& window, const QString& printer,
                             const QString& paper, const QString& bin, int copies)
{
    TPrinterDefinition& d = *window.definition;
    EXPECT_EQ(d.currentText(), printer);
    EXPECT_EQ(d.printerName(), printer);
    EXPECT_EQ(d.paperSize(), paper);
    EXPECT_EQ(window.boxes.papers->currentText(), paper);
    EXPECT_EQ(d.binSource(), bin);
    EXPECT_EQ(window.boxes.bins->currentText(), bin);
    EXPECT_EQ(d.copies(), copies);
    // The page is printed from that window.
    if (window.boxes.form.isVisible()) {
        window.boxes.form.activateWindow();
        // Activation reaches the application as an event, so events are processed before the
        // active window is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window.boxes.form);
    }
    const Printed printed = printOnePage(sim);
    EXPECT_EQ(printed.printer, printer);
    EXPECT_EQ(printed.paper, paper);
    EXPECT_EQ(printed.bin, bin);
    EXPECT_EQ(printed.copies, copies);
}

QStringList FormWithBoxes::items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QRect inkBox(const QImage& page)
{
    // Uniting with a null rectangle gives the other one, so the first dark pixel starts the box,
    // and a page without any returns a null rectangle. Dark pixels at (3,5) and (7,6) give a box
    // at (3,5), 5 wide and 2 high.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::unique_ptr<TPrinterDefinition> runtimeComponent(QWidget* parent, const QString& printer)
{
    auto d = std::make_unique<TPrinterDefinition>(parent);
    // Loaded() is not called here; the probe runs the refresh directly, before the printer is
    // chosen.
    PrinterDefinitionProbe::updateControls(*d);
    d->SelectPrinter(printer);
    return d;
}

}  // namespace Vandeck
