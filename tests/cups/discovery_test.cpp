// Printers that only DNS-SD knows: the component on the discovery lab (scripts/discoverylab), where
// "Office Printer" and "Short Printer" are found on the network only, and "Hall Printer" is also installed
// as the queue Hall.
#include "printlab.h"

#include "component/printerdefinition.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <csignal>

namespace Vandeck {
namespace {

class Discovery : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        d = new TPrinterDefinition(&form);
        d->SetComboPaperSize(&papers);
        d->SetComboPaperSource(&sources);
        d->Loaded();
    }
    void TearDown() override
    {
        delete d;
        CupsTest::TearDown();
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < d->count(); ++i)
            names << d->itemText(i);
        return names;
    }
    // Waits, boundedly, for the printer to be listed or to be gone.
    bool becomes(const QString& name, bool present) const
    {
        return QTest::qWaitFor([&] { return listed().contains(name) == present; }, 20000);
    }

    QWidget form;
    QComboBox papers{&form};
    QComboBox sources{&form};
    TPrinterDefinition* d = nullptr;
};

TEST_F(Discovery, TheInstalledQueuesAreListedAtOnceAndTheFoundPrintersJoinThem)
{
    EXPECT_EQ(listed(), QStringList({"Hall"})) << "at once, before anything is found";
    EXPECT_EQ(d->CurrentPrinter(), "Hall");
    ASSERT_TRUE(becomes("Office_Printer", true)) << listed().join(", ").toStdString();
    ASSERT_TRUE(becomes("Short_Printer", true)) << listed().join(", ").toStdString();
    EXPECT_EQ(listed(), QStringList({"Hall", "Office_Printer", "Short_Printer"}))
        << "Hall Printer is listed once, as the queue installed for it";
    EXPECT_EQ(d->CurrentPrinter(), "Hall") << "the selection is kept while the list grows";

    // A program that shows the list once (the vandeck tool) waits for what is found at once.
    EXPECT_EQ(PrintLab::run(QStringLiteral(VANDECK_TOOL), {"printers"}).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"  Hall  (Idle)", "  Office_Printer  (State unknown)", "  Short_Printer  (State unknown)"}))
        << "no default: CUPS names none here; a printer only found on the network has told nobody its state";

    // A program that leaves discovery out lists the installed queues only.
    qputenv("VANDECK_DISCOVERY", "off");
    CupsPrintSystem installedOnly;
    installedOnly.printers();
    installedOnly.settleDiscovery(5000);  // what would have been found by now
    QStringList names;
    for (const PrinterEntry& printer : installedOnly.printers())
        names << printer.name;
    EXPECT_EQ(names, QStringList({"Hall"}));
    qunsetenv("VANDECK_DISCOVERY");
}

TEST_F(Discovery, AFoundPrinterIsReadAndPrintsAsAnInstalledQueue)
{
    ASSERT_TRUE(becomes("Office_Printer", true)) << listed().join(", ").toStdString();
    d->SelectPrinter("Office_Printer");
    ASSERT_EQ(d->CurrentPrinter(), "Office_Printer");

    // CUPS has made its temporary queue; the component's tables are the queue's.
    int sizes = 0;
    for (int i = 0; i < papers.count(); ++i)
        sizes += papers.itemData(i).value<TWordRef>().Id != DMPAPER_USER;
    QStringList pageSizes = PrintLab::lpoptionsChoices("Office_Printer", "PageSize");
    pageSizes.removeIf([](const QString& size) { return size.startsWith("Custom."); });
    EXPECT_EQ(sizes, pageSizes.size()) << pageSizes.join(' ').toStdString();
    EXPECT_EQ(sources.count(), PrintLab::lpoptionsChoices("Office_Printer", "InputSlot").size());
    EXPECT_GE(sources.findText("Alternate"), 0);

    TPrinterSettings* s = d->PrinterSettings();
    s->SetPaperSize("A5");
    s->SetBinSource("Alternate");
    s->SetCopies(2);
    const QStringList before = PrintLab::jobIds("Office Printer");
    Printer()->setTitle("Found");
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Page one");
    Printer()->newPage();
    Printer()->canvas().textOut(100, 100, "Page two");
    Printer()->endDoc();
    const CapturedJob job = PrintLab::waitForJob("Office Printer", before);
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=14800 y-dimension=21000"))
        << job.ipp.value("IPP_MEDIA_COL").toStdString();
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("media-source=alternate"));
    EXPECT_EQ(job.ipp.value("IPP_COPIES"), "2");
    EXPECT_EQ(PrintLab::pageSizes(job.pdf).size(), 2);
}

// Runs a program in the lab that ends on its own; false where it failed.
bool labCommand(const QString& program, const QStringList& arguments)
{
    int status = -1;
    PrintLab::run(program, arguments, &status);
    return status == 0;
}

TEST_F(Discovery, InstancesAndTemporaryQueuesOfFoundPrintersAreListedOnceAndAQueueCupsDroppedIsMadeAgain)
{
    ASSERT_TRUE(becomes("Office_Printer", true)) << listed().join(", ").toStdString();
    d->SelectPrinter("Office_Printer");
    Printer()->saveInstance("Net");
    // Another program prints on the found Hall Printer by its own name: CUPS makes a temporary queue for the
    // printer that is installed as Hall.
    ASSERT_TRUE(labCommand("lp", {"-d", "Hall_Printer", "/usr/share/cups/data/testprint"}));
    cups().invalidate();
    QStringList names;
    for (const PrinterEntry& printer : cups().printers())
        names << printer.name;
    EXPECT_EQ(names, QStringList({"Hall", "Office_Printer", "Office_Printer/Net", "Short_Printer"}));

    // cupsd drops an idle temporary queue without a word; the next job has it made again.
    d->SelectPrinter("Short_Printer");
    ASSERT_TRUE(labCommand("lpadmin", {"-x", "Short_Printer"}));
    const QStringList before = PrintLab::jobIds("Short Printer");
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Again");
    Printer()->endDoc();
    EXPECT_EQ(PrintLab::waitForJob("Short Printer", before).ipp.value("IPP_JOB_NAME"), "Document");
}

TEST_F(Discovery, APrinterThatIsAnnouncedButDoesNotAnswerIsNotWaitedForLong)
{
    BackgroundProgram ghost("avahi-publish-service",
                            {"Ghost Printer", "_ipp._tcp", "9999", "rp=ipp/print", "pdl=application/pdf"});
    ASSERT_TRUE(ghost.started());
    ASSERT_TRUE(becomes("Ghost_Printer", true)) << listed().join(", ").toStdString();
    QElapsedTimer clock;
    clock.start();
    d->SelectPrinter("Ghost_Printer");
    EXPECT_LT(clock.elapsed(), 30000) << "waited for boundedly";
    d->SelectPrinter("Hall");
    clock.restart();
    d->SelectPrinter("Ghost_Printer");
    EXPECT_LT(clock.elapsed(), 3000) << "not waited for again at once";
    ghost.end();
}

// The tests that stop a printer, and avahi, come last: the lab's printers are shared by all.
TEST_F(Discovery, AProfileFindsAFoundPrinterAgainAndAPrinterThatStopsLeavesTheList)
{
    ASSERT_TRUE(becomes("Short_Printer", true)) << listed().join(", ").toStdString();
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    d->SelectPrinter("Short_Printer");
    d->SetProfile("Short");
    d->SaveProfile();
    d->SelectPrinter("Hall");
    d->LoadProfile();
    EXPECT_EQ(d->CurrentPrinter(), "Short_Printer");
    qputenv("XDG_CONFIG_HOME", saved);

    QFile pid(PrintLab::folder() + "/printers/Short Printer.pid");
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    ASSERT_EQ(::kill(pid.readAll().trimmed().toInt(), SIGTERM), 0);
    d->SelectPrinter("Hall");
    EXPECT_TRUE(becomes("Short_Printer", false)) << listed().join(", ").toStdString();
    EXPECT_TRUE(listed().contains("Office_Printer"));
}

TEST_F(Discovery, AvahiThatStopsAndStartsAgainIsFollowed)
{
    ASSERT_TRUE(becomes("Office_Printer", true)) << listed().join(", ").toStdString();
    ASSERT_TRUE(labCommand("avahi-daemon", {"-k"}));
    EXPECT_TRUE(becomes("Office_Printer", false)) << listed().join(", ").toStdString();
    EXPECT_TRUE(listed().contains("Hall"));

    ASSERT_TRUE(labCommand("avahi-daemon", {"-f", PrintLab::folder() + "/avahi/avahi-daemon.conf", "--no-drop-root",
                                            "--no-chroot", "--no-rlimits", "-D"}));
    const BackgroundProgram late("ippeveprinter",
                                 {"-r", "_print", "-p", "8640", "-d", PrintLab::folder() + "/spool", "Late Printer"});
    ASSERT_TRUE(late.started());
    EXPECT_TRUE(becomes("Late_Printer", true)) << listed().join(", ").toStdString();
}

}  // namespace
}  // namespace Vandeck
