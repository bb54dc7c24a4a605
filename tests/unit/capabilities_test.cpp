/*
 * Checks how a printer's bins, papers and resolutions are read into lists of limited size, and how
 * names and values in the settings are matched against them. Tests that need other printers
 * install a changed fixture before they create the component that reads it. Probe gives the device
 * mode behind the settings, so that the names shown can be compared with the fields a print uses.
 */
#include "simfixtures.h"

#include <QWidget>

namespace Vandeck {
namespace {

using Capabilities = SimTest;
using Probe = PrinterDefinitionProbe;

QList<int> ids(const WordRefList& list)
{
    QList<int> result;
    for (int i = 0; i < list.count(); ++i)
        result << list.ref(i).Id;
    return result;
}

TEST_F(Capabilities, ListsBinsPapersAndQualitiesInDriverOrder)
{
    TPrinterDefinition d;
    EXPECT_EQ(d.capabilities().bins().names(), QStringList({"Upper tray", "Lower tray", "Manual feed"}));
    EXPECT_EQ(ids(d.capabilities().bins()), QList<int>({1, 2, 4}));
    EXPECT_EQ(d.capabilities().papers().names(), QStringList({"Letter", "A4", "A5", "User defined"}));
    // The numbers are the id, the width and the length in tenths of a millimetre: A4 is 210 x 297
    // mm.
    EXPECT_EQ(d.capabilities().papers().ref(1), (TWordRef{9, 2100, 2970}));
    const WordRefList& q = d.capabilities().qualities();
    // The presets come first, with ids from -1 down to -4, followed by the driver's resolutions,
    // whose id is their horizontal value.
    EXPECT_EQ(q.names(), QStringList({"Draft", "Low", "Medium", "High", "300 x 300 dpi", "600 x 600 dpi"}));
    EXPECT_EQ(ids(q), QList<int>({-1, -2, -3, -4, 300, 600}));
    EXPECT_EQ(q.ref(0), (TWordRef{-1, -1, 0}));
    EXPECT_EQ(q.ref(5), (TWordRef{600, 600, 600}));
}

TEST_F(Capabilities, NamesEachResolutionByItselfAndChoosesNonSquareOnes)
{
    SimFixture fixture = twoPrinters();
    fixture.printers[0].resolutions = {{1200, 1200}, {1200, 600}, {2400, 600}};
    install(fixture);
    TPrinterDefinition d;
    const WordRefList& q = d.capabilities().qualities();
    // Four presets and three resolutions make 7, so the resolutions start at index 4.
    ASSERT_EQ(q.count(), 7);
    EXPECT_EQ(q.name(4), "1200 x 1200 dpi");
    EXPECT_EQ(q.name(5), "1200 x 600 dpi") << "a resolution shares its horizontal value with another";
    EXPECT_EQ(q.name(6), "2400 x 600 dpi") << "beyond 1200 dpi";
    EXPECT_EQ(q.ref(6).Id, 2400);

    // The non-square one is chosen, in force and shown, not its square neighbour.
    TPrinterSettings* s = d.PrinterSettings();
    // The value 1200 fits two entries, so it cannot tell them apart alone. Choosing by name must
    // also set dmYResolution: 600 here, 1200 for the square one.
    d.SelectQuality("1200 x 600 dpi");
    EXPECT_EQ(s->PrintQuality(), 1200);
    EXPECT_EQ(Probe::devMode(d).dmYResolution, 600);
    EXPECT_EQ(s->GetQualityName(s->PrintQuality()), "1200 x 600 dpi");
    d.SelectQuality("1200 x 1200 dpi");
    EXPECT_EQ(Probe::devMode(d).dmYResolution, 1200);
    // A program's value alone is the first resolution with it; a preset holds no resolution.
    d.SelectQuality("1200 x 600 dpi");
    // Set while 1200 x 600 is in force: the earlier vertical value must not linger, and the first
    // entry with 1200 is taken.
    s->SetPrintQuality(1200);
    EXPECT_EQ(s->GetQualityName(1200), "1200 x 1200 dpi");
    s->SetPrintQuality(-4);
    EXPECT_EQ(Probe::devMode(d).dmYResolution, 0);

    install(twoPrinters());
    TPrinterDefinition e;
    const TPrinterSettings* t = e.PrinterSettings();
    // A positive value without an entry takes the nearest: 1200 gives 600 x 600 and 1 gives 300 x
    // 300, while 450, equally far from both, gives the first. Zero and negative values must match
    // exactly, so -3 is Medium and -5 has no name.
    const struct {
        int value;
        const char* name;
    } cases[] = {{450, "300 x 300 dpi"},
                 {1200, "600 x 600 dpi"},
                 {1, "300 x 300 dpi"},
                 {0, ""},
                 {-5, ""},
                 {-3, "Medium"},
                 {-2, "Low"}};
    for (const auto& c : cases)
        EXPECT_EQ(t->GetQualityName(c.value), c.name) << c.value;
}

TEST_F(Capabilities, SelectsAQualityByName)
{
    auto d = runtimeComponent();
    d->SelectQuality("600 x 600 dpi");
    EXPECT_EQ(d->PrinterSettings()->PrintQuality(), 600);
    d->SelectQuality("High");
    EXPECT_EQ(d->PrinterSettings()->PrintQuality(), -4);
    // Letter case does not matter, so "draft" finds Draft.
    d->SelectQuality("draft");
    EXPECT_EQ(d->PrinterSettings()->PrintQuality(), -1);
}

TEST_F(Capabilities, NamesFillTheirSlotsWholeAndAreCutOnCharacterBoundaries)
{
    SimFixture fixture = twoPrinters();
    const QString paper64(64, 'P');
    const QString bin24(24, 'B');
    const QString umlauts = QString(23, 'x') + QString::fromUtf8("ü");  // 25 bytes
    fixture.printers[0].bins = {{1, bin24}, {2, bin24 + "overflow"}, {3, umlauts}};
    fixture.printers[0].papers = {{9, paper64, 2100, 2970}, {1, paper64 + "Z", 2159, 2794}};
    install(fixture);
    TPrinterDefinition d;
    // A bin name has 24 bytes and a paper name 64, with none set aside for a terminator. The cut
    // at 24 would split the two-byte ü, so the whole character goes and 23 x remain.
    EXPECT_EQ(d.capabilities().bins().names(), QStringList({bin24, bin24, QString(23, 'x')}));
    EXPECT_EQ(d.capabilities().papers().names(), QStringList({paper64, paper64}));
}

TEST_F(Capabilities, TablesNeverHoldMoreThanTheirCapacity)
{
    SimFixture fixture = twoPrinters();
    SimPrinter& p = fixture.printers[0];
    p.bins.clear();
    p.papers.clear();
    p.resolutions.clear();
    // Each list is made longer than its table: 40 bins for 26 places, 150 papers for 101 and 40
    // resolutions for 26.
    for (int i = 0; i < 40; ++i)
        p.bins.push_back({uint16_t(100 + i), QString("Bin %1").arg(i)});
    for (int i = 0; i < 150; ++i)
        p.papers.push_back({uint16_t(300 + i), QString("Paper %1").arg(i), 1000 + i, 2000 + i});
    for (int i = 0; i < 40; ++i)
        p.resolutions.push_back({100 + i, 100 + i});
    install(fixture);
    TPrinterDefinition d;
    EXPECT_EQ(d.capabilities().bins().count(), 26);
    EXPECT_EQ(d.capabilities().papers().count(), 101);
    // The last place holds Paper 100, with id 300 + 100, width 1000 + 100 and length 2000 + 100,
    // so the papers before it were neither skipped nor reordered.
    EXPECT_EQ(d.capabilities().papers().ref(100), (TWordRef{400, 1100, 2100}));
    EXPECT_EQ(d.capabilities().resolutionCount(), 26);
    EXPECT_EQ(d.capabilities().qualities().count(), 4 + 26);
}

TEST_F(Capabilities, FailedOrEmptyQueriesLeaveTheirListsEmpty)
{
    SimFixture fixture = twoPrinters();
    // Two different cases: the bin query succeeds with no entries, while the queries for paper
    // sizes and resolutions fail.
    fixture.printers[0].bins.clear();
    fixture.printers[0].failingQueries[size_t(DeviceCapability::PaperSize)] = true;
    fixture.printers[0].failingQueries[size_t(DeviceCapability::EnumResolutions)] = true;
    install(fixture);
    TPrinterDefinition d;
    EXPECT_EQ(d.capabilities().bins().count(), 0);
    EXPECT_EQ(d.capabilities().papers().count(), 0) << "papers without sizes are not listed";
    // A failed query leaves -1 and not 0, so code that loops or adds with this count must allow
    // for it. The quality list then holds the presets alone.
    EXPECT_EQ(d.capabilities().resolutionCount(), -1);
    EXPECT_EQ(d.capabilities().qualities().names(), QStringList({"Draft", "Low", "Medium", "High"}));
    EXPECT_EQ(d.PrinterSettings()->GetQualityName(300), "");

    // The earlier failures are cleared first, so that only the query for bin ids fails while a bin
    // exists.
    fixture.printers[0].failingQueries = {};
    fixture.printers[0].failingQueries[size_t(DeviceCapability::Bins)] = true;
    fixture.printers[0].bins = {{1, "Upper tray"}};
    install(fixture);
    TPrinterDefinition e;
    EXPECT_EQ(e.capabilities().bins().count(), 0) << "a bin whose id the driver did not give is not listed";
}

// A roll printer that lists 146 roll sizes before its standard sheets and its custom size, 38 own trays before its
// standard ones, and 30 resolutions; its defaults are among the last of each.
SimPrinter rollPrinter()
{
    SimPrinter p;
    p.name = "Roll Printer";
    // The ids run from 257 to 402, which leaves 403 free for the default paper below.
    for (int i = 0; i < 146; ++i)
        p.papers.push_back({uint16_t(257 + i), QStringLiteral("Roll %1").arg(i), 500 + i, 1000});
    p.papers.push_back({9, "A4", 2100, 2970});
    p.papers.push_back({1, "Letter", 2159, 2794});
    p.papers.push_back({8, "A3", 2970, 4200});
    p.papers.push_back({uint16_t(403), "Roll default", 900, 1200});
    p.papers.push_back({256, "User defined", 0, 0});
    for (int i = 0; i < 38; ++i)
        p.bins.push_back({uint16_t(256 + i), QStringLiteral("Roll %1").arg(i)});
    p.bins.push_back({1, "Upper tray"});
    p.bins.push_back({uint16_t(300), "Roll feed"});
    // Steps of 40 from 40 to 1200. The 26th is 1040, so a table filled simply from the start would
    // miss the default of 1200.
    for (int i = 1; i <= 30; ++i)
        p.resolutions.push_back({i * 40, i * 40});
    p.defaults.dmPaperSize = fieldOfId(403);
    p.defaults.dmDefaultSource = fieldOfId(300);
    p.defaults.dmPrintQuality = 1200;
    p.defaults.dmCopies = 1;
    p.defaults.dmOrientation = DMORIENT_PORTRAIT;
    return p;
}

TEST_F(Capabilities, APrinterWithMoreThanTheTablesHoldKeepsItsDefaultAndTheStandardEntries)
{
    install(SimFixture{VER_PLATFORM_WIN32_NT, "Roll Printer", {rollPrinter()}});
    QWidget form;
    TPrinterDefinition d(&form);
    d.Loaded();
    // References, not copies, so the checks after SetUseWinDefaults below see the tables as they
    // were read again.
    const WordRefList& papers = d.capabilities().papers();
    const WordRefList& bins = d.capabilities().bins();
    EXPECT_EQ(papers.count(), 101);
    EXPECT_EQ(bins.count(), 26);
    EXPECT_EQ(d.capabilities().resolutionCount(), 26);
    // Five entries must be kept out of 101 places, which leaves 96 for the roll sizes; the kept
    // ones therefore start at index 96.
    EXPECT_EQ(papers.names().mid(96), QStringList({"A4", "Letter", "A3", "Roll default", "User defined"}))
        << "the default, the standard sizes and the custom one, in the printer's order";
    EXPECT_EQ(papers.name(0), "Roll 0") << "then the long tail, from its start";
    for (const char* name : {"Upper tray", "Roll feed", "Roll 0"})
        EXPECT_TRUE(bins.names().contains(name)) << name;
    EXPECT_TRUE(d.capabilities().qualities().names().contains("1200 x 1200 dpi")) << "the default resolution";

    // A fresh component keeps the printer's defaults.
    EXPECT_EQ(d.PrinterSettings()->PaperSize(), "Roll default");
    EXPECT_EQ(d.PrinterSettings()->BinSource(), "Roll feed");

    // A setting that names an entry beyond the tables (a profile from another machine) still gets exactly it.
    d.PrinterSettings()->SetPaperSize("Roll 120");
    // Tray 30 and the 29th resolution, 1160, lie past the 26 places of their tables, as paper 120
    // lies past 101.
    d.PrinterSettings()->SetBinSource("Roll 30");
    d.PrinterSettings()->SetPrintQuality(1160);
    const DEVMODE dm = Probe::devMode(d);
    // The expected ids follow from how the printer was built: 377 for the paper and 286 for the
    // tray.
    EXPECT_EQ(idOfField(dm.dmPaperSize), 257 + 120);
    EXPECT_EQ(idOfField(dm.dmDefaultSource), 256 + 30);
    EXPECT_EQ(dm.dmPrintQuality, 1160);
    EXPECT_EQ(d.PrinterSettings()->PaperSize(), "Roll 120");
    EXPECT_EQ(d.PrinterSettings()->BinSource(), "Roll 30");
    EXPECT_EQ(d.PrinterSettings()->GetQualityName(1160), "1160 x 1160 dpi") << "its own name, not the nearest";

    // Reading the tables again with those in force keeps the printer's defaults listed as well.
    d.SetUseWinDefaults({});
    EXPECT_TRUE(papers.names().contains("Roll default"));
    EXPECT_TRUE(papers.names().contains("Roll 120"));
    EXPECT_TRUE(bins.names().contains("Roll feed"));
    EXPECT_TRUE(d.capabilities().qualities().names().contains("1200 x 1200 dpi"));

    // A near spelling is matched against the entries beyond the tables too.
    d.PrinterSettings()->SetPaperSize("Roll 130 (old)");
    // Roll 1 and Roll 13 also begin this name, but the closest match has to win.
    EXPECT_EQ(d.PrinterSettings()->PaperSize(), "Roll 130");
}

TEST_F(Capabilities, AResolutionBeyondTheTableOutlastsTheReselectionOfItsPrinter)
{
    install(SimFixture{VER_PLATFORM_WIN32_NT, "Roll Printer", {rollPrinter()}});
    auto d = runtimeComponent(nullptr, "Roll Printer");
    d->PrinterSettings()->SetPrintQuality(1160);
    d->SetUseWinDefaults(DefaultBin);  // rebuilds the device mode and selects the quality again by its name
    // The default, 1200, is listed and only 40 away, so a search limited to the table would change
    // the value.
    EXPECT_EQ(d->PrinterSettings()->PrintQuality(), 1160) << "not the nearest resolution in the table";
    EXPECT_EQ(Probe::devMode(*d).dmPrintQuality, 1160);
}

}  // namespace
}  // namespace Vandeck
