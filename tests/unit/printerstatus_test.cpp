/*
 * Checks how a printer's state, reason keywords and supply levels become the words, severities and
 * icons a person sees, and how a change reaches the printer box, the tray box and a job's watcher.
 * The table tests build their values directly and need no print system. The SimTest ones put a
 * status into the simulated printer's fixture and then send Notifications::printerStatusChanged
 * with that printer's name. The order matters, because writing to the fixture signals nothing by
 * itself.
 */
#include "simfixtures.h"

#include "printing/printerstatus.h"
#include "printing/printjob.h"
#include "widgets/notify_p.h"
#include "widgets/printerstatusicon.h"

#include <QSignalSpy>

namespace Vandeck {
namespace {

using State = TPrinterStatus::State;
using Severity = TPrinterStatus::Severity;

struct StatusCase {
    const char* what;
    // Braced as the state number, whether jobs are accepted, the reason keywords and the printer's
    // own message. In these rows 3 gives Idle, 4 Printing and 5 Stopped.
    TPrinterStatus status;
    State state;
    Severity severity;
    QString text;
    // The keyword "none" is dropped: the idle row passes it in and expects an empty list.
    QStringList reasons;  // as listed: the most severe first
};

TEST(PrinterStatus, WhatAPersonIsToldFirst)
{
    // Order and wording follow severity. {"toner-low-warning", "media-jam-error"} comes back with
    // the jam first, as an error outranks a warning. "cups-missing-filter" has no suffix and still
    // counts as an error, so it goes ahead of the warning given before it. A message replaces the
    // plain words of "paused" after the state.
    const StatusCase cases[] = {
        {"idle", {3, true, {"none"}}, State::Idle, Severity::None, "Idle", {}},
        {"printing", {4, true, {}}, State::Printing, Severity::None, "Printing", {}},
        {"a jam outweighs low toner",
         {3, true, {"toner-low-warning", "media-jam-error"}},
         State::Idle,
         Severity::Error,
         "Paper jam",
         {"media-jam-error", "toner-low-warning"}},
        {"stopped by the administrator, with why",
         {5, true, {"paused"}, "Closed for service"},
         State::Stopped,
         Severity::Error,
         "Stopped: Closed for service",
         {"paused"}},
        {"not accepting jobs", {3, false, {}}, State::NotAccepting, Severity::Warning, "Not accepting jobs", {}},
        {"an offline report makes it offline, whatever the queue's state",
         {3, true, {"offline-report"}},
         State::Offline,
         Severity::Error,
         "Offline",
         {"offline-report"}},
        {"nobody said: unknown, never idle", {}, State::Unknown, Severity::None, "State unknown", {}},
        {"a keyword without a suffix is an error; one of the printer's own is shown as words",
         {4, true, {"frobnicator-jammed-warning", "cups-missing-filter"}},
         State::Printing,
         Severity::Error,
         "Printing: The driver's filter is missing",
         {"cups-missing-filter", "frobnicator-jammed-warning"}},
        {"a report says nothing more than the state",
         {4, true, {"connecting-to-device"}},
         State::Printing,
         Severity::Report,
         "Printing",
         {"connecting-to-device"}},
        {"a server that cannot be reached",
         TPrinterStatus::unreachable("Connection refused"),
         State::Offline,
         Severity::Error,
         "Offline: Connection refused",
         {}},
    };
    // The trace names the row in each failure, since all rows share the same four checks.
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status.state(), c.state);
        EXPECT_EQ(c.status.severity(), c.severity);
        EXPECT_EQ(c.status.text(), c.text);
        EXPECT_EQ(c.status.reasons(), c.reasons);
    }
    // A keyword without wording of its own loses its severity suffix, its hyphens become spaces
    // and its first letter a capital.
    EXPECT_EQ(TPrinterStatus::describe("frobnicator-jammed-warning"), "Frobnicator jammed");
    // A known keyword has its own wording instead of its letters.
    EXPECT_EQ(TPrinterStatus::describe("marker-supply-empty-error"), "Out of ink or toner");
}

TEST(PrinterStatus, SuppliesRunLowAndOutAndWasteFillsUp)
{
    struct SupplyCase {
        // Braced as name, kind, colour, level, low level and, for waste, the level at which it
        // counts as almost full.
        TPrinterSupply supply;
        // For a waste container the two flags turn round: 95 against a limit of 90 is "low",
        // meaning almost full, and 100 is "empty", meaning full. For ink and toner, 5 against 10
        // is low and 0 is both. Level 3 is not low when no low level is named.
        bool low, empty;
        QString text;
    } cases[] = {
        {{"Black", "toner", "#000000", 60, 10}, false, false, "Black: 60 %"},
        {{"Black", "toner", "#000000", 5, 10}, true, false, "Black: 5 % (low)"},
        {{"Cyan", "ink", "#00FFFF", 0, 10}, true, true, "Cyan: 0 % (empty)"},
        {{"Magenta", "ink", "#FF00FF", TPrinterSupply::levelSomeRemaining, 10}, false, false, "Magenta: some left"},
        {{"Yellow", "ink", "#FFFF00", 3}, false, false, "Yellow: 3 %"},                         // no low level named
        {{"Black", "toner", "#000000", 1215752191, 10}, false, false, "Black: level unknown"},  // beyond IPP's range
        {{"Waste", "waste-toner", "none", 95, -1, 90}, true, false, "Waste: 95 % (almost full)"},
        {{"Waste", "waste-toner", "none", 100, -1, 90}, true, true, "Waste: 100 % (full)"},
    };
    for (const SupplyCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.supply.isLow(), c.low);
        EXPECT_EQ(c.supply.isEmpty(), c.empty);
        EXPECT_EQ(c.supply.text(), c.text);
    }
    // Several colours may run together in one text; the first, #00FFFF, is the one used.
    EXPECT_EQ(TPrinterSupply("Photo", "ink", "#00FFFF#FF00FF", 50).color(), QColor(Qt::cyan));
    // "none" must give an invalid colour and not black, so that a caller can tell that there is
    // none.
    EXPECT_FALSE(TPrinterSupply("Waste", "waste-ink", "none", 50).color().isValid());
    QList<TPrinterSupply> many;
    for (int i = 0; i < 400; ++i)
        many.append(TPrinterSupply(QString::number(i), "toner", "none", 50));
    // 19 line breaks make 20 lines, however many of the 400 supplies there are.
    EXPECT_EQ(TPrinterStatus(3, true, {}, {}, many).details().count(u'\n'), 19) << "a tool tip that fits a screen";
    // The reasons are empty here, so the warning can come only from the supply, whose level 5 is
    // under its low level 10.
    const TPrinterStatus lowToner(3, true, {}, {}, {{"Black", "toner", "#000000", 5, 10}});
    EXPECT_EQ(lowToner.severity(), Severity::Warning) << "a low supply is a warning even where no reason says so";
}

using StatusInTheList = SimTest;

// QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as pixels.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST_F(StatusInTheList, EachPrinterShowsItsStatusAndTheChosenOneSignalsItsChanges)
{
    const TPrinterStatus jammed(5, true, {"media-jam-error", "paused"}, "Paper jam in tray 2");
    // Set before the component is made, so that its list shows this status from the start without
    // a notification.
    sim().fixture().printers[1].status = jammed;  // Label Jet
    QWidget form;
    auto d = runtimeComponent(&form);
    const int laser = d->findText("Office Laser");
    const int jet = d->findText("Label Jet");
    // The tool tip has one line for the state, one for each reason and one for the message; the
    // accessible description keeps to the single line of text().
    EXPECT_EQ(d->itemData(jet, Qt::ToolTipRole).toString(), "Stopped\nPaper jam\nPaused\nPaper jam in tray 2");
    EXPECT_EQ(d->itemData(jet, Qt::AccessibleDescriptionRole).toString(), "Stopped: Paper jam");
    EXPECT_EQ(d->itemData(laser, Qt::ToolTipRole).toString(), "Idle");
    EXPECT_NE(iconImage(d->itemIcon(jet)), iconImage(d->itemIcon(laser))) << "an error looks unlike idle";
    EXPECT_EQ(d->toolTip(), "Idle") << "the closed box tells the chosen printer's";
    EXPECT_EQ(d->status().state(), State::Idle);

    QSignalSpy changes(d.get(), &TPrinterDefinition::statusChanged);
    const TPrinterStatus empty(3, true, {"media-empty-error"});
    sim().fixture().printers[0].status = empty;
    // Office Laser's new status is already in the fixture, yet naming only Label Jet must not make
    // the component signal it.
    Notifications::printerStatusChanged({"Label Jet"});
    EXPECT_EQ(changes.count(), 0) << "another printer's change is shown in the list only";
    Notifications::printerStatusChanged({"Office Laser"});
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<TPrinterStatus>(), empty);
    EXPECT_EQ(d->status(), empty);
    EXPECT_EQ(d->toolTip(), "Idle\nOut of paper");
    // The status read now equals the one already shown, so the notification ends there.
    Notifications::printerStatusChanged({"Office Laser"});
    EXPECT_EQ(changes.count(), 1) << "no change, no signal";

    pick(d.get(), "Label Jet");
    ASSERT_EQ(changes.count(), 2) << "choosing another printer tells its status";
    EXPECT_EQ(d->status(), jammed);
    EXPECT_EQ(d->toolTip(), d->itemData(jet, Qt::ToolTipRole).toString());
}

TEST_F(StatusInTheList, NoPaperMarksTheChosenTray)
{
    QWidget form;
    auto* trays = new QComboBox(&form);
    auto d = runtimeComponent(&form);
    d->SetComboPaperSource(trays);
    // Lists each tray that has an icon with its tool tip, so one comparison shows both which tray
    // is marked and that no other is.
    const auto marked = [trays] {
        QStringList tips;
        for (int i = 0; i < trays->count(); ++i)
            if (!trays->itemIcon(i).isNull())
                tips << trays->itemText(i) + ": " + trays->itemData(i, Qt::ToolTipRole).toString();
        return tips;
    };
    EXPECT_EQ(marked(), QStringList());
    sim().fixture().printers[0].status = TPrinterStatus(3, true, {"media-empty-error", "toner-low-warning"}, "Load A4");
    Notifications::printerStatusChanged({"Office Laser"});
    EXPECT_EQ(marked(), QStringList({trays->currentText() + ": Out of paper\nLoad A4"}));
    // No notification follows: the choice alone has to move the mark.
    pick(trays, trays->itemText(trays->count() - 1));
    EXPECT_EQ(marked(), QStringList({trays->itemText(trays->count() - 1) + ": Out of paper\nLoad A4"}))
        << "the mark goes with the tray chosen";
    // Low toner remains a warning but says nothing about paper, so the tray loses its mark.
    sim().fixture().printers[0].status = TPrinterStatus(3, true, {"toner-low-warning"});
    Notifications::printerStatusChanged({"Office Laser"});
    EXPECT_EQ(marked(), QStringList());
}

TEST_F(StatusInTheList, AToolTipTheFormGaveTheBoxIsKept)
{
    QWidget form;
    auto d = runtimeComponent(&form);
    d->setToolTip("Where the report goes");
    sim().fixture().printers[0].status = TPrinterStatus(5, true, {"paused"});
    Notifications::printerStatusChanged({"Office Laser"});
    EXPECT_EQ(d->toolTip(), "Where the report goes");
    // The status is still found on the list's item, although the box keeps the form's text.
    EXPECT_EQ(d->itemData(d->currentIndex(), Qt::ToolTipRole).toString(), "Stopped\nPaused");
}

using JobOutcome = SimTest;

TEST_F(JobOutcome, EndDocAnswersTheJobWhoseWatcherLearnsHowItEnded)
{
    Printer()->beginDoc();
    const TPrintJob job = Printer()->endDoc();
    EXPECT_EQ(job, TPrintJob("Office Laser", 1));
    EXPECT_EQ(Printer()->lastJob(), job);
    TPrintJobWatcher watcher(job);
    // The spy is connected before the event loop runs again, so the end of the job cannot slip
    // past it.
    QSignalSpy finished(&watcher, &TPrintJobWatcher::finished);
    EXPECT_EQ(watcher.status().state(), TJobStatus::State::Pending) << "sent, so waiting, until told more";
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_EQ(watcher.status().state(), TJobStatus::State::Completed);
    EXPECT_EQ(finished.at(0).at(0).value<TJobStatus>().text(), "Printed");

    TPrintJobWatcher nobody(TPrintJob{});
    QSignalSpy nothing(&nobody, &TPrintJobWatcher::statusChanged);
    // Gives anything queued its chance to arrive; without this a count of zero would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(nothing.count(), 0) << "an invalid job is not followed";
}

TEST(JobStatus, APersonIsToldWhatHoldsTheJobUp)
{
    // The printer's status is the job's last value. In the first row the job's own reason is
    // "none", so the printer's "Out of paper" explains the wait.
    const TPrinterStatus noPaper(4, true, {"media-empty-error"});
    const struct {
        TJobStatus status;
        QString text;
    } cases[] = {
        {{3, {"none"}, {}, noPaper}, "Waiting: Out of paper"},
        {{5, {"job-printing"}}, "Printing"},
        {{4, {"cups-held-for-authentication"}}, "Held: Waiting for a password"},
        {{8, {"aborted-by-system"}, "The printer stopped"}, "Failed: The printer stopped"},
        {{7, {"job-canceled-by-user"}}, "Canceled"},
        {{9, {"job-completed-successfully"}}, "Printed"},
        {{}, "Not known to the print server"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status.text(), c.text);
}

TEST(PrinterStatusIcon, EverySeverityHasAMarkOfItsOwn)
{
    // Severity alone cannot tell these apart: unknown, idle and printing all have Severity::None,
    // and a jam and offline are both errors. The icon has to follow the state as well.
    const TPrinterStatus statuses[] = {TPrinterStatus(),
                                       TPrinterStatus(3, true, {}),
                                       TPrinterStatus(4, true, {}),
                                       TPrinterStatus(3, true, {"toner-low-warning"}),
                                       TPrinterStatus(3, true, {"media-jam-error"}),
                                       TPrinterStatus(3, true, {"offline-report"})};
    QList<QImage> seen;
    for (const TPrinterStatus& status : statuses) {
        const QImage image = iconImage(printerStatusIcon(status));
        EXPECT_FALSE(seen.contains(image)) << status.text().toStdString();
        seen.append(image);
        EXPECT_EQ(printerStatusIcon(status).pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32))
            << "drawn at twice the pixels where the screen has them";
    }
}

}  // namespace
}  // namespace Vandeck
