// A printer's status, as the lab's state printer (a CUPS backend that says what the test tells it) and the
// administrator's commands set it, reaches the component's list, its signal and the tool.
#include "printlab.h"

#include "component/printerdefinition.h"
#include "printing/printjob.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace Vandeck {
namespace {

using State = TPrinterStatus::State;

const QString statePrinter = QStringLiteral("Vandeck_State");

class CupsPrinterStatus : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        d = new TPrinterDefinition(&form);
        d->Loaded();
        d->SelectPrinter(statePrinter);
        QTest::qWait(3 * CupsWatcher::pollIntervalMs);  // the watcher has subscribed
        startFromIdle();
    }
    void TearDown() override
    {
        PrintLab::run("cupsenable", {statePrinter});
        PrintLab::run("cupsaccept", {statePrinter});
        startFromIdle();
        delete d;
        CupsTest::TearDown();
    }
    // The state printer idle, with no reason and one toner at 80 % (cupsd keeps the last markers a
    // printer reported).
    void startFromIdle()
    {
        const TPrinterStatus idle(3, true, {}, {}, {{"Black", "toner", "#000000", 80, 10, 100}});
        if (d->status() != idle)
            waitFor([&](const TPrinterStatus& s) { return s == idle; },
                    play({"STATE: none", "ATTR: marker-names=Black marker-types=toner marker-colors=#000000 "
                                         "marker-levels=80 marker-low-levels=10 marker-high-levels=100"}));
    }

    // Has the state printer say lines for a job, and waits until it did; when, in milliseconds since the
    // epoch.
    static qint64 play(const QStringList& lines)
    {
        const QString script = PrintLab::folder() + "/states/state";
        QFile::remove(script + ".played");
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(u'\n').toUtf8() + '\n');
        file.close();
        // Any file does: the state printer reads none of it.
        int printed = -1;
        PrintLab::run("lp", {"-o", "raw", "-d", statePrinter, script}, &printed);
        EXPECT_EQ(printed, 0);
        QFile played(script + ".played");  // written whole
        EXPECT_TRUE(QTest::qWaitFor([&] { return played.exists(); }, 30000)) << "the state printer played";
        if (!played.open(QIODevice::ReadOnly))
            return 0;
        return qint64(played.readAll().trimmed().toDouble() * 1000);
    }

    // Waits (boundedly: a busy machine) for the component's status to hold; the milliseconds since since.
    qint64 waitFor(const std::function<bool(const TPrinterStatus&)>& holds, qint64 since)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return holds(d->status()); }, 15000)) << d->status().details().toStdString();
        return QDateTime::currentMSecsSinceEpoch() - since;
    }

    QString listTip() const { return d->itemData(d->findText(statePrinter), Qt::ToolTipRole).toString(); }

    QWidget form;
    TPrinterDefinition* d = nullptr;
};

TEST_F(CupsPrinterStatus, WhatThePrinterReportsReachesTheListAndTheSignal)
{
    QSignalSpy changes(d, &TPrinterDefinition::statusChanged);
    struct Step {
        const char* what;
        QStringList lines;
        std::function<bool(const TPrinterStatus&)> seen;
        QString tip;  // the list's tool tip for the printer, once seen
    };
    const Step steps[] = {
        {"a paper jam",
         {"STATE: +media-jam-error"},
         [](const TPrinterStatus& s) { return s.reasons().value(0) == "media-jam-error"; },
         "Idle\nPaper jam\nBlack: 80 %"},
        {"low toner beside the jam, with the levels",
         {"STATE: +toner-low-warning",
          "ATTR: marker-names=Black,Waste marker-types=toner,waste-toner marker-colors=#000000,none "
          "marker-levels=4,50 marker-low-levels=10,0 marker-high-levels=100,90"},
         [](const TPrinterStatus& s) {
             return s.reasons() == QStringList({"media-jam-error", "toner-low-warning"}) && s.supplies().size() == 2 &&
                    s.supplies()[0].isLow() && !s.supplies()[1].isLow();
         },
         "Idle\nPaper jam\nToner low\nBlack: 4 % (low)\nWaste: 50 %"},
        {"offline (all reasons replaced)",
         {"STATE: offline-error"},
         [](const TPrinterStatus& s) { return s.state() == State::Offline; },
         "Offline\nBlack: 4 % (low)\nWaste: 50 %"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = changes.count();
        // Shown while the printer still prints the job that told it.
        const qint64 latency = waitFor(step.seen, play(step.lines));
        std::printf("%s: shown %lld ms after the printer said it\n", step.what, static_cast<long long>(latency));
        EXPECT_GT(changes.count(), before);
        EXPECT_TRUE(step.seen(changes.constLast().at(0).value<TPrinterStatus>())) << "the signal carries it";
        // Once the job is done: the state printer is not printing.
        waitFor([](const TPrinterStatus& s) { return s.state() != State::Printing; }, 0);
        EXPECT_EQ(listTip(), step.tip);
    }
}

TEST_F(CupsPrinterStatus, AStoppedOrRejectingQueueSaysSoWithTheAdministratorsWord)
{
    PrintLab::run("cupsdisable", {"-r", "Closed for service", statePrinter});
    waitFor([](const TPrinterStatus& s) { return s.state() == State::Stopped; }, 0);
    EXPECT_EQ(d->status().text(), "Stopped: Closed for service");
    PrintLab::run("cupsenable", {statePrinter});
    PrintLab::run("cupsreject", {"-r", "Moving to the new office", statePrinter});
    waitFor([](const TPrinterStatus& s) { return s.state() == State::NotAccepting; }, 0);
    EXPECT_EQ(d->status().text(), "Not accepting jobs: Moving to the new office");
    EXPECT_FALSE(d->status().acceptsJobs());
}

TEST_F(CupsPrinterStatus, TheToolReportsTheStatusOfEachPrinter)
{
    play({"STATE: +media-empty-error", "ATTR: marker-names=Black marker-types=toner marker-levels=0 "
                                       "marker-low-levels=5 marker-colors=#000000"});
    waitFor([](const TPrinterStatus& s) { return !s.supplies().isEmpty(); }, 0);
    QJsonObject state;
    const QString listed = PrintLab::run(QStringLiteral(VANDECK_TOOL), {"printers", "--json"});
    for (const QJsonValue& printer : QJsonDocument::fromJson(listed.toUtf8())["printers"].toArray())
        if (printer["name"] == statePrinter)
            state = printer.toObject();
    EXPECT_EQ(state["state"], "idle");
    EXPECT_EQ(state["reasons"].toArray(), QJsonArray({"media-empty-error"}));
    const QJsonObject black = state["supplies"].toArray().at(0).toObject();
    EXPECT_EQ(black["name"], "Black");
    EXPECT_EQ(black["level"], 0);
    EXPECT_EQ(black["empty"], true);

    const QString shown = PrintLab::run(QStringLiteral(VANDECK_TOOL), {"show", statePrinter});
    EXPECT_TRUE(shown.contains("Status: Out of paper\n  Black: 0 % (empty)\n")) << shown.toStdString();
}

// A job's watcher learns how it ends, as it ends, from the watcher's subscription.
class CupsJobOutcome : public CupsPrinterStatus {
protected:
    // A one-page job on the state printer through the printer object, as a program prints.
    static TPrintJob printAPage()
    {
        Printer()->setPrinterIndex(int(Printer()->printers().indexOf(statePrinter)));
        Printer()->beginDoc();
        Printer()->canvas().textOut(100, 100, "A page");
        const TPrintJob job = Printer()->endDoc();
        EXPECT_EQ(Printer()->lastJob(), job);
        return job;
    }
    static void setState(const QStringList& lines)
    {
        QFile file(PrintLab::folder() + "/states/state");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(u'\n').toUtf8() + '\n');
    }
    // The states a watcher told, once it told the job ended.
    static QList<TJobStatus::State> follow(TPrintJobWatcher& watcher, const std::function<void()>& meanwhile = {})
    {
        QList<TJobStatus::State> told;
        QObject::connect(&watcher, &TPrintJobWatcher::statusChanged,
                         [&](const TJobStatus& status) { told.append(status.state()); });
        QSignalSpy finished(&watcher, &TPrintJobWatcher::finished);
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(finished.wait(20000)) << watcher.status().text().toStdString();
        return told;
    }
};

TEST_F(CupsJobOutcome, AJobThatPrintsAndOneThePrinterAborts)
{
    setState({});
    TPrintJobWatcher printed(printAPage());
    EXPECT_EQ(follow(printed).constLast(), TJobStatus::State::Completed);
    EXPECT_EQ(printed.status().text(), "Printed");

    setState({"STATE: +media-jam-error", "exit 1"});
    TPrintJobWatcher failed(printAPage());
    EXPECT_EQ(follow(failed).constLast(), TJobStatus::State::Aborted);
    EXPECT_TRUE(failed.status().printerStatus().reasons().contains("media-jam-error"))
        << "the printer's reasons as the job ended";
    EXPECT_TRUE(failed.status().text().startsWith("Failed: ")) << failed.status().text().toStdString();
}

TEST_F(CupsJobOutcome, AHeldJobIsToldHeldAndThenPrintedOrCanceled)
{
    setState({});
    const auto heldJob = [] {
        const QString out = PrintLab::run("lp", {"-H", "hold", "-o", "raw", "-d", statePrinter, "/etc/hostname"});
        return TPrintJob(statePrinter, out.section(u'-', -1).section(u' ', 0, 0).toInt());
    };
    const TPrintJob released = heldJob();
    ASSERT_TRUE(released.isValid());
    TPrintJobWatcher releasedWatcher(released);
    ASSERT_TRUE(QTest::qWaitFor([&] { return releasedWatcher.status().state() == TJobStatus::State::Held; }, 10000));
    EXPECT_EQ(releasedWatcher.status().text(), "Held: Held until it is released or its time comes");
    const QList<TJobStatus::State> told = follow(releasedWatcher, [&] {
        PrintLab::run("lp", {"-i", QString::number(released.id()), "-H", "resume"});
    });
    EXPECT_EQ(told.constLast(), TJobStatus::State::Completed);

    const TPrintJob canceled = heldJob();
    TPrintJobWatcher canceledWatcher(canceled);
    follow(canceledWatcher, [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return canceledWatcher.status().state() == TJobStatus::State::Held; }, 10000));
        PrintLab::run("cancel", {QString::number(canceled.id())});
    });
    EXPECT_EQ(canceledWatcher.status().state(), TJobStatus::State::Canceled);
    EXPECT_EQ(canceledWatcher.status().text(), "Canceled");
}

// Watchers deleted by the slots of others, or by their own, as Qt programs do; and a job the server does not
// know (a number it gave again after it lost its jobs is another queue's job).
TEST_F(CupsJobOutcome, WatchersThatGoWhileTheyAreToldAndAJobTheServerDoesNotKnow)
{
    setState({"sleep 1"});
    const TPrintJob job = printAPage();
    auto* first = new TPrintJobWatcher(job);
    auto* second = new TPrintJobWatcher(job);
    QPointer<TPrintJobWatcher> secondAlive(second);
    QObject::connect(first, &TPrintJobWatcher::statusChanged, [&](const TJobStatus&) { delete secondAlive.data(); });
    QPointer<TPrintJobWatcher> firstAlive(first);
    QObject::connect(first, &TPrintJobWatcher::statusChanged, first, [first](const TJobStatus& status) {
        if (status.isFinished())
            delete first;  // in its own slot, at its end
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstAlive.isNull(); }, 20000)) << "told its end";
    EXPECT_FALSE(secondAlive);

    TPrintJobWatcher otherQueues(TPrintJob("Vandeck_Laser", job.id()));
    TPrintJobWatcher nowhere(TPrintJob(statePrinter, 999999));
    for (TPrintJobWatcher* unknown : {&otherQueues, &nowhere})
        EXPECT_TRUE(QTest::qWaitFor([&] { return unknown->status().state() == TJobStatus::State::Unknown; }, 10000))
            << unknown->status().text().toStdString();
    EXPECT_EQ(nowhere.status().text(), "Not known to the print server");
}

TEST_F(CupsJobOutcome, TheToolWaitsForEachJobAndSaysWhetherItPrinted)
{
    // What went wrong, as --json lists it.
    const auto printWaiting = [](QString* error) {
        int exitCode = -1;
        const QString out =
            PrintLab::run(QStringLiteral(VANDECK_TOOL),
                          {"print", "--printer", statePrinter, "--wait", "--json", "/etc/hostname"}, &exitCode);
        *error = QJsonDocument::fromJson(out.toUtf8())["failures"].toVariant().toStringList().join(u'\n');
        return exitCode;
    };
    QString error;
    setState({});
    EXPECT_EQ(printWaiting(&error), 0) << error.toStdString();
    setState({"STATE: +media-jam-error", "exit 1"});
    EXPECT_EQ(printWaiting(&error), 1);
    EXPECT_TRUE(error.contains(": Failed: ")) << error.toStdString();
    // The printer stops under the job (a backend's "stop the queue"): the job waits until someone starts it.
    setState({"exit 4"});
    EXPECT_EQ(printWaiting(&error), 1);
    EXPECT_TRUE(error.contains("Waiting: the printer is stopped")) << error.toStdString();
    setState({});
}

}  // namespace
}  // namespace Vandeck
