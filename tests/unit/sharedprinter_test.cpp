// What a component shows is what prints: each component keeps its own printer and setting, the printer
// object holds those of the component used last, and a notification moves neither.

#include "simfixtures.h"

#include "platform/notify.h"
#include "platform/sysutils.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace Vandeck {
namespace {

using SharedPrinter = SimTest;

// A user's pick in a box.
void pick(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(text);
}

// A window with a component and its three linked boxes.
struct Window {
    FormWithBoxes boxes;
    TPrinterDefinition* definition = new TPrinterDefinition(&boxes.form);
    explicit Window(bool shown)
    {
        definition->SetComboPaperSize(boxes.papers);
        definition->SetComboPaperSource(boxes.bins);
        definition->SetComboPrintQuality(boxes.qualities);
        definition->Loaded();
        if (shown)
            boxes.form.show();
    }
};

struct Printed {
    QString printer;
    QString paper;
    QString bin;
    int copies = 0;
};

// One page printed through the printer object, as the printer received it.
Printed printOnePage(SimulatedPrintSystem& sim)
{
    Printer()->beginDoc();
    Printer()->endDoc();
    const SimDocument& document = sim.documents().back();
    const DEVMODE& page = document.pages.at(0).devMode;
    Printed printed{document.printer, {}, {}, page.dmCopies};
    for (const SimPrinter& printer : sim.fixture().printers)
        if (printer.name == document.printer) {
            for (const SimPaper& paper : printer.papers)
                if (paper.id == page.dmPaperSize)
                    printed.paper = paper.name;
            for (const SimBin& bin : printer.bins)
                if (bin.id == page.dmDefaultSource)
                    printed.bin = bin.name;
        }
    return printed;
}

// What the component shows, in its own list, its linked boxes and its getters, and that the printer received
// exactly that.
void expectPrintsWhatItShows(SimulatedPrintSystem& sim, Window& window, const QString& printer, const QString& paper,
                             const QString& bin, int copies = 1)
{
    TPrinterDefinition& d = *window.definition;
    EXPECT_EQ(d.currentText(), printer);
    EXPECT_EQ(d.printerName(), printer);
    EXPECT_EQ(d.paperSize(), paper);
    EXPECT_EQ(window.boxes.papers->currentText(), paper);
    EXPECT_EQ(d.binSource(), bin);
    EXPECT_EQ(window.boxes.bins->currentText(), bin);
    EXPECT_EQ(d.copies(), copies);
    const Printed printed = printOnePage(sim);
    EXPECT_EQ(printed.printer, printer);
    EXPECT_EQ(printed.paper, paper);
    EXPECT_EQ(printed.bin, bin);
    EXPECT_EQ(printed.copies, copies);
}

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
        std::unique_ptr<Window> dialog;
        if (dialogFirst)
            dialog = std::make_unique<Window>(false);
        Window window(true);
        if (!dialogFirst)
            dialog = std::make_unique<Window>(false);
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

// Two components in one window, each on another printer: each reads its own setting, and the one written
// last is printed.
TEST_F(SharedPrinter, EachComponentReadsItsOwnSettingAndTheOneUsedLastPrints)
{
    Window first(true);
    Window second(true);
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
    Window chosen(true);
    Window following(true);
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

}  // namespace
}  // namespace Vandeck
