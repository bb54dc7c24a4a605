/*
 * Tests saving, loading, listing and deleting printer profiles, each a section of vandeck/win.ini
 * under the profile's name. A test typically installs simulated printers, makes a component, names
 * a profile with SetProfile and then calls SaveProfile or LoadProfile, which work on the name set
 * last. Values come from the settings or are written into the file by hand, and results are read
 * from the settings, from the DEVMODE the probe hands out, or from the raw bytes of the file. The
 * last tests run the PROFILE_SAVER program as separate processes that save at the same time or are
 * killed while saving.
 */
#include "simfixtures.h"

#include "core/initext_p.h"
#include "core/profilestore_p.h"
#include "core/sysutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

namespace Vandeck {
namespace {

using Probe = PrinterDefinitionProbe;

// Gives the tests direct access to the profile file. Each helper opens the file or the store anew,
// so it also sees what other processes have just saved.
class Profiles : public ProfileTest {
protected:
    QString iniPath() const { return configPath() + "/vandeck/win.ini"; }
    // A file that is missing and one that cannot be opened both give empty bytes.
    QByteArray ini() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces the whole file without going through the store, which lets a test put back earlier
    // bytes exactly.
    void writeIni(const QByteArray& content) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Sets one key through the store and leaves the rest of the section alone. A failed ASSERT
    // here returns from this helper only; the calling test goes on, marked as failed.
    void write(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(ProfileStore().writeProfileString(section, key, value));
    }
};

TEST_F(Profiles, SavingWritesTheEightKeysInOrderThenTheKeysOfEveryLanguage)
{
    SimFixture fixture = twoPrinters();
    // With this platform number the printer is asked for by its name and port together, and that
    // whole text is what PrinterName holds.
    fixture.platformId = 1;
    install(fixture);
    auto d = runtimeComponent(nullptr, "Office Laser on LPT1:");
    TPrinterSettings* s = d->PrinterSettings();
    d->SetProfile("DemoPrinter1");
    s->SetPaperSize("A4");
    // Chosen only to be overruled: once DefaultBin is set below, the file must name Upper tray.
    s->SetBinSource("Lower tray");
    s->SetOrientation(Landscape);
    s->SetPrintQuality(-4);
    s->SetDuplex(LongEdge);
    s->SetCopies(2);
    d->SetUseWinDefaults(DefaultBin);  // the bin follows the printer's default: Upper tray
    d->SaveProfile();
    // The comparison covers every byte, so a new, missing or reordered key fails it. DefaultBin is
    // stored as WinDefault=2 and LongEdge as Duplex=1, while sizes are in millimetres.
    EXPECT_EQ(ini(), "[DemoPrinter1]\n"
                     "PrinterName=Office Laser on LPT1:\n"
                     "PaperSize=A4\n"
                     "BinSource=Upper tray\n"
                     "Orientation=LandScape\n"
                     "PrintQuality=-4\n"
                     "Duplex=1\n"
                     "Copies=2\n"
                     "WinDefault=2\n"
                     "PaperKey=\n"  // this printer's driver has no keywords
                     "BinKey=\n"
                     "PaperWidth=210\n"
                     "PaperLength=297\n"
                     "YResolution=0\n");
}

TEST_F(Profiles, LoadingRestoresEverySetting)
{
    SimFixture fixture = twoPrinters();
    // Both resolutions are 203 across, so only the second number tells them apart. The later part
    // of the test depends on this.
    fixture.printers[1].resolutions = {{203, 203}, {203, 406}};
    install(fixture);
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    d->SetProfile("Labels");
    d->SelectPrinter("Label Jet");
    s->SetPaperSize("Label 4x6");
    s->SetOrientation(Landscape);
    s->SetPrintQuality(203);
    s->SetDuplex(ShortEdge);
    s->SetCopies(5);
    d->SaveProfile();

    // Every setting saved above is moved to something else, the printer included, so that a key
    // the load skipped would show.
    d->SelectPrinter("Office Laser");
    s->SetPaperSize("A5");
    s->SetOrientation(Portrait);
    s->SetCopies(1);
    s->SetDuplex(Simplex);
    // Made after the last SelectPrinter, so it counts only the events of the load.
    QSignalSpy printer(d.get(), &TPrinterDefinition::OnPrinterChange);
    d->LoadProfile();
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet");
    EXPECT_EQ(s->PaperSize(), "Label 4x6");
    // The tray was never chosen here: it is Label Jet's own, which the save wrote down all the
    // same.
    EXPECT_EQ(s->BinSource(), "Automatic");
    EXPECT_EQ(s->Orientation(), Landscape);
    EXPECT_EQ(s->PrintQuality(), 203);
    EXPECT_EQ(s->Duplex(), ShortEdge);
    EXPECT_EQ(s->Copies(), 5);
    EXPECT_GE(printer.count(), 1) << "the closing refresh fired the events";
    // The settings could read right while the structure for the driver was stale, so the same
    // values are checked there too.
    const DEVMODE dm = Probe::devMode(*d);
    EXPECT_EQ(dm.dmPaperSize, 300);
    EXPECT_EQ(dm.dmCopies, 5);
    EXPECT_EQ(dm.dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);

    // Of two resolutions alike across, the one chosen comes back.
    d->SetProfile("Fine");
    // PrintQuality is 203 for either choice; the load can tell 406 from 203 down the page only by
    // the saved YResolution.
    d->SelectQuality("203 x 406 dpi");
    d->SaveProfile();
    d->SelectQuality("203 x 203 dpi");
    d->LoadProfile();
    EXPECT_EQ(s->GetQualityName(s->PrintQuality()), "203 x 406 dpi");
    EXPECT_EQ(Probe::devMode(*d).dmYResolution, 406);

    // Label Jet has one tray: the tray's round trip shows only on a printer with several, away from its default.
    d->SetProfile("Trays");
    d->SelectPrinter("Office Laser");
    s->SetBinSource("Lower tray");
    d->SaveProfile();
    s->SetBinSource("Upper tray");
    d->LoadProfile();
    EXPECT_EQ(s->BinSource(), "Lower tray");
    EXPECT_EQ(Probe::devMode(*d).dmDefaultSource, 2);
}

// The printer's names in another language: the same papers and trays, keyed alike, spelled otherwise.
SimPrinter inGerman(SimPrinter printer)
{
    // Only the names change. The keys and sizes stay, as these are what a load can still match by.
    for (SimPaper& p : printer.papers)
        p.name = p.name == "Letter" ? "US-Brief" : p.name == "User defined" ? "Benutzerdefiniert" : p.name + " (hoch)";
    for (SimBin& b : printer.bins)
        b.name = b.name == "Lower tray" ? "Unteres Fach" : b.name == "Upper tray" ? "Oberes Fach" : "Einzug";
    return printer;
}

TEST_F(Profiles, AProfileChoosesTheSamePaperAndTrayInAnotherLanguageAndOnAnotherPrinter)
{
    SimFixture fixture = twoPrinters();
    SimPrinter& laser = fixture.printers[0];
    // Handed out by position, so the order has to be that of the laser's papers in twoPrinters():
    // Letter, A4, A5, User defined. A fifth paper there would read past the end of this array.
    const char* paperKeys[] = {"na_letter_8.5x11in", "iso_a4_210x297mm", "iso_a5_148x210mm", "custom"};
    for (size_t i = 0; i < laser.papers.size(); ++i)
        laser.papers[i].key = paperKeys[i];
    laser.bins[0].key = "top";
    laser.bins[1].key = "bottom";
    laser.bins[2].key = "manual";
    install(fixture);
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    // Each row holds the names as saved and the names expected for the same paper and tray once
    // the printer speaks German.
    const struct {
        const char* profile;
        const char* paper;
        const char* bin;
        const char* german;
        const char* germanBin;
    } cases[] = {{"Letters", "Letter", "Lower tray", "US-Brief", "Unteres Fach"},
                 {"Flyers", "A5", "Manual feed", "A5 (hoch)", "Einzug"}};
    for (const auto& c : cases) {
        d->SetProfile(c.profile);
        s->SetPaperSize(c.paper);
        s->SetBinSource(c.bin);
        d->SaveProfile();
    }
    d->SetProfile("Custom");
    s->SetPaperSize("User defined");
    // A custom paper has no fixed size, so its width and length must come back from the profile.
    // They are set after the paper is chosen.
    s->SetPaperWidth(100);
    s->SetPaperLength(200.5);
    d->SaveProfile();

    // The program runs in German: the names in the file are no longer the printer's.
    fixture.printers[0] = inGerman(fixture.printers[0]);
    // The changed fixture is installed again and a new component made, so nothing remembered from
    // the English names can help the load.
    install(fixture);
    auto german = runtimeComponent();
    TPrinterSettings* g = german->PrinterSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        german->SetProfile(c.profile);
        german->LoadProfile();
        // The file still says PaperSize=A5 with its PaperKey. No German paper is called "A5", so
        // the key is what finds "A5 (hoch)".
        EXPECT_EQ(g->PaperSize(), c.german);
        EXPECT_EQ(g->BinSource(), c.germanBin);
    }
    german->SetProfile("Custom");
    german->LoadProfile();
    EXPECT_EQ(g->PaperSize(), "Benutzerdefiniert");
    EXPECT_EQ(g->PaperWidth(), 100);
    EXPECT_EQ(g->PaperLength(), 200.5);
    const DEVMODE dm = Probe::devMode(*german);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_USER);
    // DEVMODE counts in tenths of a millimetre: 100 mm becomes 1000 and 200.5 mm becomes 2005.
    EXPECT_EQ(dm.dmPaperWidth, 1000);
    EXPECT_EQ(dm.dmPaperLength, 2005);

    // Another printer keys nothing and calls its papers otherwise: the paper of the size is chosen.
    write("Letters", "PrinterName", "Label Jet");
    write("Flyers", "PrinterName", "Label Jet");
    // 2159 by 2794 tenths of a millimetre is 8.5 by 11 inches, the size stored in "Letters". The
    // paper has no key and another name, so the size is all that can match.
    fixture.printers[1].papers.push_back({1, "US Letter (8.5 x 11 in)", 2159, 2794});
    install(fixture);
    auto other = runtimeComponent();
    other->SetProfile("Letters");
    other->LoadProfile();
    EXPECT_EQ(other->PrinterSettings()->PaperSize(), "US Letter (8.5 x 11 in)");
    // A5 finds no match here by key, size or name. The load must still succeed and end on a paper
    // this printer has.
    other->SetProfile("Flyers");
    other->LoadProfile();
    EXPECT_EQ(other->PrinterSettings()->PaperSize(), "A4") << "no A5 there: the names decide, as before";
}

TEST_F(Profiles, LoadingRestoresThePaperAndTrayWhileTheComponentFollowedThePrintersOwn)
{
    auto d = runtimeComponent();
    d->SetProfile("Named");
    // Written by hand without PrinterName or PaperKey, so the printer stays as it is and the paper
    // is found by name.
    write("Named", "PaperSize", "A5");
    write("Named", "BinSource", "Lower tray");
    write("Named", "WinDefault", "0");
    // Both defaults are in force when the load starts. The profile's WinDefault of 0 has to lift
    // them, or the printer's own paper and tray would stand in place of A5 and Lower tray.
    d->SetUseWinDefaults(DefaultPaperSize | DefaultBin);
    d->LoadProfile();
    EXPECT_EQ(d->UseWinDefaults(), TUseWinDefaults());
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A5");
    EXPECT_EQ(d->PrinterSettings()->BinSource(), "Lower tray");
    const DEVMODE dm = Probe::devMode(*d);
    // The laser's numbers for A5 and Lower tray.
    EXPECT_EQ(dm.dmPaperSize, 11);
    EXPECT_EQ(dm.dmDefaultSource, 2);
}

// A profile that follows the printer's paper but not its tray, or the other way round: the one it follows is
// the printer's, the other is the profile's own.
TEST_F(Profiles, LoadingAProfileThatFollowsOnlyThePrintersPaperOrTrayRestoresTheOther)
{
    // Every row writes A5 and Lower tray and differs only in WinDefault. With 4 the paper is
    // followed, giving the printer's A4 while the tray stays the profile's; with 2 the tray is
    // followed, giving Upper tray while the paper stays A5.
    const struct {
        const char* winDefault;
        TUseWinDefaults follows;
        const char* paper;
        int16_t paperId;
        const char* bin;
        int16_t binId;
    } cases[] = {
        {"4", DefaultPaperSize, "A4", 9, "Lower tray", 2},
        {"2", DefaultBin, "A5", 11, "Upper tray", 1},
    };
    for (const auto& c : cases) {
        // A new component for each row, so that the row before leaves no setting behind.
        auto d = runtimeComponent();
        d->SetProfile("Half");
        write("Half", "PaperSize", "A5");
        write("Half", "BinSource", "Lower tray");
        write("Half", "WinDefault", c.winDefault);
        // Starting from both flags, the load has to clear one and keep the other, which neither
        // adding flags nor ignoring the key would achieve.
        d->SetUseWinDefaults(DefaultPaperSize | DefaultBin);
        d->LoadProfile();
        EXPECT_EQ(d->UseWinDefaults(), c.follows) << c.winDefault;
        EXPECT_EQ(d->PrinterSettings()->PaperSize(), c.paper) << c.winDefault;
        EXPECT_EQ(d->PrinterSettings()->BinSource(), c.bin) << c.winDefault;
        const DEVMODE dm = Probe::devMode(*d);
        EXPECT_EQ(dm.dmPaperSize, c.paperId) << c.winDefault;
        EXPECT_EQ(dm.dmDefaultSource, c.binId) << c.winDefault;
    }
}

TEST_F(Profiles, TheStoreListsItsProfilesInItsOrder)
{
    EXPECT_EQ(TPrinterDefinition::ProfileNames(), QStringList()) << "no file yet";
    auto d = runtimeComponent();
    // Not in alphabetical order, so a sorted list would fail. The leading space belongs to the
    // name and must survive.
    for (const char* name : {"Labels", "Drafts", " Spaced"}) {
        d->SetProfile(name);
        d->SaveProfile();
    }
    // The key goes into the existing [Drafts], so the list neither grows nor changes its spelling.
    write("drafts", "Copies", "2");  // the same section in another letter case
    EXPECT_EQ(TPrinterDefinition::ProfileNames(), QStringList({"Labels", "Drafts", " Spaced"}));
}

TEST_F(Profiles, DeletingAProfileLeavesTheOthersAndNamesItsPrinter)
{
    auto d = runtimeComponent();
    for (const char* name : {"Labels", "Drafts", "Letters"}) {
        d->SetProfile(name);
        d->SaveProfile();
    }
    // Names are looked up without regard to letter case, here and in the delete below.
    EXPECT_EQ(TPrinterDefinition::ProfilePrinter("LABELS"), d->CurrentPrinter());
    const QByteArray before = ini();
    // The result tells whether a section was removed. A profile that is absent, or a name that can
    // have no section, gives false and no exception.
    EXPECT_TRUE(TPrinterDefinition::DeleteProfile("drafts"));
    EXPECT_FALSE(TPrinterDefinition::DeleteProfile("Drafts")) << "gone already";
    EXPECT_FALSE(TPrinterDefinition::DeleteProfile(" ")) << "names no section";
    EXPECT_EQ(TPrinterDefinition::ProfileNames(), QStringList({"Labels", "Letters"}));
    // An absent profile has no printer, which is an empty string and not an error.
    EXPECT_EQ(TPrinterDefinition::ProfilePrinter("Drafts"), QString());
    const qsizetype drafts = before.indexOf("[Drafts]");
    // The expected file is the old one with the bytes from "[Drafts]" up to "[Letters]" cut out,
    // so any reformatting of the other sections would show.
    EXPECT_EQ(ini(), before.left(drafts) + before.mid(before.indexOf("[Letters]"))) << "every other byte kept";

    // Unlike an absent profile, a file that refuses the change must throw: returning false would
    // read as "there was nothing to delete".
    ASSERT_TRUE(QFile::setPermissions(iniPath(), QFile::ReadOwner));
    EXPECT_THROW(TPrinterDefinition::DeleteProfile("Labels"), Exception) << "a file that cannot be rewritten";
    EXPECT_EQ(TPrinterDefinition::ProfileNames(), QStringList({"Labels", "Letters"}));
}

TEST_F(Profiles, AProfileFileThatCannotBeReadIsReportedAndChangesNothing)
{
    auto d = runtimeComponent();
    d->PrinterSettings()->SetOrientation(Landscape);
    // Opening a folder as a file fails, which is a different case from a missing file, where a
    // profile simply has no keys.
    ASSERT_TRUE(QDir().mkpath(iniPath()));  // a folder where the file should be: it cannot be read
    d->SetProfile("Any");
    try {
        d->LoadProfile();
        ADD_FAILURE() << "an unreadable profile file loaded as an empty one";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith("The profile 'Any' was not loaded: cannot read "))
            << e.message().toStdString();
    }
    // Landscape is the telling value: a load that took the file for empty would have set Portrait,
    // since a missing Orientation key means that.
    EXPECT_EQ(d->PrinterSettings()->Orientation(), Landscape);
}

TEST_F(Profiles, SomeProfileNamesNameNoSection)
{
    auto d = runtimeComponent();
    // Empty, blank and starting with a tab: for these both saving and loading do nothing and throw
    // nothing.
    for (const QString& name : {QString(), QString(" "), QString("\tTabbed")}) {
        d->SetProfile(name);
        d->SaveProfile();
        QSignalSpy events(d.get(), &TPrinterDefinition::OnPaperChange);
        d->LoadProfile();
        EXPECT_EQ(events.count(), 0);
    }
    // The saves must not even have created the file.
    EXPECT_FALSE(QFile::exists(iniPath()));

    // A leading space is allowed when text follows, and is kept inside the brackets.
    d->SetProfile(" Demo");
    d->SaveProfile();
    EXPECT_TRUE(ini().startsWith("[ Demo]\n"));

    // Exactly 80 characters is still a full name; the limit includes it.
    d->SetProfile(QString(80, 'p'));
    d->SaveProfile();
    EXPECT_TRUE(ini().contains("\n[" + QByteArray(80, 'p') + "]\n"));
}

// A name is cut to 80 characters: a longer one would save over, or load, the profile of its first 80.
// A name that is not Unicode would be written as another.
TEST_F(Profiles, ANameCutTo80CharactersOrNotUnicodeIsRefused)
{
    auto d = runtimeComponent();
    d->SetProfile(QString(80, 'p'));
    // The file holds 2 copies and the component later 3. A save that slipped through would
    // therefore change the file, and a load would bring back 2; the checks after the loop look for
    // both.
    d->PrinterSettings()->SetCopies(2);
    d->SaveProfile();
    const QByteArray before = ini();
    // SetProfile cuts the name and does not throw. The refusal comes when the name is used, so the
    // component has to remember that it was cut.
    d->SetProfile(QString(80, 'p') + "-second");
    EXPECT_EQ(d->Profile(), QString(80, 'p'));
    d->PrinterSettings()->SetCopies(3);
    // Wrapped in std::function because two lambdas have different types and could not share one
    // initializer list.
    for (const auto& operation :
         {std::function<void()>([&] { d->SaveProfile(); }), std::function<void()>([&] { d->LoadProfile(); })}) {
        try {
            operation();
            ADD_FAILURE() << "a cut name was used";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), "A profile name holds at most 80 characters: '" + QString(80, 'p') +
                                       "...' is longer, and would name another profile");
        }
    }
    EXPECT_EQ(ini(), before);
    EXPECT_EQ(d->PrinterSettings()->Copies(), 3);

    // A name with bytes that are not UTF-8 (as a command line gives them) would be written as '?'.
    d->SetProfile(QString(QChar(0xDCFF)) + "z");
    EXPECT_THROW(d->SaveProfile(), Exception);
    EXPECT_THROW(d->LoadProfile(), Exception);
    EXPECT_THROW(TPrinterDefinition::DeleteProfile(QString(QChar(0xDCFF))), Exception);
    EXPECT_THROW(TPrinterDefinition::ProfilePrinter(QString(QChar(0xDCFF))), Exception);
    EXPECT_EQ(ini(), before);
}

TEST_F(Profiles, ReadingFollowsTheDefaultsAndTheOrientationRule)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    d->SetProfile("Hand");
    s->SetCopies(3);
    s->SetOrientation(Landscape);
    // The section holds this one key, so the load below meets every other key as missing.
    write("Hand", "Duplex", "2");
    d->LoadProfile();
    EXPECT_EQ(s->Orientation(), Portrait) << "a missing Orientation key means Portrait";
    EXPECT_EQ(s->Copies(), 3) << "other missing keys keep the current value";
    EXPECT_EQ(s->Duplex(), ShortEdge);

    const struct {
        const char* text;
        // The capital L at the start decides: "Lx" counts as landscape, while "landscape" and an
        // empty value give Portrait.
        TOrientation expected;
    } orientations[] = {{"LandScape", Landscape}, {"Lx", Landscape}, {"landscape", Portrait}, {"", Portrait}};
    for (const auto& o : orientations) {
        write("Hand", "Orientation", o.text);
        d->LoadProfile();
        EXPECT_EQ(s->Orientation(), o.expected) << o.text;
    }

    // 6 is 2 for DefaultBin plus 4 for DefaultPaperSize.
    write("Hand", "WinDefault", "6");
    d->LoadProfile();
    EXPECT_EQ(d->UseWinDefaults(), DefaultBin | DefaultPaperSize);
}

TEST_F(Profiles, ThePrinterChangesOnlyWhenTheNameDiffers)
{
    auto d = runtimeComponent();
    d->SetProfile("P");
    write("P", "PrinterName", "Office Laser");
    write("P", "Copies", "2");
    // The job stays open during the load. The equal printer name must be recognized before any
    // attempt to change printer.
    Printer()->beginDoc();
    d->LoadProfile();  // the same printer, during a job: no printer change is attempted
    EXPECT_EQ(Probe::changed(*d), true) << "the copies changed inside the job";
    Printer()->endDoc();

    // Choosing a printer asks for its capabilities, so a higher count shows that the load went
    // through SelectPrinter even though it ended on the same printer.
    const int before = sim().counters().capabilities;
    write("P", "PrinterName", "office laser");
    d->LoadProfile();
    EXPECT_GT(sim().counters().capabilities, before) << "another letter case goes through SelectPrinter";
    EXPECT_EQ(d->CurrentPrinter(), "Office Laser");
}

// A profile that cannot be loaded whole is refused before anything changes: the printer, the setting and
// the events stay as they were, wherever the bad key stands in the section.
TEST_F(Profiles, ABadNumberRefusesTheProfileAndChangesNothing)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    d->SetProfile("Bad");
    // A section that is good as a whole and differs from the component's present state in printer
    // and orientation, so any part applied too early is seen.
    write("Bad", "PrinterName", "Label Jet");
    write("Bad", "Orientation", "LandScape");
    write("Bad", "Duplex", "1");
    write("Bad", "Copies", "1");
    write("Bad", "WinDefault", "16");
    // The key named is spoiled while the others stay good. 32 is the first bit past the five
    // flags, whose largest is 16. Duplex 256 would pass as 0 if it were cut to a byte before the
    // check.
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"Copies", "many", "'many' is not a valid integer value"},
        {"Copies", "", "'' is not a valid integer value"},
        {"PrintQuality", "high", "'high' is not a valid integer value"},
        {"Duplex", "3", "'3' is not a valid Duplex value"},
        {"Duplex", "256", "'256' is not a valid Duplex value"},
        {"Duplex", "-1", "'-1' is not a valid Duplex value"},
        {"WinDefault", "32", "'32' is not a valid WinDefault value"},
        {"WinDefault", "-1", "'-1' is not a valid WinDefault value"},
        {"PaperLength", "long", "'long' is not a valid PaperLength value"},
    };
    const TDuplexPrinting duplex = s->Duplex();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Kept so that the good section can be put back after each row; otherwise the first bad
        // value would go on refusing all later rows.
        const QByteArray before = ini();
        write("Bad", c.key, c.value);
        QSignalSpy events(d.get(), &TPrinterDefinition::OnPrinterChange);
        // Only EConvertError is caught, so an exception of another kind fails the test.
        try {
            d->LoadProfile();
            ADD_FAILURE() << "loaded";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(d->CurrentPrinter(), "Office Laser");
        EXPECT_EQ(s->Orientation(), Portrait);
        EXPECT_EQ(s->Duplex(), duplex);
        EXPECT_EQ(d->UseWinDefaults(), TUseWinDefaults());
        EXPECT_EQ(events.count(), 0);
        writeIni(before);
    }
    // Shows that the refusals came from the one bad value each time and not from the rest of the
    // section.
    d->LoadProfile();
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet") << "the same section with good numbers loads";
    EXPECT_EQ(s->Orientation(), Landscape);
}

// The set has five members: other bits are refused where they are written, so no profile holds them.
TEST_F(Profiles, BitsBeyondTheSetAndValuesBeyondTheEnumerationsAreRefusedAndNeverSaved)
{
    auto d = runtimeComponent();
    TPrinterSettings* s = d->PrinterSettings();
    d->SetProfile("Bits");
    // 0x20 is one unknown bit alone, 0xFF mixes it with known ones and -1 sets them all. A known
    // bit must not carry the others in, so the set stays empty.
    for (const int bits : {0x20, 0xFF, -1}) {
        EXPECT_THROW(d->SetUseWinDefaults(TUseWinDefaults::fromInt(bits)), EConvertError) << bits;
        EXPECT_EQ(d->UseWinDefaults(), TUseWinDefaults());
    }
    const TDuplexPrinting duplex = s->Duplex();
    // A cast can put any of these numbers into the enumeration type, so the setters have to check
    // the value themselves.
    for (const int value : {3, 99, -5}) {
        EXPECT_THROW(s->SetOrientation(TOrientation(value)), EConvertError) << value;
        EXPECT_THROW(s->SetDuplex(TDuplexPrinting(value)), EConvertError) << value;
    }
    EXPECT_EQ(s->Orientation(), Portrait);
    EXPECT_EQ(s->Duplex(), duplex);
    // Saving after the refusals shows that the file holds the last good values.
    d->SaveProfile();
    EXPECT_TRUE(ini().contains("WinDefault=0\n"));
    EXPECT_TRUE(ini().contains("Orientation=Portrait\n"));
}

TEST_F(Profiles, AProfileWhosePrinterIsNotInstalledIsRefusedAndChangesNothing)
{
    auto d = runtimeComponent();
    // Not the printer a new component starts with, so falling back to that one would be noticed.
    d->SelectPrinter("Label Jet");
    write("Retired", "PrinterName", "Old Plotter");
    write("Retired", "Copies", "4");
    d->SetProfile("Retired");
    try {
        d->LoadProfile();
        ADD_FAILURE() << "loaded";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), "The profile Retired is for the printer Old Plotter, which is not installed");
    }
    EXPECT_EQ(d->CurrentPrinter(), "Label Jet");
    // The profile says 4, so 1 shows that its other keys were not applied either.
    EXPECT_EQ(d->PrinterSettings()->Copies(), 1);
}

TEST_F(Profiles, TextsHoldAtMostAHundredCharacters)
{
    // The two accented letters are the 99th and 100th characters. Each takes two bytes in UTF-8,
    // so a limit counted in bytes would cut the name sooner than one counted in characters.
    const QString longName = QString(98, 'x') + QString::fromUtf8("ñé") + QString(50, 'y');  // 150 characters
    const QString cutName = longName.left(100);
    SimFixture fixture = twoPrinters();
    // Two printers that differ only after the 100th character, so a cut name is a valid name, but
    // of the other printer.
    fixture.printers[0].name = cutName;
    fixture.printers[1].name = longName;
    fixture.defaultPrinter = longName;
    install(fixture);
    auto d = runtimeComponent(nullptr, longName);
    d->SetProfile("Long");
    d->SaveProfile();
    EXPECT_EQ(ProfileStore().getProfileString("Long", "PrinterName", ""), cutName) << "written as 100 characters";

    write("Long", "PrinterName", longName);
    d->LoadProfile();
    EXPECT_EQ(d->CurrentPrinter(), cutName) << "read back as its first 100 characters, which name the other printer";

    d->SelectPrinter(longName);
    write("NoPrinter", "Copies", "2");
    d->SetProfile("NoPrinter");
    d->LoadProfile();
    EXPECT_EQ(d->CurrentPrinter(), longName) << "a profile without the key keeps the current printer";
}

TEST_F(Profiles, AFailedSaveIsReportedAfterTheOtherKeys)
{
    auto d = runtimeComponent();
    d->SetProfile("Demo");
    SimFixture& fixture = sim().fixture();
    // Written as it is, this name would end its line early and begin a section [Evil] in the file.
    fixture.printers[0].bins[0].name = "Tray\n[Evil]";
    // Going to the other printer and back makes the component read the laser's trays again, with
    // the new name.
    d->SelectPrinter("Label Jet");
    d->SelectPrinter("Office Laser");
    d->PrinterSettings()->SetBinSource("Tray");
    try {
        d->SaveProfile();
        ADD_FAILURE() << "the refused key went unreported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "The profile 'Demo' was not saved completely: BinSource (refused to write a line "
                               "break or zero character)");
    }
    const QByteArray file = ini();
    EXPECT_FALSE(file.contains("[Evil]"));
    // WinDefault comes after BinSource in the file, so its presence shows that the save went on
    // past the refused key.
    EXPECT_TRUE(file.contains("WinDefault=0")) << "the keys after it were written";
}

TEST_F(Profiles, ConcurrentSavesKeepEveryKey)
{
    const int rounds = 100;
    std::vector<std::unique_ptr<QProcess>> savers;
    // Two profiles in one file. A saver that rewrote the file from an older reading would drop the
    // other's section or put back its earlier copies.
    for (const QString& profile : {QString("DemoPrinter1"), QString("DemoPrinter2")}) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->start(QStringLiteral(PROFILE_SAVER), {profile, QString::number(rounds), "together"});
    }
    // Both save at the same time: neither starts before both are set up.
    for (const auto& process : savers) {
        // Output may arrive in pieces, so this waits until a whole line is there. A saver that
        // ends early fails the wait and its error output is shown.
        while (!process->canReadLine())
            ASSERT_TRUE(process->waitForReadyRead(60000)) << process->readAllStandardError().toStdString();
        ASSERT_EQ(process->readLine(), "ready\n");
    }
    for (const auto& process : savers) {
        process->write("go\n");
        EXPECT_TRUE(process->waitForBytesWritten(60000));
    }
    for (const auto& process : savers) {
        EXPECT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const IniText file(ini());
    for (const QByteArray& section : {QByteArray("DemoPrinter1"), QByteArray("DemoPrinter2")}) {
        for (const char* key :
             {"PrinterName", "PaperSize", "BinSource", "Orientation", "PrintQuality", "Duplex", "Copies", "WinDefault"})
            EXPECT_TRUE(file.value(section, key)) << section.toStdString() << " lost " << key;
        // Round i saves i copies, so the last one must have left 100; a smaller number would mean
        // that an older section was put back.
        EXPECT_EQ(file.value(section, "Copies"), QByteArray::number(rounds));
    }
    EXPECT_EQ(ini().count('['), 2) << "each section once";
}

// Ten programs save one profile at once, half of them a portrait and half a landscape setting, while this
// one deletes it now and then and reads it all the time: every reading finds the profile whole and one
// program's, and no save or delete fails for waiting on the others.
TEST_F(Profiles, ManyProgramsSavingAndDeletingOneProfileNeverMixItNorFail)
{
    const int programs = 10;
    const int rounds = 20;
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < programs; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        // Odd programs save landscape. The word "portrait" only fills the place: the saver looks
        // for "landscape" and nothing else.
        savers.back()->start(QStringLiteral(PROFILE_SAVER),
                             {"Shared", QString::number(rounds), "together", i % 2 ? "landscape" : "portrait"});
    }
    for (const auto& process : savers) {
        while (!process->canReadLine())
            ASSERT_TRUE(process->waitForReadyRead(60000)) << process->readAllStandardError().toStdString();
        ASSERT_EQ(process->readLine(), "ready\n");
    }
    for (const auto& process : savers)
        process->write("go\n");
    const char* const keys[] = {"PrinterName", "PaperSize",   "BinSource",  "Orientation", "PrintQuality",
                                "Duplex",      "Copies",      "WinDefault", "PaperKey",    "BinKey",
                                "PaperWidth",  "PaperLength", "YResolution"};
    int samples = 0, partial = 0, mixed = 0, deleted = 0, failedDeletes = 0;
    // waitForFinished(0) lets QProcess notice an exit although no event loop runs here. It also
    // returns false for a process that has already ended, hence the look at the state.
    const auto running = [&] {
        return std::any_of(savers.begin(), savers.end(), [](const auto& process) {
            return !process->waitForFinished(0) && process->state() != QProcess::NotRunning;
        });
    };
    while (running()) {
        const IniText file(ini());
        // No Copies key means that the profile is deleted at this moment. That is allowed, so it
        // counts neither as a reading nor as partial.
        if (file.value("Shared", "Copies")) {
            ++samples;
            if (!std::all_of(std::begin(keys), std::end(keys),
                             [&](const char* key) { return file.value("Shared", key); })) {
                ++partial;
            } else {
                const bool landscape = file.value("Shared", "Orientation") == "LandScape";
                // Landscape saves hold 10001 to 10020 copies and Duplex=1, portrait ones 1 to 20
                // copies and no long edge. If the three keys disagree, two programs' saves were
                // mixed.
                if (landscape != (file.value("Shared", "Copies")->toInt() > 10000) ||
                    landscape != (file.value("Shared", "Duplex") == "1"))
                    ++mixed;
            }
            // Every tenth reading deletes, which leaves the profile present most of the time for
            // the readings. A delete that finds it gone already adds 0 and is no failure.
            if (samples % 10 == 0) {
                try {
                    deleted += TPrinterDefinition::DeleteProfile("Shared");
                } catch (const Exception& e) {
                    ++failedDeletes;
                    std::cout << e.message().toStdString() << "\n";
                }
            }
        }
        QThread::msleep(1);
    }
    int failedPrograms = 0;
    for (const auto& process : savers) {
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        if (process->exitCode() != 0) {
            ++failedPrograms;
            std::cout << process->readAllStandardError().toStdString();
        }
    }
    std::cout << "[ figures  ] " << programs << " programs x " << rounds << " saves: " << samples << " readings, "
              << partial << " partial, " << mixed << " mixed; " << deleted << " deletes, " << failedDeletes
              << " failed; " << failedPrograms << " programs with a failed save\n";
    // Without any readings, the zeros expected below would prove nothing.
    EXPECT_GT(samples, 0);
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failedDeletes, 0);
    EXPECT_EQ(failedPrograms, 0);
}

TEST_F(Profiles, SavesKilledAtAnyMomentLeaveAWholeFileNoLeftoversAndNoLock)
{
    // Without "together" the saver starts saving at once. The process is returned still running,
    // for the caller to finish or kill.
    const auto save = [](int rounds) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(PROFILE_SAVER), {QStringLiteral("DemoPrinter1"), QString::number(rounds)});
        EXPECT_TRUE(process->waitForStarted());
        return process;
    };
    const auto finish = [](QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    };
    finish(*save(1));  // every later version of the file holds every key
    const QDir folder = QFileInfo(iniPath()).dir();
    // The fixed seed repeats the same series of delays in every run, though where each kill lands
    // still depends on the machine.
    std::mt19937 random(20261215);
    int killsMidWrite = 0;
    for (int kill = 0; kill < 200; ++kill) {
        // Far more rounds than fit into the delay, so the saver cannot end by itself before it is
        // killed.
        const auto process = save(1000000);
        // Waits 20 to 119 ms.
        QThread::msleep(20 + random() % 100);  // the saver starts, then saves as fast as it can
        ::kill(pid_t(process->processId()), SIGKILL);
        // The process must be gone before the file is read, so that nothing is still being
        // written.
        process->waitForFinished();
        const IniText file(ini());
        // ASSERT and not EXPECT: after one broken file the remaining kills would tell nothing new,
        // and the message already shows the file.
        for (const char* key : {"PrinterName", "PaperSize", "BinSource", "Copies", "WinDefault"})
            ASSERT_TRUE(file.value("DemoPrinter1", key)) << "kill " << kill << " lost " << key << ":\n"
                                                         << ini().toStdString();
        ASSERT_GT(file.value("DemoPrinter1", "Copies")->toInt(), 0);
        // A file win.ini.new-* left in the folder shows that a saver died before its rename. How
        // often that happens is a matter of timing, so it is printed and not checked.
        if (!folder.entryList({"win.ini.new-*"}, QDir::Files).isEmpty())
            ++killsMidWrite;
    }
    // The next save finds no lock held and clears what the killed ones left.
    finish(*save(1));
    // The lock file itself stays in the folder. What matters is that nobody holds it, which the
    // save just finished has shown.
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"win.ini", "win.ini.lock"}));
    std::cout << "[ figures  ] 200 kills, " << killsMidWrite
              << " of them between a new version's creation and its rename\n";
}

}  // namespace
}  // namespace Vandeck
