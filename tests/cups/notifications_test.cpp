// The component follows the lab's printers and jobs through the CUPS watcher.
#include "printlab.h"

#include "component/printerdefinition.h"
#include "core/sysutils.h"
#include "widgets/notify_p.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace Vandeck {
namespace {

class CupsNotifications : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        d = new TPrinterDefinition(&form);
        d->Loaded();
        d->SelectPrinter("Vandeck_Laser");
        QTest::qWait(3 * CupsWatcher::pollIntervalMs);  // the watcher has subscribed
    }
    void TearDown() override
    {
        delete d;
        CupsTest::TearDown();
    }
    void lab(const QString& program, const QStringList& arguments)
    {
        int status = -1;
        PrintLab::run(program, arguments, &status);
        ASSERT_EQ(status, 0) << program.toStdString();
    }

    // The requests that reach the lab's server while the event loop runs for ms milliseconds, as its log
    // lines.
    static QByteArray requestsWithin(int ms)
    {
        QFile log(PrintLab::folder() + "/log/access_log");
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        log.seek(log.size());
        QTest::qWait(ms);
        return log.readAll();
    }

    QWidget form;
    TPrinterDefinition* d = nullptr;
};

TEST_F(CupsNotifications, AQueueAddedOrDeletedReachesTheListWithinASecond)
{
    lab(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_Live"});
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_Live") >= 0; }, 1000));
    const qint64 added = clock.elapsed();

    lab("lpadmin", {"-x", "Vandeck_Live"});
    clock.restart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_Live") < 0; }, 1000));
    const qint64 deleted = clock.elapsed();
    std::printf("list updated %lld ms after lpadmin added a queue, %lld ms after it deleted one\n",
                static_cast<long long>(added), static_cast<long long>(deleted));
    RecordProperty("added_ms", int(added));
    RecordProperty("deleted_ms", int(deleted));
    EXPECT_EQ(d->CurrentPrinter(), "Vandeck_Laser");
}

TEST_F(CupsNotifications, AfterTheServerRestartsTheNextChangeReachesTheList)
{
    lab(QStringLiteral(PRINTLAB_SCRIPT), {"restart-cupsd", PrintLab::folder()});
    lab(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_AfterRestart"});
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_AfterRestart") >= 0; }, 3000));
    std::printf("list updated %lld ms after lpadmin added a queue to a restarted server\n",
                static_cast<long long>(clock.elapsed()));
    lab("lpadmin", {"-x", "Vandeck_AfterRestart"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_AfterRestart") < 0; }, 1000));
}

TEST_F(CupsNotifications, ASubscriptionOnAShortLeaseIsRenewedInTime)
{
    // The lab's cupsd grants leases of 6 s: the watcher renews its subscription before it runs out,
    // instead of losing it and subscribing anew.
    const QByteArray requests = requestsWithin(13000);
    EXPECT_EQ(requests.count("Create-Printer-Subscriptions"), 0);
    EXPECT_GE(requests.count("Renew-Subscription successful-ok"), 3);
    lab(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_Leased"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_Leased") >= 0; }, 1000));
    lab("lpadmin", {"-x", "Vandeck_Leased"});
}

// The lab's cupsd announces its changes on the lab's system bus, as a desktop's does on the machine's: a
// watching program then asks it only when it renews its subscription (every 3 s on the lab's short lease,
// every 30 s on cupsd's usual one), instead of five times a second.
TEST_F(CupsNotifications, WhileNothingHappensTheWatcherAsksTheServerOnlyWhenItRenews)
{
    if (!qgetenv("DBUS_SYSTEM_BUS_ADDRESS").contains(PrintLab::folder().toUtf8()))
        GTEST_SKIP() << "not on the lab's bus (the ThreadSanitizer pass): the watcher polls";
    const QByteArray requests = requestsWithin(4000);
    EXPECT_LE(requests.count("Renew-Subscription"), 2) << requests.toStdString();
    EXPECT_LE(requests.count("Get-Notifications"), 2) << "one look with each renewal, not twenty";
    EXPECT_LE(requests.count("\n"), 4);
}

TEST_F(CupsNotifications, ADeletedPrinterIsShownAsNotInstalledAndRefusesJobsUntilItReturns)
{
    const auto addLeaving = [this] {
        lab(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_Leaving"});
        return QTest::qWaitFor([&] { return d->findText("Vandeck_Leaving") >= 0; }, 2000);
    };
    ASSERT_TRUE(addLeaving());
    d->SelectPrinter("Vandeck_Leaving");
    lab("lpadmin", {"-x", "Vandeck_Leaving"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_Leaving") < 0; }, 2000));
    EXPECT_EQ(d->CurrentPrinter(), "Vandeck_Leaving") << "not another printer in its place";
    EXPECT_EQ(d->currentIndex(), -1);
    EXPECT_EQ(d->unavailableReason(), "The printer Vandeck_Leaving is no longer installed");
    try {
        Printer()->beginDoc();
        ADD_FAILURE() << "a job began on " << Printer()->currentPrinter().toStdString();
        Printer()->abort();
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), "The printer Vandeck_Leaving is no longer installed");
    }

    ASSERT_TRUE(addLeaving());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->unavailableReason().isEmpty(); }, 2000));
    EXPECT_EQ(d->currentText(), "Vandeck_Leaving");
    EXPECT_EQ(Printer()->currentPrinter(), "Vandeck_Leaving");
    lab("lpadmin", {"-x", "Vandeck_Leaving"});
}

// An administrator changes a queue's default paper while the program runs: a component that follows the
// queue's own paper shows the new one, and the next job asks for it.
TEST_F(CupsNotifications, AQueuesChangedDefaultPaperReachesAComponentThatFollowsIt)
{
    lab(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_Defaults"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->findText("Vandeck_Defaults") >= 0; }, 2000));
    QComboBox papers(&form);
    d->SetComboPaperSize(&papers);
    d->SelectPrinter("Vandeck_Defaults");
    ASSERT_EQ(papers.currentText(), "A4");
    lab("lpadmin", {"-p", "Vandeck_Defaults", "-o", "media-default=iso_a5_148x210mm"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return papers.currentText() == "A5"; }, 2000))
        << papers.currentText().toStdString();
    const JobOptions options = Printer()->jobOptions();
    EXPECT_TRUE(std::any_of(options.begin(), options.end(),
                            [](const auto& option) { return option == JobOptions::value_type("PageSize", "A5"); }))
        << [&] {
               QStringList texts;
               for (const auto& [name, value] : options)
                   texts << name + '=' + value;
               return texts.join(' ').toStdString();
           }();
    lab("lpadmin", {"-x", "Vandeck_Defaults"});
}

// Each component counts the jobs of its own printer, whichever printer the printer object holds.
TEST_F(CupsNotifications, EachComponentCountsTheJobsOfItsOwnPrinter)
{
    d->SelectPrinter("Vandeck_Photo");
    QWidget otherForm;
    TPrinterDefinition laser(&otherForm);
    laser.Loaded();
    laser.SelectPrinter("Vandeck_Laser");
    ASSERT_EQ(Printer()->currentPrinter(), "Vandeck_Laser");
    QSignalSpy jobs(d, &TPrinterDefinition::OnJobCountChange);
    lab("lp", {"-d", "Vandeck_Photo", "-H", "hold", "/usr/share/cups/data/testprint"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->JobCount() == 1; }, 2000)) << d->JobCount();
    EXPECT_GE(jobs.count(), 1);
    EXPECT_EQ(laser.JobCount(), 0);
    lab("cancel", {"-a", "Vandeck_Photo"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->JobCount() == 0; }, 2000)) << d->JobCount();
}

TEST_F(CupsNotifications, ANewDefaultPrinterInLpoptionsCountsAsAConfigurationChange)
{
    ConfigurationCounter counter;
    form.installEventFilter(&counter);
    lab("lpoptions", {"-d", "Vandeck_Photo"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.received > 0; }, 2000));
    EXPECT_EQ(Printer()->currentPrinter(), "Vandeck_Laser") << "the component's own choice";
    lab("lpoptions", {"-d", "Vandeck_Laser"});
}

// cupsd tells of another server default printer only as a state change of the printers.
TEST_F(CupsNotifications, ANewServerDefaultPrinterCountsAsAConfigurationChange)
{
    ConfigurationCounter counter;
    form.installEventFilter(&counter);
    lab("lpadmin", {"-d", "Vandeck_Photo"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.received > 0; }, 3000));
    lab("lpadmin", {"-d", "Vandeck_Laser"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.received > 1; }, 3000));
}

// A change on the server is read once by the program, however many components watch it: one list of the
// printers, and one look at the printer they show.
TEST_F(CupsNotifications, AChangeIsReadOnceForAllComponents)
{
    QWidget secondForm, thirdForm;
    TPrinterDefinition second(&secondForm), third(&thirdForm);
    for (TPrinterDefinition* other : {&second, &third}) {
        other->Loaded();
        other->SelectPrinter("Vandeck_Laser");
    }
    ConfigurationCounter counter;
    form.installEventFilter(&counter);
    lab("lpadmin", {"-p", "Vandeck_Laser", "-D", "The lab's laser"});
    // What the program asks from here on (the event loop has not run since lpadmin's own requests).
    QFile log(PrintLab::folder() + "/log/access_log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(log.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.received > 0; }, 3000));
    QTest::qWait(500);
    const QByteArray requests = log.readAll();
    EXPECT_EQ(requests.count("CUPS-Get-Printers"), counter.received) << requests.toStdString();
    EXPECT_LE(requests.count("Get-Printer-Attributes"), counter.received) << requests.toStdString();
}

}  // namespace
}  // namespace Vandeck
