/*
 * Checks how a TPrinterDefinition and the combo boxes linked to it keep each other up to date, run
 * against simulated printers. Settings flow one way, from PrinterSettings() into the boxes and out
 * as change events; picks flow the other way, from a box's signal into the setting and the
 * DEVMODE. Probe::updateControls forces a full refresh, which announces paper, bin and quality in
 * two passes, so several tests expect two events from one refresh. Where a test has a Form, it is
 * declared before the component, so the component is destroyed first.
 */
#include "simfixtures.h"

#include <QSignalSpy>
#include <QWidget>

namespace Vandeck {
namespace {

using LinkedCombos = SimTest;
using Probe = PrinterDefinitionProbe;

using Form = FormWithBoxes;

TEST_F(LinkedCombos, LinkingFillsTheBoxesAndSelectsTheCurrentChoice)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    // Set before any box is linked: filling a box later has to pick up a choice made while there
    // was none.
    d->PrinterSettings()->SetPaperSize("A5");
    d->PrinterSettings()->SetBinSource("Lower tray");
    d->SetComboPaperSize(f.papers);
    EXPECT_EQ(f.papers->count(), 4);
    EXPECT_EQ(f.papers->currentText(), "A5");
    // The item data holds the paper's number and its size in tenths of a millimetre: A5 is 148 x
    // 210 mm, hence 1480 and 2100.
    EXPECT_EQ(f.papers->currentData().value<TWordRef>(), (TWordRef{11, 1480, 2100}));
    d->SetComboPaperSource(f.bins);
    EXPECT_EQ(f.bins->currentText(), "Lower tray");
    d->SetComboPrintQuality(f.qualities);
    EXPECT_EQ(f.qualities->count(), 6);
    EXPECT_EQ(f.qualities->currentText(), "600 x 600 dpi") << "the printer's own";
    EXPECT_EQ(d->currentText(), "Office Laser");
}

TEST_F(LinkedCombos, AFullRefreshFiresSevenEventsInTheirOrder)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    d->SetComboPaperSize(f.papers);
    QStringList calls;
    QList<bool> updating;
    // The inner lambda copies name, since record has returned by the time a handler runs; the
    // lists and the component outlive the refresh and are taken by reference.
    const auto record = [&](const char* name) {
        return [&calls, &updating, &d, name](QObject* sender) {
            EXPECT_EQ(sender, d.get());
            calls << name;
            updating << Probe::updating(*d);
        };
    };
    // Connected after the box is linked, so the record starts with the refresh itself.
    QObject::connect(d.get(), &TPrinterDefinition::OnPrinterChange, record("printer"));
    QObject::connect(d.get(), &TPrinterDefinition::OnPaperChange, record("paper"));
    QObject::connect(d.get(), &TPrinterDefinition::OnBinChange, record("bin"));
    QObject::connect(d.get(), &TPrinterDefinition::OnPrintQualityChange, record("quality"));
    Probe::updateControls(*d);
    EXPECT_EQ(calls, QStringList({"bin", "paper", "quality", "printer", "paper", "bin", "quality"}));
    // Pairs with the calls index by index: the first three events fire while the updating flag is
    // set, the last four once it is cleared.
    EXPECT_EQ(updating, QList<bool>({true, true, true, false, false, false, false}));
}

TEST_F(LinkedCombos, HandlersCannotSelectWhileTheListsAreRefilled)
{
    auto d = runtimeComponent();
    d->PrinterSettings()->SetPaperSize("Letter");
    int paperEvents = 0;
    // The count goes up before the test, so the setter runs in the first event alone, and a paper
    // event caused by it would push the total past the two expected, one for each pass.
    QObject::connect(d.get(), &TPrinterDefinition::OnPaperChange, [&] {
        if (++paperEvents == 1)
            d->PrinterSettings()->SetPaperSize("A5");  // during the first pass: ignored
    });
    Probe::updateControls(*d);
    EXPECT_EQ(Probe::storedPaper(*d), "Letter");
    EXPECT_EQ(Probe::devMode(*d).dmPaperSize, 1);
    EXPECT_EQ(paperEvents, 2);
}

TEST_F(LinkedCombos, PaperEventsFireOnlyForARealChange)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    d->SetComboPaperSize(f.papers);
    QSignalSpy paper(d.get(), &TPrinterDefinition::OnPaperChange);
    d->PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(paper.count(), 1);
    EXPECT_EQ(f.papers->currentText(), "A5");
    d->PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(paper.count(), 1) << "the same name, same case: nothing";
    // The stored name is compared with regard to case, the printer's list without: "a5" differs
    // from the stored "A5", so it counts as a change, yet it finds the same paper.
    d->PrinterSettings()->SetPaperSize("a5");
    EXPECT_EQ(paper.count(), 2) << "another spelling is stored as the list has it, and announced";
    EXPECT_EQ(Probe::storedPaper(*d), "A5");
    d->PrinterSettings()->SetPaperSize("Tabloid Extra");
    EXPECT_EQ(paper.count(), 3) << "the best match (Letter) is a change too";

    d->SetComboPaperSize(nullptr);
    d->PrinterSettings()->SetPaperSize("A4");
    EXPECT_EQ(paper.count(), 4) << "the event fires with no box linked";
}

TEST_F(LinkedCombos, ANameThePrinterLacksIsKeptWhileTheBoxShowsThePaperInForce)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    d->PrinterSettings()->SetBinSource("LOWER TRAY");
    d->SetComboPaperSource(f.bins);
    EXPECT_EQ(f.bins->currentText(), "Lower tray") << "letter case does not matter";

    SimFixture fixture = twoPrinters();
    // The second printer is left with one paper, 4 x 6 inches in tenths of a millimetre: 4 * 254 =
    // 1016 and 6 * 254 = 1524.
    fixture.printers[1].papers = {{300, QString::fromUtf8("Étiquette 4x6"), 1016, 1524}};
    install(fixture);
    auto e = runtimeComponent(&f.form);
    e->PrinterSettings()->SetPaperSize("A5");
    e->SetComboPaperSize(f.papers);
    e->SelectPrinter("Label Jet");  // no A5 there: the printer's own, the name kept for a printer that has it
    EXPECT_EQ(Probe::storedPaper(*e), "A5");
    EXPECT_EQ(f.papers->currentText(), QString::fromUtf8("Étiquette 4x6"));
    // PaperSize() reports the paper in force, as the box does, while the stored name still says
    // A5.
    EXPECT_EQ(e->PrinterSettings()->PaperSize(), f.papers->currentText());
}

TEST_F(LinkedCombos, ABoxThatGoesAwayIsUnlinked)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    d->SetComboPaperSize(f.papers);
    d->SetComboPaperSource(f.bins);
    // No call unlinks the box first: the component must notice the deletion by itself, or the
    // refresh below would work on a dead pointer.
    delete f.papers;
    EXPECT_EQ(d->ComboPaperSize(), nullptr);
    EXPECT_EQ(d->ComboPaperSource(), f.bins);
    QSignalSpy paper(d.get(), &TPrinterDefinition::OnPaperChange);
    Probe::updateControls(*d);
    EXPECT_EQ(paper.count(), 2);
}

TEST_F(LinkedCombos, WithoutAParentOnlyTheLinkedBoxesAreRefreshed)
{
    Form f;
    TPrinterDefinition d;
    d.SetComboPaperSize(f.papers);
    QSignalSpy printer(&d, &TPrinterDefinition::OnPrinterChange);
    QSignalSpy bin(&d, &TPrinterDefinition::OnBinChange);
    Probe::updateControls(d);
    // The component's own printer list stays empty, yet the linked box gets its four papers and
    // the events fire as often as in a full refresh.
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(f.papers->count(), 4);
    EXPECT_EQ(printer.count(), 1);
    EXPECT_EQ(bin.count(), 2);
}

TEST_F(LinkedCombos, APickInALinkedBoxWritesItsSetting)
{
    Form f;
    auto d = runtimeComponent(&f.form);
    d->SetComboPaperSize(f.papers);
    d->SetComboPaperSource(f.bins);
    d->SetComboPrintQuality(f.qualities);
    QSignalSpy papers(d.get(), &TPrinterDefinition::OnPaperChange);
    // A pick by index, as a program makes it (a user's pick emits textActivated as well).
    const auto pick = [](QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        box->setCurrentIndex(i);
        // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal is sent
        // by hand.
        emit box->activated(i);
    };
    pick(f.papers, "A5");
    pick(f.bins, "Lower tray");
    pick(f.qualities, "300 x 300 dpi");
    // Writing the setting updates the box in turn; that must not come back as a second change.
    EXPECT_EQ(papers.count(), 1);
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A5");
    EXPECT_EQ(d->PrinterSettings()->PrintQuality(), 300);
    const DEVMODE dm = Probe::devMode(*d);
    EXPECT_EQ(dm.dmPaperSize, 11);
    EXPECT_EQ(dm.dmDefaultSource, 2);
    EXPECT_EQ(dm.dmPrintQuality, 300);

    // A program that handles the picks itself turns the link off; an unlinked box writes nothing either.
    d->setLinksPicks(false);
    pick(f.papers, "Letter");
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A5");
    // Switched on again before the box is unlinked, so the last pick tests the missing link alone.
    d->setLinksPicks(true);
    d->SetComboPaperSize(nullptr);
    pick(f.papers, "Letter");
    EXPECT_EQ(d->PrinterSettings()->PaperSize(), "A5");
}

}  // namespace
}  // namespace Vandeck
