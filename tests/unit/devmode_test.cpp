/*
 * Checks how values written through a component's PrinterSettings end up in the Windows DEVMODE
 * structure, and what then reads back. A test makes a component, writes paper, bin, duplex,
 * quality or copies, and compares the raw fields obtained through the probe with what the settings
 * object returns. Tests that need other printers install their fixture before making the
 * component, which reads the printer's capabilities as it is constructed. Signal counts tell a
 * real change from a repeated write, and a print job is opened where the changed flag has to
 * accumulate.
 */
#include "simfixtures.h"

#include "core/sysutils.h"

#include <QSignalSpy>

namespace Vandeck {
namespace {

using DeviceMode = SimTest;
using Probe = PrinterDefinitionProbe;

TEST_F(DeviceMode, AnApplicationWritesEveryFieldAndTheFieldMask)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("A4");
    s->SetBinSource("Lower tray");
    const DEVMODE dm = Probe::devMode(*d);
    // The mask is the sum of the DM_ flags for orientation (0x1), paper size (0x2), copies
    // (0x100), default source (0x200), print quality (0x400) and duplex (0x1000). The flags for
    // paper length and width are absent, because A4 is named by its id.
    EXPECT_EQ(dm.dmFields, 0x1703u);
    EXPECT_EQ(dm.dmPaperSize, 9);
    EXPECT_EQ(dm.dmDefaultSource, 2);
    EXPECT_EQ(dm.dmOrientation, 1);
    EXPECT_EQ(dm.dmDuplex, 2) << "the printer's own: nothing wrote it";
    EXPECT_EQ(dm.dmCopies, 1);
    EXPECT_EQ(dm.dmPrintQuality, 600) << "the printer's own";
    EXPECT_EQ(s->PaperSize(), "A4");
    EXPECT_EQ(s->BinSource(), "Lower tray");
}

TEST_F(DeviceMode, DuplexAndQualityThatNothingWroteFollowEachPrinterAndWrittenOnesStay)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    EXPECT_EQ(s->Duplex(), LongEdge);
    EXPECT_EQ(s->PrintQuality(), 600);
    // Nothing has been written yet, so duplex and quality are taken afresh from each printer: 600
    // becomes 203 here and returns to 600 with the first printer.
    d->SelectPrinter("Label Jet");
    EXPECT_EQ(s->Duplex(), Simplex);
    EXPECT_EQ(s->PrintQuality(), 203);
    EXPECT_EQ(Probe::devMode(*d).dmDuplex, 0) << "a printer without duplex is told none";
    d->SelectPrinter("Office Laser");
    EXPECT_EQ(s->Duplex(), LongEdge);
    EXPECT_EQ(s->PrintQuality(), 600);

    // A written value stays, even one that was the printer's own.
    s->SetDuplex(LongEdge);
    // Draft is one of the driver-independent quality levels, not a resolution, so it passes to the
    // next printer unchanged, while the 600 written further down has to become 203.
    s->SetPrintQuality(DMRES_DRAFT);
    d->SelectPrinter("Label Jet");
    EXPECT_EQ(s->Duplex(), LongEdge);
    EXPECT_EQ(Probe::devMode(*d).dmDuplex, DMDUP_VERTICAL);
    EXPECT_EQ(s->PrintQuality(), DMRES_DRAFT);
    EXPECT_EQ(Probe::devMode(*d).dmPrintQuality, DMRES_DRAFT);
    // A written resolution that the next printer lacks becomes its nearest one there.
    d->SelectPrinter("Office Laser");
    s->SetPrintQuality(600);
    d->SelectPrinter("Label Jet");
    EXPECT_EQ(s->PrintQuality(), 203);
    EXPECT_EQ(Probe::devMode(*d).dmPrintQuality, 203);
}

TEST_F(DeviceMode, TheUserDefinedPaperStartsWithThePreviousSizeAndRoundsHalvesToEven)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("A4");
    s->SetPaperWidth(50);
    EXPECT_EQ(s->PaperWidth(), 210) << "ignored while A4 is selected";
    s->SetPaperSize("User defined");
    EXPECT_EQ(s->PaperWidth(), 210);
    EXPECT_EQ(s->PaperLength(), 297);
    DEVMODE dm = Probe::devMode(*d);
    EXPECT_EQ(dm.dmPaperSize, 256);
    EXPECT_EQ(dm.dmPaperWidth, 2100);
    EXPECT_EQ(dm.dmPaperLength, 2970);
    // Compared with a named paper, the mask gains 0x4 for the length and 0x8 for the width: 0x1703
    // + 0xC = 0x170F.
    EXPECT_EQ(dm.dmFields, 0x170Fu);

    // The field counts tenths of a millimetre, so the width is multiplied by ten and rounded.
    // 100.25 gives 1002.5, which goes down to the even 1002, while 100.75 gives 1007.5, which goes
    // up to the even 1008.
    const struct {
        double width;
        int16_t tenths;
    } cases[] = {
        {100.25, 1002},
        {100.75, 1008},
        {296.9, 2969},
        {100.35, 1003},  // the double just below 100.35 stays below the half when multiplied in extended precision
    };
    for (const auto& c : cases) {
        s->SetPaperWidth(c.width);
        EXPECT_EQ(Probe::devMode(*d).dmPaperWidth, c.tenths) << c.width << ": in force at once, for the next job";
    }
}

TEST_F(DeviceMode, AnImpossibleCustomSizeIsRefusedSayingWhatThePrinterTakes)
{
    SimFixture fixture = twoPrinters();
    // The limits are in tenths of a millimetre too: 762 is the 76.2 mm that the refusal message
    // shows, and 3556 is 355.6 mm.
    fixture.printers[0].customMinimum = QSize(762, 1270);  // 3 x 5 to 8.5 x 14 inches
    fixture.printers[0].customMaximum = QSize(2159, 3556);
    // The second printer gets a custom paper but no limits, so its range is what the 16-bit field
    // can hold: from one tenth up to 32767 tenths, shown as 0.1 to 3276.7 mm.
    fixture.printers[1].papers.push_back({256, "User defined", 0, 0});
    install(fixture);
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("User defined");
    s->SetPaperWidth(100);
    s->SetPaperLength(200);
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* printer;
        bool width;
        double millimetres;
        const char* says;
    } cases[] = {
        {"Office Laser", true, 76.1, "A paper width of 76.1 mm is outside what the printer takes: 76.2 to 215.9 mm"},
        {"Office Laser", false, 356, "A paper length of 356 mm is outside what the printer takes: 127 to 355.6 mm"},
        {"Label Jet", true, 0, "A paper width of 0 mm is outside what the printer takes: 0.1 to 3276.7 mm"},
        {"Label Jet", true, -5, "A paper width of -5 mm"},
        {"Label Jet", false, 0.01, "A paper length of 0.01 mm"},
        {"Label Jet", false, 10000, "A paper length of 10000 mm"},
        {"Label Jet", true, std::numeric_limits<double>::quiet_NaN(), "outside what the printer takes"},
        {"Label Jet", false, infinity, "outside what the printer takes"},
    };
    // The values that are not finite need rows of their own. NaN compares false with both limits,
    // so asking whether it is too small or too large would let it through; it has to fail a test
    // for lying inside the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        d->SelectPrinter(c.printer);
        // Each row starts again from 100 x 200 mm on its own printer, so the checks after the
        // refusal can tell that neither the settings nor the device mode moved.
        s->SetPaperSize("User defined");
        s->SetPaperWidth(100);
        s->SetPaperLength(200);
        try {
            c.width ? s->SetPaperWidth(c.millimetres) : s->SetPaperLength(c.millimetres);
            // Reached when the setter returns without raising, which would mean the impossible
            // size was accepted.
            ADD_FAILURE() << "taken";
        } catch (const EPrinter& e) {
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
        }
        EXPECT_EQ(s->PaperWidth(), 100);
        EXPECT_EQ(s->PaperLength(), 200);
        EXPECT_EQ(Probe::devMode(*d).dmPaperWidth, 1000);
        EXPECT_EQ(Probe::devMode(*d).dmPaperLength, 2000);
    }
    d->SelectPrinter("Office Laser");
    s->SetPaperWidth(215.9);
    s->SetPaperLength(127);
    EXPECT_EQ(Probe::devMode(*d).dmPaperWidth, 2159) << "the range's ends are in it";
    EXPECT_EQ(Probe::devMode(*d).dmPaperLength, 1270);
}

TEST_F(DeviceMode, ThePaperAndBinReadersReportTheDeviceModesChoice)
{
    SimFixture fixture = twoPrinters();
    // Gives the first printer two papers with id 9. The device mode stores the id and not the
    // name, so a read has to search the list and may return another name than the one written.
    fixture.printers[0].papers.push_back({9, "A4 (again)", 2100, 2970});
    install(fixture);
    auto d = runtimeComponent();
    d->PrinterSettings()->SetPaperSize("A4");
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A4 (again)") << "the last entry with the id wins";
}

TEST_F(DeviceMode, AChangeOfCopiesIsAnnounced)
{
    auto d = runtimeComponent();
    QSignalSpy copies(d.get(), &TPrinterDefinition::OnCopiesChange);
    d->PrinterSettings()->SetCopies(3);
    d->PrinterSettings()->SetCopies(3);
    EXPECT_EQ(copies.count(), 1) << "only a real change";
    // A negative count is raised to 1. That differs from the 3 in force, so it counts as the
    // second real change, although the value asked for was not the one stored.
    d->PrinterSettings()->SetCopies(-5);
    EXPECT_EQ(copies.count(), 2);
    EXPECT_EQ(d->PrinterSettings()->Copies(), 1);
    EXPECT_EQ(copies.last().at(0).value<QObject*>(), d.get());
}

TEST_F(DeviceMode, PaperAndBinIdsAreUnsigned16BitNumbers)
{
    SimFixture fixture = twoPrinters();
    // Ids above 32767 do not fit the signed DEVMODE field as positive numbers: 40000 is held as
    // -25536 and 65535 as -1. They have to be read back as unsigned to find their list entries
    // again; 32767 is the last id that needs no such care.
    fixture.printers[0].papers.push_back({40000, "Roll 40000", 1000, 3000});
    fixture.printers[0].papers.push_back({32767, "Roll 32767", 1000, 2000});
    fixture.printers[0].bins.push_back({65535, "Roll feed"});
    install(fixture);
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("Roll 40000");
    s->SetBinSource("Roll feed");
    EXPECT_EQ(Probe::paperId(*d), 40000);
    DEVMODE dm = Probe::devMode(*d);
    EXPECT_EQ(idOfField(dm.dmPaperSize), 40000) << "not saturated to 32767";
    EXPECT_EQ(idOfField(dm.dmDefaultSource), 65535);
    EXPECT_EQ(s->PaperSize(), "Roll 40000");
    EXPECT_EQ(s->BinSource(), "Roll feed");
    s->SetPaperSize("Roll 32767");
    EXPECT_EQ(s->PaperSize(), "Roll 32767");
}

TEST_F(DeviceMode, WithDefaultPaperSizeTheRequestedNameIsIgnored)
{
    auto d = runtimeComponent();
    d->SetUseWinDefaults(DefaultPaperSize);
    // Letter exists on this printer but is still not taken: while the paper follows the Windows
    // default, the stored name is refreshed from the device mode.
    d->PrinterSettings()->SetPaperSize("Letter");
    EXPECT_EQ(Probe::storedPaper(*d), "A4") << "the device mode's paper, the printer's default";
    EXPECT_EQ(Probe::devMode(*d).dmPaperSize, 9);
}

TEST_F(DeviceMode, ScalarWritersFollowTheirRules)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    for (const int copies : {0, -5}) {
        s->SetCopies(copies);
        EXPECT_EQ(s->Copies(), 1);
    }
    QSignalSpy quality(d.get(), &TPrinterDefinition::OnPrintQualityChange);
    s->SetPrintQuality(300);
    EXPECT_EQ(quality.count(), 1);
    // A written resolution that is not offered becomes High, unlike one carried over by a change
    // of printer, which becomes the nearest offered. Writing -4 afterwards repeats the stored
    // value, so the signal count stays at 2.
    s->SetPrintQuality(720);
    EXPECT_EQ(s->PrintQuality(), -4) << "a quality the printer does not offer becomes High";
    EXPECT_EQ(quality.count(), 2);
    s->SetPrintQuality(-4);
    EXPECT_EQ(quality.count(), 2);

    QSignalSpy orientation(d.get(), &TPrinterDefinition::OnOrientationChange);
    s->SetOrientation(Landscape);
    s->SetOrientation(Landscape);
    ASSERT_EQ(orientation.count(), 1);
    EXPECT_EQ(orientation.at(0).at(0).value<QObject*>(), s) << "the settings object is the sender";
    EXPECT_EQ(Probe::devMode(*d).dmOrientation, 2);

    s->SetDuplex(ShortEdge);
    EXPECT_EQ(Probe::devMode(*d).dmDuplex, 3);
    // Handing duplex back to the printer drops the ShortEdge just written. The later Simplex does
    // not hold either, and the printer's own LongEdge reads back.
    d->SetUseWinDefaults(DefaultDuplex);
    s->SetDuplex(Simplex);
    EXPECT_EQ(s->Duplex(), LongEdge) << "overwritten at once from the device mode";
}

TEST_F(DeviceMode, ValuesBeyondSixteenBitsSaturateInsteadOfWrapping)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetCopies(65537);  // its low 16 bits would be 1 copy
    EXPECT_EQ(Probe::devMode(*d).dmCopies, 32767);
    EXPECT_EQ(s->Copies(), 32767) << "what reads back is what the job asks for";
    Printer()->beginDoc();
    // Inside a job the changed flag would stay up after a real change. The repeated 65537 is cut
    // to 32767 again and has to be compared in that form; compared as 65537 it would differ from
    // the stored value.
    s->SetCopies(65537);
    EXPECT_FALSE(Probe::changed(*d)) << "the same value again is no change";
    Printer()->endDoc();
}

TEST_F(DeviceMode, ChangesAccumulateDuringAJobOnly)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    s->SetOrientation(Landscape);
    EXPECT_FALSE(Probe::changed(*d)) << "outside a job every application clears it";
    // From here until endDoc an application no longer clears the flag. The first two writes repeat
    // orientation and copies already in force; the change to 2 copies raises it, and going back to
    // 1 does not lower it.
    Printer()->beginDoc();
    s->SetOrientation(Landscape);
    s->SetCopies(1);
    EXPECT_FALSE(Probe::changed(*d)) << "values the device mode already holds";
    s->SetCopies(2);
    EXPECT_TRUE(Probe::changed(*d));
    s->SetCopies(1);
    EXPECT_TRUE(Probe::changed(*d)) << "stays set until the next page break";
    Printer()->endDoc();
}

TEST_F(DeviceMode, NothingIsWrittenWithoutADeviceMode)
{
    SimFixture fixture = twoPrinters();
    fixture.printers[0].hasDevMode = false;
    install(fixture);
    auto d = runtimeComponent();
    QSignalSpy paper(d.get(), &TPrinterDefinition::OnPaperChange);
    d->PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(paper.count(), 1);
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A5");
    // Paper names still work without a device mode, because they are kept in the settings. The
    // custom paper takes over A5's width of 148 mm, and the write of 99 is then dropped.
    d->PrinterSettings()->SetPaperSize("User defined");
    d->PrinterSettings()->SetPaperWidth(99);
    EXPECT_EQ(d->PrinterSettings()->PaperWidth(), 148) << "no device mode, no custom size write";
}

}  // namespace
}  // namespace Vandeck
