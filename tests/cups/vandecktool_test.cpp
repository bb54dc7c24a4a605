// The vandeck tool against the print lab, run as a user runs it.
#include "printlab.h"

#include "component/printerdefinition.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vandeck {
namespace {

// Filled by position in vandeck(), so the order of the members matters there. An output that is no
// JSON object leaves json empty, and lookups in it then give empty strings and zeros instead of
// failing. This is why the tests check exitCode before they read json.
struct ToolRun {
    int exitCode = -1;
    QJsonObject json;  // the listing, where it printed one
    QString error;     // what it printed on its error output
};

// Starts the program the build names in VANDECK_TOOL, waits up to 30 s and gathers all it printed.
// The given environment replaces the inherited one entirely, so a caller copies an existing
// environment and changes that.
ToolRun vandeck(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(VANDECK_TOOL), arguments);
    // An EXPECT, since the fatal ASSERT macros return without a value and so work only in
    // functions returning void. A run that takes too long fails the test here, but the caller
    // still gets a ToolRun.
    EXPECT_TRUE(tool.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {tool.exitCode(), QJsonDocument::fromJson(tool.readAllStandardOutput()).object(),
            QString::fromUtf8(tool.readAllStandardError())};
}

using VandeckTool = CupsTest;

TEST_F(VandeckTool, ListsThePrintersAndAPrintersTablesAsTheComponentDoes)
{
    const ToolRun printers = vandeck({"printers", "--json"});
    ASSERT_EQ(printers.exitCode, 0) << printers.error.toStdString();
    QStringList defaults, names;
    for (const QJsonValue& printer : printers.json["printers"].toArray()) {
        names << printer["name"].toString();
        if (printer["default"].toBool())
            defaults << printer["name"].toString();
    }
    // Compared as a list, so exactly one printer may be marked as the default: a second one, or
    // none, fails this as surely as the wrong one.
    EXPECT_EQ(defaults, QStringList({"Vandeck_Laser"}));
    // List equality covers the order too: the tool has to name the printers in the sequence in
    // which the component does.
    EXPECT_EQ(names, Printer()->printers());

    // The name is given in lower case on purpose. The answer is checked below for Vandeck_Laser,
    // so the lookup has to ignore case and report the printer's own spelling.
    const ToolRun laser = vandeck({"show", "vandeck_laser", "--json"});
    ASSERT_EQ(laser.exitCode, 0) << laser.error.toStdString();
    // The same from a shell with no display and no Qt platform named.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // Only these three are taken out of a copy, so the rest of the environment, such as PATH and
    // HOME, is the same in both runs and a difference in the listing can come only from the
    // missing display settings.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(name);
    const ToolRun headless = vandeck({"show", "vandeck_laser", "--json"}, bare);
    EXPECT_EQ(headless.exitCode, 0) << headless.error.toStdString();
    EXPECT_EQ(headless.json, laser.json);
    EXPECT_EQ(laser.json["printer"].toString(), "Vandeck_Laser");
    const QJsonArray papers = laser.json["papers"].toArray();
    const auto a4 = std::find_if(papers.begin(), papers.end(), [](const QJsonValue& p) { return p["name"] == "A4"; });
    // Fatal, because the next lines dereference the iterator, which must not be done with end().
    ASSERT_NE(a4, papers.end());
    EXPECT_EQ(a4->toObject()["width_mm"].toDouble(), 210);
    EXPECT_EQ(a4->toObject()["length_mm"].toDouble(), 297);
    EXPECT_TRUE(laser.json["sources"].toArray().contains("Alternate"));
    EXPECT_TRUE(laser.json["qualities"].toArray().contains("Draft"));
    EXPECT_EQ(laser.json["defaults"]["paper"].toString(), "A4") << "the queue's default";
}

// A user of the tool: a profile file and an lpoptions file of their own (the lab's instances copied in), so
// that what the tool saves and exports is seen by the tool, the component and lp alike.
class ToolUser : public CupsTest {
protected:
    // The variables are set twice: with qputenv for the component, which runs in this process, and
    // in m_environment for the programs the tests start. The old values have to be read before
    // either is replaced, as the lab's lpoptions file is found through the old HOME and TearDown
    // puts both back.
    void SetUp() override
    {
        CupsTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedHome = qgetenv("HOME");
        QDir().mkpath(m_home.path() + "/.cups");
        // Needs the .cups folder made just above, as QFile::copy creates no folders. Where the
        // lab's home has no lpoptions file nothing is copied, and the user starts without one.
        QFile::copy(QString::fromLocal8Bit(m_savedHome) + "/.cups/lpoptions", lpoptionsFile());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // m_environment was copied from the process when the fixture was constructed, before the
        // qputenv calls, so it would still hold the old folders without these two inserts.
        m_environment.insert("XDG_CONFIG_HOME", m_config.path());
        m_environment.insert("HOME", m_home.path());
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that CupsTest::TearDown sees the variables
        // as they were when its SetUp had finished. The temporary folders go later still, with the
        // fixture's members.
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        qputenv("HOME", m_savedHome);
        CupsTest::TearDown();
    }
    ToolRun tool(const QStringList& arguments) const { return vandeck(arguments, m_environment); }
    const QProcessEnvironment& environment() const { return m_environment; }
    QString lpoptionsFile() const { return m_home.path() + "/.cups/lpoptions"; }
    QString configFolder() const { return m_config.path(); }
    // A PDF of two pages, for printing.
    QString twoPages() const
    {
        const QString path = m_home.path() + "/two-pages.pdf";
        // The painter is declared after the writer and so is destroyed first, which ends the
        // document while its writer still exists. By the time the caller has the path the file is
        // complete. A second call in the same test writes the same path again.
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(QPoint(200, 200), "One");
        writer.newPage();
        painter.drawText(QPoint(200, 200), "Two");
        return path;
    }
    // Runs a CUPS command as this user; its standard output.
    QString cupsCommand(const QString& program, const QStringList& arguments) const
    {
        QProcess command;
        command.setProcessEnvironment(m_environment);
        command.start(program, arguments);
        EXPECT_TRUE(command.waitForFinished(10000));
        // A failing command marks the test as failed but does not stop it, and the caller then
        // goes on with whatever the command wrote to its standard output.
        EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
        return QString::fromUtf8(command.readAllStandardOutput());
    }

private:
    // QTemporaryDir deletes its folder when the fixture is destroyed. Each test has a fixture of
    // its own, so no profile or lpoptions line passes through these folders from one test to the
    // next.
    QTemporaryDir m_config;
    QTemporaryDir m_home;
    QByteArray m_savedConfig;
    QByteArray m_savedHome;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// The settings of a profile as the component reads them back.
QJsonObject loadedByTheComponent(const QString& profile)
{
    currentPrintSystem()->invalidate();  // the instances the tool has saved since
    // Comes after the invalidation, so that the new Printer is not built on what the print system
    // remembered from before the tool ran.
    RecreatePrinter();
    QWidget form;
    // Declared after the form that is its parent, so it is destroyed first. In the other order the
    // form would try to delete an object on the stack.
    TPrinterDefinition d(&form);
    d.Loaded();
    // Names the profile only; the settings are read by LoadProfile. The tests keep to this order
    // throughout: Loaded, then the profile's name, then loading or saving.
    d.SetProfile(profile);
    d.LoadProfile();
    const TPrinterSettings* s = d.PrinterSettings();
    // The settings become plain JSON values so that two profiles can be compared with a single ==.
    // "follows" is a set of bits, one for each setting left to the printer's default: 0 where none
    // is, and DefaultPrintQuality | DefaultDuplex after those two were given to --default.
    return QJsonObject{{"printer", d.CurrentPrinter()}, {"paper", s->PaperSize()},
                       {"source", s->BinSource()},      {"orientation", s->Orientation() == Landscape},
                       {"copies", int(s->Copies())},    {"quality", s->GetQualityName(s->PrintQuality())},
                       {"duplex", int(s->Duplex())},    {"follows", int(d.UseWinDefaults().toInt())}};
}

TEST_F(ToolUser, AProfileSavedByTheToolLoadsInTheComponentAsSavedAndTheReverse)
{
    const ToolRun saved =
        tool({"save", "Letters", "--printer", "vandeck_laser", "--paper", "a5", "--tray", "Alternate", "--quality",
              "Draft", "--copies", "2", "--orientation", "landscape", "--duplex", "long-edge", "--json"});
    ASSERT_EQ(saved.exitCode, 0) << saved.error.toStdString();
    EXPECT_EQ(saved.json["paper"].toString(), "A5") << "as the printer spells it";
    // The whole object is compared, so a setting that changes unasked is caught as well. "follows"
    // is 0 because the command left none of these settings to the printer's default.
    EXPECT_EQ(loadedByTheComponent("Letters"), (QJsonObject{{"printer", "Vandeck_Laser"},
                                                            {"paper", "A5"},
                                                            {"source", "Alternate"},
                                                            {"orientation", true},
                                                            {"copies", 2},
                                                            {"quality", "Draft"},
                                                            {"duplex", int(LongEdge)},
                                                            {"follows", 0}}));

    // A second save changes what it names and keeps the rest.
    ASSERT_EQ(tool({"save", "letters", "--copies", "3", "--default", "quality,duplex"}).exitCode, 0);
    // The edit was addressed to "letters" and is read back from "Letters": names of profiles are
    // matched without regard to case.
    const QJsonObject edited = loadedByTheComponent("Letters");
    EXPECT_EQ(edited["copies"].toInt(), 3);
    EXPECT_EQ(edited["paper"].toString(), "A5");
    // --default turns quality and duplex into settings that follow the printer, and it takes
    // nothing else with it: the paper given by the first save sets no bit here.
    EXPECT_EQ(edited["follows"].toInt(), int(DefaultPrintQuality | DefaultDuplex));
    // One entry in its first spelling shows that the save under "letters" changed the existing
    // profile and did not add another beside it.
    EXPECT_EQ(tool({"profiles", "--json"}).json["profiles"].toArray(), QJsonArray({"Letters"}));

    {  // and the reverse: the component saves, the tool reads
        QWidget form;
        TPrinterDefinition d(&form);
        d.Loaded();
        // The printer is chosen before the copies are set, so that the 4 is put into the settings
        // of Vandeck_Photo, the printer the profile is then saved with.
        d.SelectPrinter("Vandeck_Photo");
        d.PrinterSettings()->SetCopies(4);
        d.SetProfile("Photos");
        d.SaveProfile();
    }
    const ToolRun photos = tool({"profile", "Photos", "--json"});
    ASSERT_EQ(photos.exitCode, 0) << photos.error.toStdString();
    EXPECT_EQ(photos.json["printer"].toString(), "Vandeck_Photo");
    EXPECT_EQ(photos.json["profile_printer"].toString(), "Vandeck_Photo");
    EXPECT_EQ(photos.json["copies"].toInt(), 4);
    const QJsonObject photosLoaded = loadedByTheComponent("Photos");
    // This test never set a paper or a source for Photos, so there is no fixed value to expect.
    // The tool has to agree with what the component reads from the same profile.
    EXPECT_EQ(photos.json["paper"].toString(), photosLoaded["paper"].toString());
    EXPECT_EQ(photos.json["source"].toString(), photosLoaded["source"].toString());

    ASSERT_EQ(tool({"delete", "LETTERS"}).exitCode, 0);
    EXPECT_EQ(tool({"profiles", "--json"}).json["profiles"].toArray(), QJsonArray({"Photos"}));
}

TEST_F(ToolUser, AProfileChoosesTheSamePaperInEveryLanguageAndKeepsACustomSize)
{
    // Returns a changed copy of the user's environment, so the profile folder stays the same while
    // the language varies. LC_ALL is set along with LANG because it overrides LANG and the single
    // LC_ variables, and the machine may have it set already.
    const auto in = [&](const char* language) {
        QProcessEnvironment environment = this->environment();
        environment.insert("LANG", language);
        environment.insert("LC_ALL", language);
        return environment;
    };
    // US Legal as the printer names it in a language.
    const auto legal = [&](const QProcessEnvironment& language) {
        // The paper is found by its size, since its name is what differs between languages: 8.5 by
        // 14 inches is 215.9 by 355.6 mm. No match gives an empty string, which the assertion on
        // the English name catches.
        const ToolRun shown = vandeck({"show", "Vandeck_Laser", "--json"}, language);
        for (const auto entry : shown.json["papers"].toArray()) {
            const QJsonObject paper = entry.toObject();
            if (paper["width_mm"].toDouble() == 215.9 && paper["length_mm"].toDouble() == 355.6)
                return paper["name"].toString();
        }
        return QString();
    };
    const QString english = legal(in("en_US.UTF-8"));
    const QString german = legal(in("de_DE.UTF-8"));
    ASSERT_FALSE(english.isEmpty());
    // Without two different names the cases below would pass even if the profile merely repeated
    // the saved text.
    ASSERT_NE(german, english) << "the lab's printer names Legal otherwise in German";
    // Both directions are tried. In the first case the paper is saved under its English name and
    // has to come back under the German one; the second case is the reverse.
    const struct {
        const char* saved;
        const char* loaded;
        QString savedAs;
        QString loadedAs;
    } cases[] = {{"en_US.UTF-8", "de_DE.UTF-8", english, german}, {"de_DE.UTF-8", "en_US.UTF-8", german, english}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ASSERT_EQ(vandeck({"save", "Legal", "--printer", "Vandeck_Laser", "--paper", c.savedAs, "--tray", "Alternate"},
                          in(c.saved))
                      .exitCode,
                  0);
        const ToolRun loaded = vandeck({"profile", "Legal", "--json"}, in(c.loaded));
        EXPECT_EQ(loaded.json["paper"].toString(), c.loadedAs);
        EXPECT_EQ(loaded.json["source"].toString(), "Alternate");
        // The next case saves under the same name, and a save to an existing profile keeps what it
        // does not mention. Deleting the profile makes each case start from nothing.
        ASSERT_EQ(tool({"delete", "Legal"}).exitCode, 0);
    }

    // A custom size: kept by the profile, and printed as kept.
    {
        QWidget form;
        TPrinterDefinition d(&form);
        d.Loaded();
        d.SelectPrinter("Vandeck_Laser");
        d.PrinterSettings()->SetPaperSize("Custom size");
        // Width and length are in millimetres, as the page sizes checked at the end of the test
        // confirm.
        d.PrinterSettings()->SetPaperWidth(100);
        d.PrinterSettings()->SetPaperLength(200);
        d.SetProfile("Cards");
        d.SaveProfile();
    }
    QWidget form;
    TPrinterDefinition d(&form);
    d.Loaded();
    // A different printer is chosen first, so that the job can reach vandeck-laser only if
    // LoadProfile switches to the printer kept in the profile.
    d.SelectPrinter("Vandeck_Photo");
    d.SetProfile("Cards");
    d.LoadProfile();
    EXPECT_EQ(d.PrinterSettings()->PaperWidth(), 100);
    EXPECT_EQ(d.PrinterSettings()->PaperLength(), 200);
    // The jobs known before printing. waitForJob uses them to tell the new job from those that
    // earlier tests left on the queue, so the list has to be taken before anything is sent.
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    Printer()->beginDoc();
    Printer()->canvas().textOut(10, 10, "Card");
    Printer()->endDoc();
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);
    const QStringList pages = PrintLab::pageSizes(job.pdf);
    ASSERT_EQ(pages.size(), 1);
    // Page sizes come as text, width and height in points with an x between them. 100 mm is 100 /
    // 25.4 * 72 = 283.5 points and 200 mm is 566.9, so a tolerance of 1 allows for rounding either
    // way.
    EXPECT_NEAR(pages[0].section(u'x', 0, 0).toInt(), 283, 1) << "100 mm";
    EXPECT_NEAR(pages[0].section(u'x', 1, 1).toInt(), 567, 1) << "200 mm";
}

TEST_F(ToolUser, PrintsFilesWithAProfilesSettings)
{
    ASSERT_EQ(tool({"save", "Letters", "--printer", "Vandeck_Laser", "--paper", "A5", "--tray", "Alternate",
                    "--quality", "Draft", "--copies", "2", "--duplex", "long-edge"})
                  .exitCode,
              0);
    const QString pdf = twoPages();
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    const ToolRun printed = tool({"print", "--profile", "Letters", pdf, "--json"});
    ASSERT_EQ(printed.exitCode, 0) << printed.error.toStdString();
    EXPECT_GT(printed.json["jobs"][0]["job"].toInt(), 0);
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);
    expectA5AlternateTwoSidedTwoDraftCopies(job);
    EXPECT_EQ(job.ipp.value("IPP_JOB_NAME"), "two-pages.pdf");
    // Still two pages although two copies were ordered: the copies travel as an attribute of the
    // job and are not repeated in the document.
    EXPECT_EQ(PrintLab::pageSizes(job.pdf).size(), 2);

    // The PPD queue gets the profile's tray and paper as its own options.
    ASSERT_EQ(tool({"save", "Forms", "--printer", "Vandeck_Lexmark", "--paper", "A5", "--tray", "Tray 2"}).exitCode, 0);
    // Set back by a second to leave a margin for output that appears right after the command. It
    // has to be taken before the tool runs, because ppdQueueOutput is asked for output by this
    // time.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    const QString text = QFileInfo(pdf).path() + "/note.txt";
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("A note in plain text.\n");
    // Closing writes out what QFile still buffers. The tool is another process and would otherwise
    // find the file empty.
    note.close();
    const ToolRun forms = tool({"print", "--profile", "Forms", text});
    ASSERT_EQ(forms.exitCode, 0) << forms.error.toStdString();
    const QByteArray ps = PrintLab::ppdQueueOutput("lexmark", start);
    // The profile says "Tray 2", the name shown to people, while the PostScript must carry the
    // PPD's own keyword for it, Tray2.
    EXPECT_TRUE(ps.contains("*InputSlot Tray2")) << ps.left(4000).toStdString();
    EXPECT_TRUE(ps.contains("*PageSize A5") || ps.contains("*PageRegion A5"));

    // A dry run names the options and prints nothing.
    const QStringList quiet = PrintLab::jobIds("vandeck-laser");
    const ToolRun dry = tool({"print", "--profile", "Letters", "--dry-run", pdf, "--json"});
    ASSERT_EQ(dry.exitCode, 0) << dry.error.toStdString();
    EXPECT_EQ(dry.json["options"]["copies"].toString(), "2");
    EXPECT_EQ(dry.json["options"]["sides"].toString(), "two-sided-long-edge");
    EXPECT_EQ(dry.json["files"][0]["format"].toString(), "application/pdf");
    // A job that should not exist cannot be waited for, so a wrongly sent one gets half a second
    // to show up before the lists are compared.
    QThread::msleep(500);
    EXPECT_EQ(PrintLab::jobIds("vandeck-laser"), quiet);
}

TEST_F(ToolUser, AnExportedProfilePrintsThroughLpAsThroughTheTool)
{
    // The lab's line of an instance (lpoptions run as root writes the server's file), whichever test ran before.
    int status = -1;
    PrintLab::run("lpoptions", {"-p", "Vandeck_Photo/glossy", "-o", "ColorModel=RGB"}, &status);
    ASSERT_EQ(status, 0);
    QFile lpoptions(lpoptionsFile());
    // Appended, so that the lines copied from the lab in SetUp stay in front of the user's own.
    ASSERT_TRUE(lpoptions.open(QIODevice::Append));
    lpoptions.write("# the user's own\nDest Vandeck_Photo/glossy print-color-mode=color\n");
    lpoptions.close();
    ASSERT_TRUE(lpoptions.open(QIODevice::ReadOnly));
    // The exact bytes before the export, kept to be compared with the start of the file
    // afterwards.
    const QByteArray others = lpoptions.readAll();
    lpoptions.close();
    ASSERT_EQ(tool({"save", "Letters", "--printer", "Vandeck_Laser", "--paper", "A5", "--tray", "Alternate",
                    "--quality", "Draft", "--copies", "2", "--orientation", "landscape", "--duplex", "long-edge"})
                  .exitCode,
              0);
    // A program showing the printers when the profile is exported.
    QWidget form;
    // Made with new and left to its parent: the form deletes it at the end of the test, so it goes
    // on watching through all the steps that follow.
    auto* watching = new TPrinterDefinition(&form);
    watching->Loaded();
    QTest::qWait(3 * CupsWatcher::pollIntervalMs);  // the watcher watches the lpoptions files
    const ToolRun exported = tool({"export", "Letters", "--json"});
    ASSERT_EQ(exported.exitCode, 0) << exported.error.toStdString();
    // qWaitFor runs the event loop while it waits, without which the notification could not reach
    // the widget. findText gives -1 until the instance is in the list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watching->findText("Vandeck_Laser/Letters") >= 0; }, 3000))
        << "the program lists the instance after the configuration notification";
    EXPECT_EQ(exported.json["instance"].toString(), "Vandeck_Laser/Letters");
    ASSERT_TRUE(lpoptions.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lpoptions.readAll().startsWith(others)) << "the other lines are kept byte for byte";
    lpoptions.close();

    const QString shown = cupsCommand("lpoptions", {"-p", "Vandeck_Laser/Letters"});
    // The values are IPP's numbers: print-quality 3 is draft and orientation-requested 4 is
    // landscape.
    for (const char* option : {"copies=2", "sides=two-sided-long-edge", "print-quality=3", "orientation-requested=4"})
        EXPECT_TRUE(shown.contains(QLatin1String(option))) << shown.toStdString();

    const QString pdf = twoPages();
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    ASSERT_EQ(tool({"print", "--profile", "Letters", pdf}).exitCode, 0);
    const CapturedJob byTool = PrintLab::waitForJob("vandeck-laser", before);
    cupsCommand("lp", {"-d", "Vandeck_Laser/Letters", pdf});
    // The tool's own job is added to the known ones. The list in "before" is older than both jobs,
    // so without the addition the wait could end at once with the tool's job, which would then be
    // compared with itself.
    const CapturedJob byLp =
        PrintLab::waitForJob("vandeck-laser", before + QStringList(byTool.ipp.value("IPP_JOB_ID")));
    for (const char* attribute :
         {"IPP_MEDIA_COL", "IPP_SIDES", "IPP_COPIES", "IPP_PRINT_QUALITY", "IPP_ORIENTATION_REQUESTED"})
        EXPECT_EQ(byLp.ipp.value(attribute), byTool.ipp.value(attribute)) << attribute;
    // The comparisons above would also hold if both jobs lacked an attribute, so one value is
    // checked for itself.
    EXPECT_TRUE(byLp.ipp.value("IPP_MEDIA_COL").contains("media-source=alternate"));

    // The component lists the instance; imported, it is the profile it came from.
    currentPrintSystem()->invalidate();
    RecreatePrinter();
    EXPECT_TRUE(Printer()->printers().contains("Vandeck_Laser/Letters"));
    const ToolRun imported = tool({"import", "Vandeck_Laser/Letters", "Imported", "--json"});
    ASSERT_EQ(imported.exitCode, 0) << imported.error.toStdString();
    EXPECT_EQ(loadedByTheComponent("Imported"), loadedByTheComponent("Letters"));
    const ToolRun glossy = tool({"import", "Vandeck_Photo/glossy", "--json"});
    ASSERT_EQ(glossy.exitCode, 0) << glossy.error.toStdString();
    // The lab's line of the instance and the user's, added up as CUPS does.
    EXPECT_EQ(glossy.json["not_carried"].toArray(), QJsonArray({"ColorModel=RGB", "print-color-mode=color"}));
    const ToolRun again = tool({"import", "Vandeck_Photo/glossy", "letters"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.error.contains("A profile called Letters exists already")) << again.error.toStdString();

    // An option the user gave the instance with lpoptions outlives the next export; the profile's own are
    // replaced.
    cupsCommand("lpoptions", {"-p", "Vandeck_Laser/Letters", "-o", "number-up=2", "-o", "copies=9"});
    ASSERT_EQ(tool({"export", "Letters"}).exitCode, 0);
    const QString reexported = cupsCommand("lpoptions", {"-p", "Vandeck_Laser/Letters"});
    EXPECT_TRUE(reexported.contains("number-up=2")) << reexported.toStdString();
    EXPECT_TRUE(reexported.contains("copies=2")) << reexported.toStdString();

    // Options of the instance on lines of their own (a hand edit, another program), which CUPS adds up,
    // outlive each export as well.
    const int rounds = 20;
    int lost = 0;
    // Round n checks all the options of rounds 1 to n and number-up, so one that vanishes is
    // counted again in each later round. Over 20 rounds that makes 210 + 20 = 230 checks.
    for (int round = 1; round <= rounds; ++round) {
        ASSERT_TRUE(lpoptions.open(QIODevice::Append));
        // Both places of %1 take the number, giving job-round-7=7 in round 7. The = right after
        // the number keeps the search for job-round-1=1 from matching job-round-11=11.
        lpoptions.write(QStringLiteral("Dest Vandeck_Laser/Letters job-round-%1=%1\n").arg(round).toUtf8());
        lpoptions.close();
        ASSERT_EQ(tool({"export", "Letters"}).exitCode, 0);
        const QString options = cupsCommand("lpoptions", {"-p", "Vandeck_Laser/Letters"});
        for (int earlier = 1; earlier <= round; ++earlier)
            lost += !options.contains(QStringLiteral("job-round-%1=%1").arg(earlier));
        lost += !options.contains("number-up=2");
    }
    std::cout << "[ figures  ] " << rounds << " exports after an option added on a line of its own: " << lost
              << " options lost\n";
    EXPECT_EQ(lost, 0);
}

TEST_F(ToolUser, SaysWhatWentWrongWithAnExitCodeInBoundedTime)
{
    ASSERT_EQ(tool({"save", "Letters", "--printer", "Vandeck_Laser"}).exitCode, 0);
    // A profile whose printer has since gone.
    QFile ini(configFolder() + "/vandeck/win.ini");
    // The save above has to come first: it creates the folder and the file, and opening for
    // appending would not create a missing folder.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Gone]\nPrinterName=Vandeck_Retired\nPaperSize=A4\n");
    ini.close();
    const QString pdf = twoPages();
    const QString folder = QFileInfo(pdf).path();
    QFile data(folder + "/data.bin");
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one. The 7 counts the bytes 7f, E, L, F, 02, 01 and 01.
    data.write(QByteArray("\x7f"
                          "ELF\x02\x01\x01",
                          7) +
               QByteArray(4000, '\0'));
    data.close();
    QFile picture(folder + "/drawing.svg");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>\n");
    picture.close();
    // The unnamed QFile is destroyed at the end of the statement, which leaves a file of no bytes
    // behind.
    QFile(folder + "/empty.txt").open(QIODevice::WriteOnly);
    // Read after the Gone section was added and before any of the cases runs. The lambda leaves
    // the file open, hence the close that follows it.
    const QByteArray iniBefore = [&] {
        ini.open(QIODevice::ReadOnly);
        return ini.readAll();
    }();
    ini.close();
    const QStringList jobsBefore = PrintLab::jobIds("vandeck-laser");

    QProcessEnvironment down = environment();
    down.insert("CUPS_SERVER", "127.0.0.1:1");  // nothing listens there
    // In these cases exit code 2 goes with an unknown command or option, a missing argument or a
    // value the option does not take, and 1 with a request that cannot be carried out. "says" need
    // only be part of the error output. The case with data.bin also names a good PDF, which must
    // not be printed either.
    const struct {
        QStringList arguments;
        bool serverDown;
        int exitCode;
        QString says;
    } cases[] = {
        {{"show", "Vandeck_Nowhere"}, false, 1, "No printer is called Vandeck_Nowhere"},
        {{"profile", "Nobody's"}, false, 1, "No profile is called Nobody's"},
        {{"print", "--profile", "Nobody's", pdf}, false, 1, "No profile is called Nobody's"},
        {{"print", "--profile", "Gone", pdf},
         false,
         1,
         "The profile Gone is for the printer Vandeck_Retired, which is not installed (give another with --printer)"},
        {{"save", "Gone", "--copies", "3"}, false, 1, "is for the printer Vandeck_Retired, which is not installed"},
        {{"print", "--profile", "Letters", pdf, folder + "/data.bin"},
         false,
         1,
         "data.bin is a file of the type executable (application/x-executable), which Vandeck_Laser cannot print; "
         "nothing was sent"},
        {{"print", "--profile", "Letters", folder + "/drawing.svg"}, false, 1, "drawing.svg is a file of the type"},
        {{"print", "--profile", "Letters", "/nowhere/file.pdf"},
         false,
         1,
         "Cannot print /nowhere/file.pdf: there is no such file"},
        {{"print", "--profile", "Letters", "--dry-run", folder},
         false,
         1,
         "Cannot print " + folder + ": it is a folder"},
        {{"print", "--profile", "Letters", folder + "/empty.txt"}, false, 1, "empty.txt: it is empty"},
        {{"print", "--profile", "Letters", pdf}, true, 1, "Cannot reach the print server 127.0.0.1:1"},
        {{"printers"}, true, 1, "Cannot reach the print server 127.0.0.1:1"},
        {{"save", "Letters", "--paper", "Papyrus"}, false, 1, "Vandeck_Laser has no paper called Papyrus (A5, A4"},
        {{"export", "Letters", "--as", "two words"}, false, 1, "without blanks or slashes"},
        {{"export", "Letters", "--as", "Let#ters"}, false, 1, "cannot be written to the lpoptions file"},
        {{"import", "Vandeck_Laser"}, false, 1, "Vandeck_Laser is a printer, not an instance of one"},
        {{"delete", "Nobody's"}, false, 1, "No profile is called Nobody's"},
        {{"save", "Letters", "--copies", "many"}, false, 2, "--copies takes a number from 1 to 9999, not many"},
        {{"save", "Letters", "--orientation", "sideways"}, false, 2, "--orientation takes one of"},
        {{"save", "Letters", "--paper", "A4", "--default", "paper"}, false, 2, "contradict each other"},
        {{"profiles", "--paper", "A4"}, false, 2, "profiles takes no --paper"},
        {{"profiles", "--frobnicate"}, false, 2, "frobnicate"},
        {{"print", "--profile"}, false, 2, "profile"},
        {{"bogus"}, false, 2, "there is no command bogus"},
        {{"print"}, false, 2, "give one command"},
        {{"show"}, false, 2, "give one command"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const ToolRun run = vandeck(c.arguments, c.serverDown ? down : environment());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.error.contains(c.says)) << run.error.toStdString();
        // Tighter than the 30 s that vandeck() waits, so a command that does end, but only after a
        // long wait for the server, fails here.
        EXPECT_LT(clock.elapsed(), 15000) << "in bounded time";
    }
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Some of the cases are saves and deletes that fail, among them a save to Gone and three to
    // Letters. Comparing the bytes shows that none of them left a partial change.
    EXPECT_EQ(ini.readAll(), iniBefore) << "no failed command changed the profile file";
    QThread::msleep(500);
    EXPECT_EQ(PrintLab::jobIds("vandeck-laser"), jobsBefore) << "nothing printed: the good file waits for the bad";
}

// A file is named by the bytes of its name, as lp takes it: a name that is not UTF-8 prints that file, never
// another whose name reads alike. What is no file is said at once; a file of the kernel's that claims no size
// prints what it holds, as with lp.
TEST_F(ToolUser, PrintsTheFileItsNamesBytesNameAndSaysWhatANonFileIs)
{
    ASSERT_EQ(tool({"save", "Letters", "--printer", "Vandeck_Laser"}).exitCode, 0);
    const QByteArray folder = QFile::encodeName(QFileInfo(twoPages()).path());
    // Uses the system calls so that the bytes of the name reach the file system unconverted. A
    // failed ASSERT leaves only this lambda, not the test that calls it.
    const auto plant = [](const QByteArray& path, const QByteArray& content) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
        ::close(fd);
    };
    const auto pdfSaying = [](const QString& text) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        // The unnamed painter is destroyed at the end of this statement, which finishes the PDF
        // before the buffer is read in the next.
        QPainter(&writer).drawText(QPoint(200, 200), text);
        return pdf.data();
    };
    plant(folder + "/bad\xff\xfename.pdf", pdfSaying("named by its bytes"));
    // U+FFFD is what a decoder puts in place of a byte that is not valid UTF-8. If the tool
    // decoded the first name with such a loss it would arrive at this file, whose text is
    // different.
    plant(folder + "/bad\xef\xbf\xbd\xef\xbf\xbdname.pdf", pdfSaying("another name"));  // U+FFFD twice
    // The name becomes the format of the shell's printf, which turns \377 and \376 into the bytes
    // ff and fe, so it must hold no % and no single quote. Because of exec the tool takes the
    // shell's place, and the exit code checked is its own.
    const auto printed = [&](const QString& name) {
        const QStringList before = PrintLab::jobIds("vandeck-laser");
        QProcess shell;
        QProcessEnvironment withTool = environment();
        // The tool's path is handed over in a variable, so it needs no quoting of its own inside
        // the script.
        withTool.insert("TOOL", QStringLiteral(VANDECK_TOOL));
        shell.setProcessEnvironment(withTool);
        shell.setWorkingDirectory(QFile::decodeName(folder));
        // The shell gives the tool the name's bytes as they are.
        shell.start("/bin/sh", {"-c", "exec \"$TOOL\" print --profile Letters \"$(printf '" + name + "')\""});
        EXPECT_TRUE(shell.waitForFinished(30000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        return PrintLab::waitForJob("vandeck-laser", before).pdf;
    };
    const QString text = PrintLab::run("pdftotext", {printed("bad\\377\\376name.pdf"), "-"});
    EXPECT_TRUE(text.contains("named by its bytes")) << text.toStdString();
    // The kernel gives this file a size of 0 although reading it yields text. It must not be
    // refused as empty, the way empty.txt is in the test before; ink on the first page shows that
    // the text was printed.
    EXPECT_FALSE(PrintLab::ink(printed("/proc/version"), 1).isEmpty()) << "what the file holds is printed";

    const QString pipe = QFile::decodeName(folder) + "/pipe";
    // Nothing ever opens the pipe for writing, so a plain open for reading would block for good.
    // The time limit below shows that the tool finds out what it is without getting stuck on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    const ToolRun run = tool({"print", "--profile", "Letters", pipe});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.error.contains("Cannot print " + pipe + ": it is a pipe, not a file")) << run.error.toStdString();
    EXPECT_LT(clock.elapsed(), 15000) << "in bounded time";
}

}  // namespace
}  // namespace Vandeck
