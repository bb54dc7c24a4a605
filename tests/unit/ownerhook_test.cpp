/*
 * Checks how a TPrinterDefinition follows the notifications that reach its owner form: spooler
 * status, which carries a job count, and changes of the printer configuration. A job count can be
 * read right after the notification, while a configuration change is checked only after
 * deliverPending() has run the event loop, which lets a burst merge into one refresh. The refresh
 * replaces the object behind Printer(), refills the lists and selects the earlier printer again.
 * Tests change the simulator's fixture first and notify afterwards, since the notification itself
 * says nothing about what changed.
 */
#include "simfixtures.h"

#include "core/sysutils.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

namespace Vandeck {
namespace {

using OwnerHook = SimTest;
using Probe = PrinterDefinitionProbe;

// A form that counts the notifications it receives itself.
struct CountingForm : QWidget {
    int configuration = 0;
    int spooler = 0;
    bool event(QEvent* e) override
    {
        // The comparison adds 0 or 1, and the event still goes on to QWidget, so counting does not
        // alter its handling.
        configuration += e->type() == TPrinterConfigurationEvent::eventType();
        spooler += e->type() == TSpoolerStatusEvent::eventType();
        return QWidget::event(e);
    }
};

void deliverPending()
{
    QCoreApplication::processEvents();
}

TEST_F(OwnerHook, WithoutAnOwnerNothingIsWatched)
{
    TPrinterDefinition d;
    Notifications::spoolerStatus(3);
    // The notification carried 3; with no owner to watch, the count keeps its initial 0.
    EXPECT_EQ(d.JobCount(), 0);
}

TEST_F(OwnerHook, AnOwnerThatIsNoFormIsRefused)
{
    QWidget form;
    QWidget* frame = new QWidget(&form);
    try {
        // An exception from the constructor means d's own destructor never runs, so the check of
        // the frame's children below shows that the parts already built have detached themselves.
        TPrinterDefinition d(frame, frame);
        ADD_FAILURE() << "constructed";
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.message(), "Invalid class typecast");
    }
    EXPECT_TRUE(frame->children().isEmpty()) << "nothing is left of the failed component";
    TPrinterDefinition inFrame(frame);  // placed in a frame, the owner is the frame's form
    Notifications::spoolerStatus(2);
    EXPECT_EQ(inFrame.JobCount(), 2);
}

TEST_F(OwnerHook, TheSpoolerStatusRecordsTheCountAndFiresEveryTime)
{
    CountingForm form;
    TPrinterDefinition d(&form);
    Notifications::spoolerStatus(7);
    EXPECT_EQ(d.JobCount(), 7) << "recorded with no handler assigned";
    QSignalSpy jobs(&d, &TPrinterDefinition::OnJobCountChange);
    Notifications::spoolerStatus(3);
    // The same count again still fires: the event reports each notification, not a change of
    // value.
    Notifications::spoolerStatus(3);
    EXPECT_EQ(jobs.count(), 2);
    EXPECT_EQ(jobs.at(0).at(0).value<QObject*>(), &d);
    EXPECT_EQ(d.JobCount(), 3);
    // One notification before the spy was attached and two after it.
    EXPECT_EQ(form.spooler, 3) << "the form receives every event";
}

TEST_F(OwnerHook, OnAnMdiMainWindowTheMdiAreaIsWatched)
{
    QMainWindow main;
    auto* mdi = new QMdiArea;
    main.setCentralWidget(mdi);
    TPrinterDefinition d(&main);
    // sendEvent delivers before it returns, so the event can live on the stack and no pending
    // events need running.
    TSpoolerStatusEvent toFrame(4);
    QCoreApplication::sendEvent(&main, &toFrame);
    EXPECT_EQ(d.JobCount(), 0);
    TSpoolerStatusEvent toArea(5);
    QCoreApplication::sendEvent(mdi, &toArea);
    EXPECT_EQ(d.JobCount(), 5);
}

TEST_F(OwnerHook, ComponentsOnOneFormEachKeepWatchingWhicheverGoesFirst)
{
    // Both orders are tried, because removing one component's watch must not cut off the other,
    // whether that one began watching earlier or later.
    for (const bool firstGoesFirst : {true, false}) {
        CountingForm form;
        auto* first = new TPrinterDefinition(&form);
        auto* second = new TPrinterDefinition(&form);
        TPrinterDefinition* survivor = firstGoesFirst ? second : first;
        delete (firstGoesFirst ? first : second);
        Notifications::spoolerStatus(6);
        EXPECT_EQ(survivor->JobCount(), 6);
        Notifications::printerConfigurationChanged();
        deliverPending();
        EXPECT_EQ(survivor->count(), 2) << "the printer list was filled again";
        EXPECT_EQ(form.configuration, 1);
        EXPECT_EQ(form.spooler, 1);
    }
}

TEST_F(OwnerHook, AConfigurationChangeRefreshesTheListAndSelectsThePrinterAgain)
{
    CountingForm form;
    TPrinterDefinition d(&form);
    Probe::updateControls(d);
    d.SelectPrinter("Label Jet");
    SimPrinter writer = labelJet();
    // Shares the word "Label" with the printer about to go, so choosing a replacement by likeness
    // would show up below.
    writer.name = "Label Writer";
    sim().fixture().printers.push_back(writer);
    sim().fixture().printers.erase(sim().fixture().printers.begin() + 1);  // Label Jet goes
    // Kept for comparing addresses only; the refresh may have destroyed the object, so it is not
    // dereferenced afterwards.
    TPrinter* before = Printer();
    // A burst of changes is one refresh.
    Notifications::printerConfigurationChanged();
    Notifications::printerConfigurationChanged();
    Notifications::printerConfigurationChanged();
    deliverPending();
    EXPECT_NE(Printer(), before) << "a new printer object";
    EXPECT_EQ(form.configuration, 1);
    QStringList items;
    for (int i = 0; i < d.count(); ++i)
        items << d.itemText(i);
    EXPECT_EQ(items, QStringList({"Office Laser", "Label Writer"}));
    EXPECT_EQ(d.CurrentPrinter(), "Label Jet") << "the printer that went is kept, not one named like it";
    // The list no longer has the chosen printer, so no entry is current, although its name is
    // kept.
    EXPECT_EQ(d.currentIndex(), -1);
    EXPECT_EQ(Probe::printerName(d), "Label Jet");
}

TEST_F(OwnerHook, DuringAJobTheConfigurationChangeIsPassedOnAndFollowedOnceTheJobEnded)
{
    for (const bool abandoned : {false, true}) {
        SCOPED_TRACE(abandoned ? "abandoned" : "delivered");
        CountingForm form;
        TPrinterDefinition d(&form);
        Probe::updateControls(d);
        d.SelectPrinter("Label Jet");
        sim().fixture().printers.push_back(labelJet());
        // The fixture carries over from one round to the next, so the second round needs another
        // name; the list starts with two printers in the first round and three in the second.
        sim().fixture().printers.back().name = abandoned ? "Fourth" : "Third";
        // Taken from the list filled before the new printer was added, so it is the old length: it
        // must hold during the job and grow by one after it.
        const int listed = d.count();
        TPrinter* before = Printer();
        before->beginDoc();
        Notifications::printerConfigurationChanged();
        Notifications::printerConfigurationChanged();
        deliverPending();
        EXPECT_EQ(Printer(), before) << "the job keeps its printer object";
        EXPECT_EQ(d.count(), listed);
        EXPECT_EQ(form.configuration, 1);
        if (abandoned)
            before->abort();
        else
            before->endDoc();
        // Ending the job is not enough by itself here: the held-back refresh is checked once the
        // event loop has run again.
        deliverPending();
        EXPECT_NE(Printer(), before) << "the held-back change is followed once the job ended";
        EXPECT_EQ(d.count(), listed + 1);
        EXPECT_EQ(d.CurrentPrinter(), "Label Jet");
        EXPECT_EQ(Printer()->currentPrinter(), "Label Jet") << "the printer object still holds the setting";
        EXPECT_EQ(form.configuration, 1) << "the form is not told twice";
    }
}

TEST_F(OwnerHook, WhenThePrintersGoTheListsEmptyAndSayWhyAndFillAgainWhenTheyReturn)
{
    QStringList errors;
    Application::setExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    CountingForm form;
    TPrinterDefinition d(&form);
    auto* papers = new QComboBox(&form);
    d.SetComboPaperSize(papers);
    d.Loaded();
    d.SelectPrinter("Label Jet");
    QSignalSpy reasons(&d, &TPrinterDefinition::unavailableReasonChanged);
    // A copy, not a reference, because the next step empties the fixture and the later one
    // restores it from here.
    const SimFixture installed = sim().fixture();

    sim().fixture().printers.clear();
    Notifications::printerConfigurationChanged();
    deliverPending();
    EXPECT_EQ(form.configuration, 1) << "the event still reaches the form";
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(papers->count(), 0);
    EXPECT_EQ(d.unavailableReason(), "No printer is installed");
    EXPECT_EQ(reasons.count(), 1);

    sim().fixture() = installed;
    Notifications::printerConfigurationChanged();
    deliverPending();
    // The handler refers to the local error list, so it is removed before that list goes out of
    // scope.
    Application::setExceptionHandler(nullptr);
    // Losing all printers is reported through unavailableReason, not as an exception passed to the
    // application.
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(d.count(), 2);
    EXPECT_EQ(d.CurrentPrinter(), "Label Jet") << "the printer chosen before is chosen again";
    EXPECT_EQ(papers->count(), 2);
    // The linked box holds Label Jet's papers, so it was refilled for the printer selected again.
    EXPECT_EQ(papers->currentText(), "Label 4x6");
    EXPECT_EQ(d.unavailableReason(), "");
    // One signal when the reason appeared and one when it was cleared.
    EXPECT_EQ(reasons.count(), 2);
}

}  // namespace
}  // namespace Vandeck
