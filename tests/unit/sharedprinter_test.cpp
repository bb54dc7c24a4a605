// What a component shows is what prints: each component keeps its own printer and setting, the printer
// object holds those of the component used last, and a notification moves neither.

#include "simfixtures.h"

#include "core/sysutils.h"
#include "widgets/notify_p.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace Vandeck {
namespace {

using SharedPrinter = SimTest;

void notifyConfigurationChange()
{
    Notifications::printerConfigurationChanged();
    QCoreApplication::processEvents();
}

// A window whose choice is made, and a setup dialog made at start that is not shown; whichever of the two
// windows the notification reaches first, neither window's choice moves, and the job prints the window's.
TEST_F(SharedPrinter, ANotificationMovesNeitherTheComponentsChoicesNorWhatPrints)
{
    for (const bool dialogFirst : {true, false}) {
        install(twoPrinters());
        std::unique_ptr<ComponentWindow> dialog;
        if (dialogFirst)
            dialog = std::make_unique<ComponentWindow>(false);
        ComponentWindow window(true);
        if (!dialogFirst)
            dialog = std::make_unique<ComponentWindow>(false);
        pick(window.definition, "Label Jet");
        pick(window.boxes.papers, "A4");
        {
            SCOPED_TRACE("picked");
            expectPrintsWhatItShows(sim(), window, "Label Jet", "A4", "Automatic");
        }

        SimPrinter third = officeLaser();
        third.name = "Third";
        sim().fixture().printers.push_back(third);
        notifyConfigurationChange();
        EXPECT_EQ(window.definition->count(), 3) << "the list follows the printers";
        SCOPED_TRACE(dialogFirst ? "notified, the dialog made first" : "notified, the window made first");
        expectPrintsWhatItShows(sim(), window, "Label Jet", "A4", "Automatic");
        EXPECT_EQ(dialog->definition->printerName(), "Office Laser") << "the dialog keeps its own choice";
        EXPECT_EQ(dialog->definition->paperSize(), "A4");
    }
}

// Two components, each on another printer: each reads its own setting, and the one written last is printed.
TEST_F(SharedPrinter, EachComponentReadsItsOwnSettingAndTheOneUsedLastPrints)
{
    ComponentWindow first(true);
    ComponentWindow second(true);
    pick(first.definition, "Label Jet");
    pick(first.boxes.papers, "Label 4x6");
    pick(second.boxes.papers, "A5");
    pick(second.boxes.bins, "Lower tray");
    EXPECT_EQ(first.definition->paperSize(), "Label 4x6") << "not the paper of the printer used last";
    EXPECT_EQ(first.definition->binSource(), "Automatic");
    expectPrintsWhatItShows(sim(), second, "Office Laser", "A5", "Lower tray");

    first.definition->setCopies(2);
    expectPrintsWhatItShows(sim(), first, "Label Jet", "Label 4x6", "Automatic", 2);
    EXPECT_EQ(second.definition->copies(), 1);
}

// Another default printer: a component keeps the printer chosen in it, with that printer's lists, and says
// nothing; a component that follows the default printer moves to it and announces the change.
TEST_F(SharedPrinter, ANewDefaultPrinterMovesOnlyAComponentThatFollowsIt)
{
    ComponentWindow chosen(true);
    ComponentWindow following(true);
    following.definition->setUseWinDefaults(TUseWinDefaults(DefaultPrinter));
    pick(chosen.definition, "Office Laser");
    QSignalSpy chosenChanges(chosen.definition, &TPrinterDefinition::OnPrinterChange);
    QSignalSpy followingChanges(following.definition, &TPrinterDefinition::OnPrinterChange);

    sim().fixture().defaultPrinter = "Label Jet";
    notifyConfigurationChange();
    EXPECT_EQ(chosenChanges.count(), 0);
    expectPrintsWhatItShows(sim(), chosen, "Office Laser", "A4", "Upper tray");
    EXPECT_EQ(FormWithBoxes::items(chosen.boxes.papers), QStringList({"Letter", "A4", "A5", "User defined"}));
    EXPECT_GE(followingChanges.count(), 1);
    EXPECT_EQ(following.definition->currentText(), "Label Jet");
    EXPECT_EQ(FormWithBoxes::items(following.boxes.papers), QStringList({"A4", "Label 4x6"}));
}

// Two windows, each with its own choice: a job begun in either prints what that window shows, whichever
// was used last.
TEST_F(SharedPrinter, AJobBegunInAWindowPrintsWhatThatWindowShows)
{
    ComponentWindow labels(true);
    ComponentWindow letters(true);
    pick(labels.definition, "Label Jet");
    pick(letters.boxes.papers, "A5");
    for (ComponentWindow* window : {&labels, &letters, &labels}) {
        if (window == &labels)
            expectPrintsWhatItShows(sim(), labels, "Label Jet", "Label 4x6", "Automatic");
        else
            expectPrintsWhatItShows(sim(), letters, "Office Laser", "A5", "Upper tray");
    }
}

// A printer that goes: a component on it keeps it and its setting, shows it as not installed and says why,
// and a job from its window fails with that reason; a component that follows the default printer moves to
// the new one and says so. When the printer returns, the window prints there again.
TEST_F(SharedPrinter, APrinterThatGoesIsShownUnavailableAndItsJobsFailUntilItReturns)
{
    SimFixture labelsFirst = twoPrinters();
    labelsFirst.defaultPrinter = "Label Jet";
    install(labelsFirst);
    ComponentWindow window(true);
    ComponentWindow following(true);
    following.definition->setUseWinDefaults(TUseWinDefaults(DefaultPrinter));
    pick(window.definition, "Label Jet");
    pick(window.boxes.papers, "Label 4x6");
    QSignalSpy followingChanges(following.definition, &TPrinterDefinition::OnPrinterChange);

    const SimFixture installed = sim().fixture();
    sim().fixture().printers.pop_back();  // Label Jet goes; the server's default is now the other printer
    sim().fixture().defaultPrinter = "Office Laser";
    notifyConfigurationChange();
    TPrinterDefinition& d = *window.definition;
    EXPECT_EQ(d.currentIndex(), -1) << "no other printer is shown in its place";
    EXPECT_EQ(d.placeholderText(), "Label Jet (not installed)");
    EXPECT_EQ(d.printerName(), "Label Jet");
    EXPECT_EQ(d.paperSize(), "Label 4x6");
    EXPECT_EQ(window.boxes.papers->currentText(), "Label 4x6");
    EXPECT_EQ(d.unavailableReason(), "The printer Label Jet is no longer installed");
    // Whatever asks the printer object for its printer meanwhile (a job count, a page layout read) does not
    // make the printer that went printable.
    EXPECT_EQ(Printer()->currentPrinter(), "Office Laser");
    window.boxes.form.activateWindow();
    QCoreApplication::processEvents();
    const size_t printed = sim().documents().size();
    try {
        Printer()->beginDoc();
        ADD_FAILURE() << "a job from the window began on " << Printer()->currentPrinter().toStdString();
        Printer()->endDoc();
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), "The printer Label Jet is no longer installed");
    }
    EXPECT_EQ(sim().documents().size(), printed) << "nothing printed elsewhere";
    EXPECT_GE(followingChanges.count(), 1);
    expectPrintsWhatItShows(sim(), following, "Office Laser", "A4", "Upper tray");
    EXPECT_TRUE(following.definition->unavailableReason().isEmpty());
    following.definition->adoptSetting(d);  // a setting on a printer that went is not taken over
    EXPECT_EQ(following.definition->printerName(), "Office Laser");

    sim().fixture() = installed;
    notifyConfigurationChange();
    EXPECT_TRUE(d.unavailableReason().isEmpty());
    EXPECT_TRUE(d.placeholderText().isEmpty());
    expectPrintsWhatItShows(sim(), window, "Label Jet", "Label 4x6", "Automatic");
}

// A printer the program chooses on the printer object itself is what a window without a component prints,
// also after a notification: the component used before does not take it back.
TEST_F(SharedPrinter, APrinterTheProgramChoosesOnThePrinterObjectStaysChosenThroughNotifications)
{
    ComponentWindow window(true);
    pick(window.definition, "Office Laser");
    Printer()->setPrinterIndex(1);  // Label Jet, which is not the default printer
    notifyConfigurationChange();
    QWidget plain;
    plain.show();
    plain.activateWindow();
    QCoreApplication::processEvents();
    Printer()->beginDoc();
    Printer()->endDoc();
    EXPECT_EQ(sim().documents().back().printer, "Label Jet");
    EXPECT_EQ(window.definition->printerName(), "Office Laser");

    // Asked for the default printer again, the printer object follows it.
    Printer()->setPrinterIndex(-1);
    sim().fixture().defaultPrinter = "Label Jet";
    notifyConfigurationChange();
    sim().fixture().defaultPrinter = "Office Laser";
    notifyConfigurationChange();
    plain.activateWindow();
    QCoreApplication::processEvents();
    Printer()->beginDoc();
    Printer()->endDoc();
    EXPECT_EQ(sim().documents().back().printer, "Office Laser");
}

TEST_F(SharedPrinter, APrinterTheProgramChoseThatGoesRefusesJobsUntilItReturns)
{
    ComponentWindow window(true);
    Printer()->setPrinterIndex(1);  // Label Jet
    const SimPrinter labelJet = sim().fixture().printers.back();
    sim().fixture().printers.pop_back();
    notifyConfigurationChange();
    notifyConfigurationChange();  // a second change while it is away
    QWidget plain;
    plain.show();
    plain.activateWindow();
    QCoreApplication::processEvents();
    const size_t printed = sim().documents().size();
    try {
        Printer()->beginDoc();
        Printer()->endDoc();
        ADD_FAILURE() << "a job on a printer that went away was begun";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.message(), "The printer Label Jet is no longer installed");
    }
    EXPECT_EQ(sim().documents().size(), printed) << "nothing printed on another printer";

    sim().fixture().printers.push_back(labelJet);
    notifyConfigurationChange();
    plain.activateWindow();
    QCoreApplication::processEvents();
    Printer()->beginDoc();
    Printer()->endDoc();
    EXPECT_EQ(sim().documents().back().printer, "Label Jet");
}

}  // namespace
}  // namespace Vandeck
