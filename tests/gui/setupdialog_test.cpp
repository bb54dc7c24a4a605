/*
 * Drives the printer setup dialog through its widgets and checks the settings, stored profiles and
 * printed pages that result. Some tests simply show the dialog; those that go through
 * ExecutePrinterSetup first queue their steps with whenModal, because that call returns only once
 * the dialog is closed. Errors raised in handlers land in the fixture's errors list, which several
 * tests check at their end.
 */
#include "guitest.h"

#include "core/profilestore_p.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QShowEvent>
#include <QSignalSpy>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Vandeck {
namespace {

using SetupDialog = GuiTest;

TEST_F(SetupDialog, EachDefaultBoxDisablesTheListBesideIt)
{
    dialog().show();
    TdlgPrinterSetup& d = dialog();
    const struct {
        QCheckBox* box;
        QWidget* list;
        TUseWinDefs member;
    } rows[] = {{controls(d).chkPrinterDefault, d.prtDef(), DefaultPrinter},
                {controls(d).chkPaperSizeDefault, controls(d).cmbPaperSizes, DefaultPaperSize},
                {controls(d).chkBinSourceDefault, controls(d).cmbBinSource, DefaultBin},
                {controls(d).chkPrintQualityDefault, controls(d).cmbPrintQuality, DefaultPrintQuality}};
    for (const auto& row : rows) {
        // The first click sets the flag and disables the list, the second undoes both. Each row so
        // leaves the dialog as it found it and the rows do not affect one another.
        QTest::mouseClick(row.box, Qt::LeftButton);
        EXPECT_FALSE(row.list->isEnabled()) << row.box->objectName().toStdString();
        EXPECT_TRUE(d.prtDef()->UseWinDefaults().testFlag(row.member));
        QTest::mouseClick(row.box, Qt::LeftButton);
        EXPECT_TRUE(row.list->isEnabled());
        EXPECT_FALSE(d.prtDef()->UseWinDefaults().testFlag(row.member));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(SetupDialog, ShowsWhatTheChosenPrinterSaysUnderItsBox)
{
    // Printer 1 is the Label Jet. Its state is changed before the dialog is shown, while the
    // printer the dialog starts on stays idle, so the label must change with the choice. State 5
    // with a message reads "Stopped: Closed for service"; the reason "paused" does not appear in
    // the text.
    sim().fixture().printers[1].status = TPrinterStatus(5, true, {"paused"}, "Closed for service");
    dialog().show();
    auto* status = dialog().findChild<QLabel*>("lblStatus");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), "Idle");
    pick(dialog().prtDef(), "Label Jet");
    EXPECT_EQ(status->text(), "Stopped: Closed for service");
    EXPECT_EQ(status->accessibleName(), "Printer status");
    const QRect box = status->geometry();
    // The braced list needs one element type, hence the casts to QWidget.
    for (const QWidget* other :
         {static_cast<QWidget*>(dialog().prtDef()), static_cast<QWidget*>(controls(dialog()).cmbPaperSizes)})
        EXPECT_FALSE(box.intersects(other->geometry())) << other->objectName().toStdString();
}

TEST_F(SetupDialog, ShowsTheLoadedProfilesOrientationAndDefaults)
{
    saveProfile("Wide", [](TPrinterDefinition& d) { d.PrinterSettings()->SetOrientation(Landscape); });
    saveProfile("Tall", [](TPrinterDefinition& d) {
        d.PrinterSettings()->SetOrientation(Portrait);
        d.SetUseWinDefaults(DefaultPaperSize | DefaultBin);
    });
    // saveProfile works on the dialog's own component, so saving Tall left its two flags set
    // there. They are cleared here, and loading Tall below must bring them back from the store.
    dialog().prtDef()->SetUseWinDefaults({});
    whenModal([&] {
        // Saving Tall also left the component on portrait, so landscape here shows that opening
        // the dialog loaded Wide.
        EXPECT_TRUE(controls(dialog()).rbnLandscape->isChecked());
        EXPECT_FALSE(controls(dialog()).rbnPortrait->isChecked());
    });
    ExecutePrinterSetup("Wide");

    // Loads the profile while the dialog is hidden; its buttons, boxes and lists must follow all
    // the same.
    SelectProfile("Tall");
    TdlgPrinterSetup& d = dialog();
    EXPECT_TRUE(controls(d).rbnPortrait->isChecked());
    EXPECT_TRUE(controls(d).chkPaperSizeDefault->isChecked());
    EXPECT_TRUE(controls(d).chkBinSourceDefault->isChecked());
    EXPECT_FALSE(controls(d).chkPrinterDefault->isChecked());
    EXPECT_FALSE(controls(d).chkPrintQualityDefault->isChecked());
    EXPECT_FALSE(controls(d).cmbPaperSizes->isEnabled());
    EXPECT_FALSE(controls(d).cmbBinSource->isEnabled());
    EXPECT_TRUE(controls(d).cmbPrintQuality->isEnabled());
}

TEST_F(SetupDialog, TheCopiesFieldTakesDigitsOnly)
{
    TdlgPrinterSetup& d = dialog();
    d.prtDef()->SetProfile("Copies");
    d.show();
    controls(d).edtCopies->clear();
    // None of these characters is a digit, so the field stays empty.
    QTest::keyClicks(controls(d).edtCopies, "a-.,x +");
    EXPECT_EQ(controls(d).edtCopies->text(), "");
    QTest::keyClicks(controls(d).edtCopies, "0");
    // Left moves the cursor before the 0 and Delete removes it, so the next 0 stands alone. Had
    // the two keys been swallowed by the digit filter, the text would now be "00".
    QTest::keyClick(controls(d).edtCopies, Qt::Key_Left);  // editing keys still work
    QTest::keyClick(controls(d).edtCopies, Qt::Key_Delete);
    QTest::keyClicks(controls(d).edtCopies, "0");
    EXPECT_EQ(controls(d).edtCopies->text(), "0");
    ASSERT_TRUE(controls(d).btnSave->isEnabled());
    QTest::mouseClick(controls(d).btnSave, Qt::LeftButton);
    EXPECT_TRUE(iniFile().contains("Copies=1\n")) << "0 copies are stored as 1";
    EXPECT_FALSE(controls(d).btnSave->isEnabled());

    // Text from an input method or a compose key is no key press; the field still takes digits only.
    controls(d).edtCopies->setText("2");
    // The cursor goes behind the 2, so an accepted character is appended: the ü is dropped, the 5
    // is taken, and the text becomes "25".
    controls(d).edtCopies->setCursorPosition(1);
    for (const QString& composed : {QStringLiteral("ü"), QStringLiteral("5")}) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(controls(d).edtCopies, &commit);
    }
    EXPECT_EQ(controls(d).edtCopies->text(), "25");
}

TEST_F(SetupDialog, RestoringTheMinimisedDialogKeepsItsUnsavedChanges)
{
    bool kept = false;
    whenModal([&] {
        TdlgPrinterSetup& d = dialog();
        controls(d).edtCopies->setText("7");
        // Sending the event by hand reaches the dialog's show handling without a real window
        // manager. A dialog that loaded its profile on every show event would lose the 7 here.
        QShowEvent restored;  // what the window receives when it is shown again after minimising
        QApplication::sendEvent(&d, &restored);
        kept = controls(d).edtCopies->text() == "7" && controls(d).btnSave->isEnabled() &&
               !controls(d).btnExit->isEnabled();
        // Saving ends the unsaved state, so whenModal's click on Exit, which follows this
        // callback, can close the dialog.
        QTest::mouseClick(controls(d).btnSave, Qt::LeftButton);
    });
    ExecutePrinterSetup("Restored");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(iniFile().contains("Copies=7\n"));

    // The next opening sets the dialog up afresh, with the profile as it is stored then.
    ProfileStore().writeProfileString("Restored", "Copies", "3");
    // The 3 was written straight to the store and not through the component, which still holds 7.
    // The field shows 3 only if opening reads the profile again, and Save staying disabled shows
    // that loading does not count as a change.
    whenModal([&] { kept = controls(dialog()).edtCopies->text() == "3" && !controls(dialog()).btnSave->isEnabled(); });
    ExecutePrinterSetup("Restored");
    EXPECT_TRUE(kept);
}

TEST_F(SetupDialog, SavingWithoutCopiesShowsTheErrorAndWritesNothing)
{
    TdlgPrinterSetup& d = dialog();
    d.prtDef()->SetProfile("Empty");
    d.show();
    // With the whole text selected, one Backspace empties the field whatever number it held.
    controls(d).edtCopies->selectAll();
    QTest::keyClick(controls(d).edtCopies, Qt::Key_Backspace);
    ASSERT_TRUE(controls(d).btnSave->isEnabled());
    // The save handler fails on converting the empty text, and the fixture's exception handler
    // collects the message instead of opening a box. For no [Empty] section to appear, the
    // conversion has to come before the first write.
    QTest::mouseClick(controls(d).btnSave, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList({"'' is not a valid integer value"}));
    EXPECT_FALSE(iniFile().contains("[Empty]"));
    EXPECT_TRUE(controls(d).btnSave->isEnabled()) << "still modified";
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SetupDialog, UnsavedChangesKeepTheDialogOpen)
{
    TdlgPrinterSetup& d = dialog();
    d.prtDef()->SetProfile("Open");
    // Stored first, so that Cancel has a portrait profile to go back to further down.
    d.prtDef()->SaveProfile();
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "clean: Esc does nothing";

    // From here the dialog holds a change that is not saved, which disables Exit. Closing the
    // window and pressing Enter must both leave it open until the change is saved or cancelled.
    QTest::mouseClick(controls(d).rbnLandscape, Qt::LeftButton);
    EXPECT_EQ(d.prtDef()->PrinterSettings()->Orientation(), Landscape);
    EXPECT_FALSE(controls(d).btnExit->isEnabled());
    d.close();
    EXPECT_TRUE(d.isVisible()) << "the close box is refused";
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()) << "Enter does nothing while Exit is disabled";

    QTest::keyClick(&d, Qt::Key_Escape);  // clicks Cancel: the profile is loaded again
    EXPECT_EQ(d.prtDef()->PrinterSettings()->Orientation(), Portrait);
    EXPECT_TRUE(controls(d).rbnPortrait->isChecked());
    EXPECT_TRUE(controls(d).btnExit->isEnabled());

    // Esc typed in the Copies field, which filters the keys it takes, still reaches the dialog; Cancel sets
    // the field back, though the copies in force never changed.
    const QString copies = controls(d).edtCopies->text();
    QTest::keyClicks(controls(d).edtCopies, "4");
    // An ASSERT, because on an unchanged dialog Esc does nothing and the steps after it would
    // prove nothing.
    ASSERT_FALSE(controls(d).btnExit->isEnabled());
    QTest::keyClick(controls(d).edtCopies, Qt::Key_Escape);
    EXPECT_EQ(controls(d).edtCopies->text(), copies);
    EXPECT_TRUE(controls(d).btnExit->isEnabled());
    QTest::keyClick(&d, Qt::Key_Return);  // clicks Exit
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SetupDialog, WithoutAProfileChangesApplyAndNothingIsSaved)
{
    TdlgPrinterSetup& d = dialog();
    // Without a profile name there is nothing to save to and nothing to go back to, so Save and
    // Cancel stay disabled and Exit stays enabled even after a change. That is why whenModal can
    // leave the dialog here with changes made.
    whenModal([&] {
        QTest::mouseClick(controls(d).rbnLandscape, Qt::LeftButton);
        controls(d).edtCopies->setText("3");
        EXPECT_FALSE(controls(d).btnSave->isEnabled());
        EXPECT_FALSE(controls(d).btnCancel->isEnabled());
        EXPECT_TRUE(controls(d).btnExit->isEnabled());
    });
    ExecutePrinterSetup("");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.prtDef()->PrinterSettings()->Orientation(), Landscape) << "leaving undoes nothing";
    EXPECT_EQ(d.prtDef()->PrinterSettings()->Copies(), 3) << "with no Save, leaving passes the copies on";
    // iniFile() returns an empty array for a missing file as well as for an empty one, so either
    // counts as nothing saved.
    EXPECT_TRUE(iniFile().isEmpty());
}

TEST_F(SetupDialog, ChoosingFromTheListsChangesTheSettings)
{
    TdlgPrinterSetup& d = dialog();
    d.prtDef()->SetProfile("Lists");
    d.show();
    // The index depends on the printer's own paper list, so it is looked up by name. findText
    // gives -1 for a missing name, and the ASSERT stops the test before that reaches the list.
    const int a5 = controls(d).cmbPaperSizes->findText("A5");
    ASSERT_GE(a5, 0);
    QSignalSpy papers(d.prtDef(), &TPrinterDefinition::OnPaperChange);
    // setCurrentIndex called from code does not emit activated or textActivated, so both are
    // emitted by hand as a user's choice would do.
    controls(d).cmbPaperSizes->setCurrentIndex(a5);
    emit controls(d).cmbPaperSizes->activated(a5);  // the user's choice, which the dialog and the component both follow
    emit controls(d).cmbPaperSizes->textActivated("A5");
    EXPECT_EQ(d.prtDef()->PrinterSettings()->PaperSize(), "A5");
    EXPECT_EQ(papers.count(), 1) << "the second write of the same name changes nothing";
    EXPECT_TRUE(controls(d).btnSave->isEnabled()) << "the component reported the change";

    const int fine = controls(d).cmbPrintQuality->findText("600 x 600 dpi");
    controls(d).cmbPrintQuality->setCurrentIndex(fine);
    emit controls(d).cmbPrintQuality->activated(fine);
    EXPECT_EQ(d.prtDef()->PrinterSettings()->PrintQuality(), 600);

    const int label = d.prtDef()->findText("Label Jet");
    // The component is itself the list of printers, so a printer is chosen in it in the same way
    // as a paper in its list.
    d.prtDef()->setCurrentIndex(label);
    emit d.prtDef()->activated(label);
    EXPECT_EQ(d.prtDef()->CurrentPrinter(), "Label Jet");
    EXPECT_EQ(controls(d).cmbPaperSizes->count(), 2) << "the linked lists follow the printer";
}

// A window with a component, and the dialog opened from it: once the dialog closes, the window shows what
// was set up in it, says so, and prints that.
TEST_F(SetupDialog, TheWindowItWasOpenedFromShowsAndPrintsWhatWasSetUp)
{
    saveProfile("Letters", [](TPrinterDefinition& d) {
        d.SelectPrinter("Office Laser");
        d.PrinterSettings()->SetPaperSize("Letter");
        d.PrinterSettings()->SetBinSource("Manual feed");
    });
    ComponentWindow window(true);
    // The window starts on a printer other than the profile's, so the Office Laser it shows
    // afterwards must have come from the dialog.
    pick(window.definition, "Label Jet");
    window.boxes.form.activateWindow();
    QCoreApplication::processEvents();
    // processEvents lets the activation take effect. The form has to be the active window when the
    // dialog opens, so the test stops here if it is not.
    ASSERT_EQ(QApplication::activeWindow(), &window.boxes.form);
    QSignalSpy printerChanges(window.definition, &TPrinterDefinition::OnPrinterChange);
    // There is nothing to check while the dialog is open; the call is needed so that something
    // clicks Exit, or ExecutePrinterSetup would not return.
    whenModal([] {});
    ExecutePrinterSetup("Letters");
    EXPECT_GE(printerChanges.count(), 1);
    EXPECT_EQ(window.definition->Profile(), "Letters");
    expectPrintsWhatItShows(sim(), window, "Office Laser", "Letter", "Manual feed");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// Without a profile the dialog sets up what its window prints: it opens on that setting, leaving it unchanged
// changes nothing in the window, and what is changed in it reaches the component whose setting prints, and
// no other.
TEST_F(SetupDialog, WithoutAProfileItSetsUpWhatTheWindowPrints)
{
    ComponentWindow window(true);
    // A second component on the same form, set to the Label Jet while the window's own is set to
    // the Office Laser. If the dialog took its setting from the wrong component, or wrote to both,
    // the checks on this one or on the dialog's lists would fail.
    auto* other = new TPrinterDefinition(&window.boxes.form);
    other->Loaded();
    other->show();
    pick(other, "Label Jet");
    pick(window.definition, "Office Laser");
    pick(window.boxes.papers, "A5");
    pick(window.boxes.qualities, "300 x 300 dpi");
    window.boxes.form.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window.boxes.form);

    QStringList shownInTheDialog;
    whenModal([&] {
        const TdlgPrinterSetup& d = dialog();
        // Copied out while the dialog is open and compared after it has closed, so the values are
        // those the user would have seen.
        shownInTheDialog = {d.prtDef()->currentText(), controls(d).cmbPaperSizes->currentText(),
                            controls(d).cmbPrintQuality->currentText()};
    });
    ExecutePrinterSetup("");
    EXPECT_EQ(shownInTheDialog, QStringList({"Office Laser", "A5", "300 x 300 dpi"}));
    EXPECT_EQ(window.definition->printQuality(), 300);
    EXPECT_EQ(other->CurrentPrinter(), "Label Jet") << "left unchanged, the dialog changes nothing";

    // The modal dialog came in between, so the form is activated again before the second opening.
    window.boxes.form.activateWindow();
    QCoreApplication::processEvents();
    whenModal([&] {
        QTest::mouseClick(controls(dialog()).rbnLandscape, Qt::LeftButton);
        controls(dialog()).edtCopies->setText("2");
    });
    ExecutePrinterSetup("");
    EXPECT_EQ(window.definition->orientation(), Landscape);
    // The 2 is the number of copies typed in the dialog. The tray was not chosen anywhere, so it
    // is the printer's own upper tray.
    expectPrintsWhatItShows(sim(), window, "Office Laser", "A5", "Upper tray", 2);
    // The 300 was picked in the window before the first opening and not touched in the dialog, so
    // it must survive both openings and reach the printed page.
    EXPECT_EQ(sim().documents().back().pages.at(0).devMode.dmPrintQuality, 300);
    EXPECT_EQ(other->CurrentPrinter(), "Label Jet");
    EXPECT_EQ(other->orientation(), Portrait);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A profile not saved yet starts from the printer's own paper and tray, not from the profile shown before,
// and takes those of another printer chosen for it.
TEST_F(SetupDialog, ANewProfileStartsFromThePrintersOwnPaperAndTray)
{
    saveProfile("Letters", [](TPrinterDefinition& d) {
        d.SelectPrinter("Office Laser");
        d.PrinterSettings()->SetPaperSize("A5");
        d.PrinterSettings()->SetBinSource("Manual feed");
    });
    TdlgPrinterSetup& d = dialog();
    // Opening Letters leaves its A5 and manual feed in the dialog's component, which is the state
    // the new profile must not inherit.
    whenModal([] {});
    ExecutePrinterSetup("Letters");
    whenModal([&] {
        EXPECT_EQ(d.prtDef()->currentText(), "Office Laser");
        // A4 and the upper tray are the Office Laser's own values; A5 and "Manual feed" here would
        // be those of Letters.
        EXPECT_EQ(controls(d).cmbPaperSizes->currentText(), "A4");
        EXPECT_EQ(controls(d).cmbBinSource->currentText(), "Upper tray");
        pick(d.prtDef(), "Label Jet");
        // Checked in the list and again in the component, because the list could show the new
        // printer's paper while the setting still held A4.
        EXPECT_EQ(controls(d).cmbPaperSizes->currentText(), "Label 4x6");
        EXPECT_EQ(d.prtDef()->paperSize(), "Label 4x6");
        // Saved inside the callback, since whenModal clicks Exit right after it and Exit is
        // disabled while changes are unsaved.
        controls(d).btnSave->click();
    });
    ExecutePrinterSetup("Labels");
    EXPECT_EQ(TPrinterDefinition::ProfilePrinter("Labels"), "Label Jet");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(SetupDialog, WithoutPrintersItNamesNoPaperOrTrayOfItsOwn)
{
    // SetUp has already built a dialog with the fixture's usual printers. It is deleted before the
    // printers are replaced, and a new one is built with the empty list; TearDown deletes the new
    // one.
    delete dlgPrinterSetup;
    install(SimFixture{VER_PLATFORM_WIN32_NT, QString(), {}});
    dlgPrinterSetup = new TdlgPrinterSetup;
    const TPrinterSettings* s = dialog().prtDef()->PrinterSettings();
    EXPECT_EQ(s->PaperSize(), "") << "no name from when the dialog was designed";
    EXPECT_EQ(s->BinSource(), "");

    // Opened from a window and left, it reports nothing: nothing was asked of a printer.
    ComponentWindow window(true);
    // An active window is needed so that the dialog has one to set up, even though there is no
    // printer behind it.
    window.boxes.form.activateWindow();
    QCoreApplication::processEvents();
    whenModal([] {});
    ExecutePrinterSetup("");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// The dialog names no printer of its own: it starts on the user's default, also beside a printer whose name
// begins like one a developer may have used.
TEST_F(SetupDialog, StartsOnTheUsersDefaultPrinter)
{
    delete dlgPrinterSetup;
    SimFixture fixture = twoPrinters();
    // The renamed printer is the first in the list and the default is the second, so a choice by
    // position or by the start of a name would end on the wrong one.
    fixture.printers[0].name = "Vandeck_Laser_Floor2";
    fixture.defaultPrinter = "Label Jet";
    install(fixture);
    dlgPrinterSetup = new TdlgPrinterSetup;
    EXPECT_EQ(dialog().prtDef()->CurrentPrinter(), "Label Jet");
}

TEST_F(SetupDialog, HasTheCaptionsAndLayoutOfItsForm)
{
    TdlgPrinterSetup& d = dialog();
    EXPECT_EQ(d.windowTitle(), "Printer setup");
    EXPECT_EQ(d.size(), QSize(452, 302));
    d.show();
    EXPECT_EQ(d.pos(), QPoint(309, 119)) << "shown where it was designed, not centred";
    EXPECT_EQ(d.prtDef()->geometry(), QRect(96, 12, 246, 24));
    EXPECT_EQ(controls(d).btnExit->geometry(), QRect(344, 256, 89, 33));
    EXPECT_EQ(controls(d).cmbPaperSizes->toolTip(), "Select the paper size from this combo.");
    // Through the buddy, a mnemonic in the label moves the focus to the list.
    EXPECT_EQ(controls(d).Label2->buddy(), controls(d).cmbPaperSizes);
    EXPECT_TRUE(controls(d).btnExit->isDefault());
    // These links are what lets the component refill the three lists when its printer changes.
    EXPECT_EQ(d.prtDef()->ComboPaperSize(), controls(d).cmbPaperSizes);
    EXPECT_EQ(d.prtDef()->ComboPaperSource(), controls(d).cmbBinSource);
    EXPECT_EQ(d.prtDef()->ComboPrintQuality(), controls(d).cmbPrintQuality);
    EXPECT_EQ(d.prtDef()->PrinterSettings()->PaperSize(), "A4") << "the printer's own";
    QStringList order;
    QWidget* focus = d.prtDef();
    // The focus chain is circular, so the walk starts at the component and ends on coming back to
    // it. Widgets that Tab does not stop at are passed over, and so are those without an object
    // name, which could not be told apart in the expected list.
    do {
        if ((focus->focusPolicy() & Qt::TabFocus) && !focus->objectName().isEmpty())
            order << focus->objectName();
        focus = focus->nextInFocusChain();
    } while (focus != d.prtDef());
    EXPECT_EQ(order, QStringList({"prtDef", "chkPrinterDefault", "cmbPaperSizes", "chkPaperSizeDefault", "cmbBinSource",
                                  "chkBinSourceDefault", "cmbPrintQuality", "chkPrintQualityDefault", "rbnPortrait",
                                  "rbnLandscape", "edtCopies"}));
}

}  // namespace
}  // namespace Vandeck
