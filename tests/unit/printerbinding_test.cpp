#include "simfixtures.h"

#include "core/formloading.h"
#include "core/sysutils.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QWidget>

namespace Vandeck {
namespace {

using Binding = SimTest;
using Probe = PrinterDefinitionProbe;

TEST_F(Binding, SelectsPrintersByApproximateNameAndAppliesTheSettings)
{
    auto d = runtimeComponent();
    d->PrinterSettings()->SetCopies(2);
    d->SelectPrinter("label");
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet");
    EXPECT_EQ(Probe::printerName(*d), "Label Jet");
    EXPECT_EQ(Printer()->printerIndex(), 1);
    const DEVMODE dm = Probe::devMode(*d);
    EXPECT_EQ(dm.dmCopies, 2) << "the settings reach the new printer's device mode";
    EXPECT_EQ(dm.dmFields, 0x1703u);

    // A name like no printer's is refused, and changes nothing.
    try {
        d->SelectPrinter("zzz");
        ADD_FAILURE() << "chosen";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), "No printer is called zzz");
    }
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet");
    EXPECT_EQ(Probe::devMode(*d).dmCopies, 2);
}

// Another printer takes the same paper and tray where it has them, by name, by the print system's key or
// (a paper) by size, and its own where it has none; back on the first, the choice is there again. A name that
// is merely like another's chooses nothing: "US Legal" is not "Statement", "Alternate" no manual feed.
TEST_F(Binding, AnotherPrinterTakesTheSamePaperAndTrayOrItsOwn)
{
    SimFixture fixture = twoPrinters();
    SimPrinter& first = fixture.printers[0];
    first.papers = {{1, "US Letter", 2159, 2794, 0, "na_letter"}, {5, "US Legal", 2159, 3556, 0, "na_legal"}};
    first.bins = {{1, "Main", "main"}, {2, "Alternate", "alternate"}};
    first.defaults.dmPaperSize = 1;
    SimPrinter& second = fixture.printers[1];
    second.papers = {{5, "Legal", 2159, 3556, 0, "na_legal"},
                     {20, "Statement", 1397, 2159, 0, "na_invoice"},
                     {21, "Tabloid", 2794, 4318, 0, "na_ledger"}};
    second.bins = {{7, "Tray 1", "tray-1"}, {4, "Manual Paper", "manual"}};
    second.defaults.dmPaperSize = 20;
    install(fixture);
    auto d = runtimeComponent(nullptr, "Office Laser");
    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("US Legal");
    s->SetBinSource("Alternate");
    d->SelectPrinter("Label Jet");
    EXPECT_EQ(s->PaperSize(), "Legal");
    EXPECT_EQ(s->BinSource(), "Tray 1") << "the printer's own, not a manual feed";
    EXPECT_EQ(Probe::devMode(*d).dmPaperSize, 5);
    d->SelectPrinter("Office Laser");
    EXPECT_EQ(s->PaperSize(), "US Legal");
    EXPECT_EQ(s->BinSource(), "Alternate");
}

// A stored form's printer that is not installed yet: the component keeps a printer of its own meanwhile,
// shows and prints that one, and chooses the stored one when it appears.
TEST_F(Binding, AFormsPrinterThatIsNotInstalledYetIsChosenWhenItAppears)
{
    QWidget form;
    auto* d = new TPrinterDefinition(&form);
    d->setObjectName("prtDef");
    FormLoader::load(&form, {{"prtDef", "PrinterName", "Late Queue"}});
    EXPECT_EQ(d->CurrentPrinter(), "Office Laser");
    EXPECT_EQ(d->currentText(), "Office Laser");
    EXPECT_EQ(Probe::printerName(*d), "Late Queue") << "waited for";

    sim().fixture().printers.push_back(labelJet());
    sim().fixture().printers.back().name = "Late";  // another printer, whose name only begins the same
    Notifications::printerConfigurationChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->CurrentPrinter(), "Office Laser");

    sim().fixture().printers.push_back(labelJet());
    sim().fixture().printers.back().name = "Late Queue";
    Notifications::printerConfigurationChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->CurrentPrinter(), "Late Queue");
    EXPECT_EQ(d->currentText(), "Late Queue");
    EXPECT_EQ(d->printerName(), "Late Queue");
}

// An administrator changes a printer's defaults while the program runs: what followed the printer's own
// takes the new ones, in the window and in the job; what the user chose stays.
TEST_F(Binding, WhatFollowsThePrinterTakesItsChangedDefaultsAndWhatWasChosenStays)
{
    ComponentWindow following(true);
    ComponentWindow chosen(true);
    pick(chosen.boxes.papers, "Letter");
    pick(chosen.boxes.qualities, "300 x 300 dpi");
    ASSERT_EQ(following.boxes.papers->currentText(), "A4");

    SimPrinter& laser = sim().fixture().printers[0];
    laser.defaults.dmPaperSize = 11;     // A5
    laser.defaults.dmDefaultSource = 4;  // manual feed
    laser.defaults.dmPrintQuality = 300;
    Notifications::printerConfigurationChanged();
    QCoreApplication::processEvents();

    EXPECT_EQ(following.boxes.qualities->currentText(), "300 x 300 dpi");
    expectPrintsWhatItShows(sim(), following, "Office Laser", "A5", "Manual feed");
    expectPrintsWhatItShows(sim(), chosen, "Office Laser", "Letter", "Manual feed");

    laser.defaults.dmPrintQuality = 600;
    Notifications::printerConfigurationChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen.boxes.qualities->currentText(), "300 x 300 dpi") << "a quality chosen stays";
    EXPECT_EQ(following.boxes.qualities->currentText(), "600 x 600 dpi");
}

TEST_F(Binding, TheCurrentPrinterWithoutDefaultsOnlyRereadsTheCapabilities)
{
    auto d = runtimeComponent();
    QSignalSpy refreshed(d.get(), &TPrinterDefinition::OnPrinterChange);
    const SimCounters before = sim().counters();
    d->SelectPrinter("Office Laser");
    EXPECT_EQ(sim().counters().defaultDevMode, before.defaultDevMode) << "the device mode was kept";
    EXPECT_EQ(sim().counters().capabilities, before.capabilities + 1);
    EXPECT_EQ(refreshed.count(), 0);

    d->SetUseWinDefaults(DefaultDuplex);  // any member: the device mode is rebuilt and the controls refreshed
    EXPECT_GT(sim().counters().defaultDevMode, before.defaultDevMode);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(Binding, WithDefaultPrinterTheNameIsIgnored)
{
    auto d = runtimeComponent(nullptr, "Label Jet");
    d->SetUseWinDefaults(DefaultPrinter);
    EXPECT_EQ(Probe::printerName(*d), "Office Laser");
    d->SelectPrinter("Label Jet");
    EXPECT_EQ(d->CurrentPrinter(), "Office Laser");
}

TEST_F(Binding, TheDefaultSettingsComeFromTheNewPrintersDeviceMode)
{
    auto d = runtimeComponent();
    d->PrinterSettings()->SetPaperSize("A5");
    d->SetUseWinDefaults(DefaultPaperSize | DefaultBin | DefaultPrintQuality | DefaultDuplex);
    d->SelectPrinter("Label Jet");
    TPrinterSettings* s = d->PrinterSettings();
    EXPECT_EQ(s->PaperSize(), "Label 4x6");
    EXPECT_EQ(s->BinSource(), "Automatic");
    EXPECT_EQ(s->PrintQuality(), 203);
    EXPECT_EQ(s->Duplex(), Simplex) << "a device mode without duplex (0) reads as simplex";
    EXPECT_EQ(Probe::devMode(*d).dmDuplex, 0) << "and is left as the driver set it";
}

// One member at a time, so that a mix-up between two of them shows: only the named setting follows.
TEST_F(Binding, EachDefaultMemberAloneMakesOnlyItsOwnSettingFollowTheNewPrinter)
{
    SimPrinter twin = officeLaser();
    twin.name = "Twin Laser";
    twin.defaults.dmPaperSize = 1;      // Letter
    twin.defaults.dmDefaultSource = 4;  // Manual feed
    twin.defaults.dmPrintQuality = 600;
    twin.defaults.dmDuplex = DMDUP_SIMPLEX;
    const struct {
        TUseWinDefs member;
        const char* name;
        const char *paper, *bin;
        int quality;
        TDuplexPrinting duplex;
    } cases[] = {
        {DefaultPaperSize, "DefaultPaperSize", "Letter", "Lower tray", 300, ShortEdge},
        {DefaultBin, "DefaultBin", "A5", "Manual feed", 300, ShortEdge},
        {DefaultPrintQuality, "DefaultPrintQuality", "A5", "Lower tray", 600, ShortEdge},
        {DefaultDuplex, "DefaultDuplex", "A5", "Lower tray", 300, Simplex},
    };
    for (const auto& c : cases) {
        install(SimFixture{VER_PLATFORM_WIN32_NT, "Office Laser", {officeLaser(), twin}});
        auto d = runtimeComponent();
        TPrinterSettings* s = d->PrinterSettings();
        s->SetPaperSize("A5");
        s->SetBinSource("Lower tray");
        s->SetPrintQuality(300);
        s->SetDuplex(ShortEdge);
        d->SetUseWinDefaults(c.member);
        d->SelectPrinter("Twin Laser");
        EXPECT_EQ(s->PaperSize(), c.paper) << c.name;
        EXPECT_EQ(s->BinSource(), c.bin) << c.name;
        EXPECT_EQ(s->PrintQuality(), c.quality) << c.name;
        EXPECT_EQ(s->Duplex(), c.duplex) << c.name;
    }
}

// A print system that fails halfway through a change of printer (its server went away, say), at each of the
// calls in turn: the error reaches the caller, never ends the program, and the component works on after.
TEST_F(Binding, APrintSystemFailingHalfwayThroughAChangeOfPrinterReportsItToTheCaller)
{
    struct Failing : SimulatedPrintSystem {
        using SimulatedPrintSystem::SimulatedPrintSystem;
        int failAt = 0;  // which of the next openPrinter calls fails
        bool openPrinter(const QString& device) override
        {
            if (failAt > 0 && --failAt == 0)
                throw EPrinter("the server went away");
            return SimulatedPrintSystem::openPrinter(device);
        }
    };
    for (int failAt = 1; failAt <= 6; ++failAt) {
        auto system = std::make_shared<Failing>(twoPrinters());
        setCurrentPrintSystem(system);
        SetPrinter(std::make_unique<TPrinter>(system));
        auto d = runtimeComponent();
        system->failAt = failAt;
        try {
            d->SelectPrinter("Label Jet");
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.message(), "the server went away");
        }
        system->failAt = 0;
        d->SelectPrinter("Label Jet");
        d->PrinterSettings()->SetCopies(3);
        EXPECT_EQ(Probe::devMode(*d).dmCopies, 3) << "failing at call " << failAt;
    }
}

TEST_F(Binding, HandingOverFindsTheEntryWithTheComponentsPort)
{
    SimFixture fixture = twoPrinters();
    fixture.platformId = 1;
    fixture.printers[1].ports = "USB001, USB002";
    install(fixture);
    auto d = runtimeComponent(nullptr, "Label Jet on USB002");
    EXPECT_EQ(Probe::port(*d), "USB002");
    Probe::handOver(*d);
    EXPECT_EQ(Printer()->printers().size(), 3) << "the entry with that port was found, nothing appended";
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet on USB002");

    install(twoPrinters());
    auto nt = runtimeComponent(nullptr, "Label Jet");
    Probe::handOver(*nt);
    EXPECT_EQ(Printer()->printers().size(), 2);
    EXPECT_EQ(nt->CurrentPrinter(), "Label Jet");
}

TEST_F(Binding, LockDevModeFailsQuietlyWithoutADeviceMode)
{
    SimFixture fixture = twoPrinters();
    fixture.printers[0].hasDevMode = false;
    install(fixture);
    TPrinterDefinition d;
    EXPECT_FALSE(Probe::lockDevMode(d));
    EXPECT_EQ(d.capabilities().papers().count(), 4) << "the capabilities are read without a device mode";
    Probe::updateControls(d);
    d.PrinterSettings()->SetPaperSize("A5");
    d.PrinterSettings()->SetCopies(4);
    EXPECT_EQ(d.PrinterSettings()->Copies(), 4) << "the setters still store their values";
    EXPECT_EQ(d.PrinterSettings()->PaperSize(), "A5") << "the stored name stands in for the device mode's";

    // A printer object holding a handle that names no block, or one too small for a device mode: a component
    // made then starts from the printer's defaults, never from what lies beyond the block.
    install(twoPrinters());
    for (const HGLOBAL bad : {HGLOBAL(987654), MovableMemory::allocate(2)}) {
        Printer()->setDevice("Office Laser", "", "", bad);
        TPrinterDefinition e;
        ASSERT_TRUE(Probe::lockDevMode(e));
        Probe::unlockDevMode(e);
        EXPECT_EQ(Probe::devMode(e).dmPaperSize, sim().defaultDevMode("Office Laser", "")->dmPaperSize);
    }
}

TEST_F(Binding, ChoosingAnotherPrinterInTheListDuringAJobIsRefused)
{
    QWidget form;
    auto d = runtimeComponent(&form);
    ASSERT_EQ(d->count(), 2);
    QString error;
    Application::setExceptionHandler([&](const std::exception& e) { error = QString::fromUtf8(e.what()); });
    Printer()->beginDoc();
    d->setCurrentIndex(1);
    emit d->activated(1);  // the user's choice
    EXPECT_EQ(error, "Printing in progress");
    EXPECT_EQ(Printer()->printerIndex(), 0);
    Printer()->endDoc();
    Application::setExceptionHandler(nullptr);

    d->setCurrentIndex(1);
    emit d->activated(1);  // once the job ended, the same choice is taken
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet");
}

TEST_F(Binding, WithoutADefaultPrinterTheFirstStandsInAndAPrinterChosenByNameGetsItsSettings)
{
    SimFixture fixture = twoPrinters();
    fixture.defaultPrinter.clear();
    install(fixture);
    QWidget form;
    TPrinterDefinition d(&form);
    d.Loaded();
    EXPECT_EQ(d.CurrentPrinter(), "Office Laser");
    EXPECT_EQ(d.currentText(), "Office Laser");
    d.SelectPrinter("Label Jet");
    d.PrinterSettings()->SetCopies(3);
    d.PrinterSettings()->SetPaperSize("A4");
    Printer()->beginDoc();
    Printer()->endDoc();
    ASSERT_EQ(sim().documents().size(), 1u);
    EXPECT_EQ(sim().documents()[0].printer, "Label Jet");
    EXPECT_EQ(sim().documents()[0].pages[0].devMode.dmCopies, 3) << "the chosen settings reach the job";
    EXPECT_EQ(sim().documents()[0].pages[0].devMode.dmPaperSize, 9);
    d.SetUseWinDefaults(DefaultPrinter);
    EXPECT_EQ(d.CurrentPrinter(), "Office Laser");
}

TEST_F(Binding, WithNoPrinterAtAllTheComponentComesUpEmptyAndExplicitChoicesStillRaise)
{
    install(SimFixture{VER_PLATFORM_WIN32_NT, QString(), {}});
    QWidget form;
    auto* papers = new QComboBox(&form);
    TPrinterDefinition d(&form);
    d.SetComboPaperSize(papers);
    EXPECT_NO_THROW(d.Loaded());
    EXPECT_FALSE(d.loading());
    EXPECT_FALSE(PrinterDefinitionProbe::updating(d));
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(papers->count(), 0);
    EXPECT_EQ(d.unavailableReason(), "No printer is installed");
    d.PrinterSettings()->SetCopies(2);
    EXPECT_EQ(d.PrinterSettings()->Copies(), 2) << "settings are kept as written";
    EXPECT_NO_THROW(d.SetUseWinDefaults(DefaultPaperSize | DefaultPrinter)) << "a setting, not a printer asked for";
    EXPECT_EQ(d.UseWinDefaults(), DefaultPaperSize | DefaultPrinter);
    EXPECT_THROW(d.CurrentPrinter(), EPrinter);
    EXPECT_THROW(d.SelectPrinter("Office Laser"), EPrinter);
}

}  // namespace
}  // namespace Vandeck
