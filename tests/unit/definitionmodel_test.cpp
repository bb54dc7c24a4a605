/*
 * Drives the printer definition first as a bare model, then through the component built around
 * one. The first test sets printer, paper and copies on the model, looks for the same values in
 * the device mode block the printer object holds, and takes them through a saved profile into a
 * second model. The second test changes a component's model directly and expects the linked paper
 * box, the component's text and the signals' sender to follow.
 */
#include "simfixtures.h"

#include <QSignalSpy>

namespace Vandeck {
namespace {

using DefinitionModel = ProfileTest;

// Takes the sender from the first argument of the latest emission. A spy that caught nothing gives
// null, so a missing signal fails the comparison instead of reading from an empty list.
QObject* senderOf(const QSignalSpy& spy)
{
    return spy.isEmpty() ? nullptr : spy.last().at(0).value<QObject*>();
}

TEST_F(DefinitionModel, AModelWithoutAViewChoosesPrintsAndKeepsProfilesAtOnce)
{
    TPrinterDefinitionModel model;
    QSignalSpy papers(&model, &TPrinterDefinitionModel::OnPaperChange);
    // No set-up to end: a setting is written at once, on the default printer to begin with.
    model.PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(model.CurrentPrinter(), "Office Laser");
    EXPECT_EQ(model.PrinterSettings()->PaperSize(), "A5");
    model.SelectPrinter("Label Jet");
    model.PrinterSettings()->SetPaperSize("A4");
    model.PrinterSettings()->SetCopies(3);
    EXPECT_EQ(model.CurrentPrinter(), "Label Jet");
    EXPECT_EQ(model.capabilities().papers().names(), QStringList({"A4", "Label 4x6"}));
    EXPECT_EQ(model.PrinterSettings()->PaperSize(), "A4");
    EXPECT_EQ(senderOf(papers), &model) << "without a view the model is the sender";

    // The printer object prints the model's setting.
    EXPECT_EQ(Printer()->currentPrinter(), "Label Jet");
    QString device, driver, port;
    HGLOBAL block = 0;
    Printer()->getDevice(device, driver, port, block);
    // The block is read between lock and unlock; the pointer is not used after that.
    const auto* held = static_cast<const DEVMODE*>(MovableMemory::lock(block));
    EXPECT_EQ(held->dmPaperSize, 9);
    EXPECT_EQ(held->dmCopies, 3);
    MovableMemory::unlock(block);

    model.SetProfile("Labels");
    model.SaveProfile();
    TPrinterDefinitionModel loaded;
    loaded.SetProfile("Labels");
    loaded.LoadProfile();
    EXPECT_EQ(loaded.CurrentPrinter(), "Label Jet");
    EXPECT_EQ(loaded.PrinterSettings()->PaperSize(), "A4");
    EXPECT_EQ(loaded.PrinterSettings()->Copies(), 3);
}

TEST_F(DefinitionModel, TheComponentShowsWhatItsModelHoldsAndNamesItselfTheSender)
{
    FormWithBoxes boxes;
    TPrinterDefinition d(&boxes.form);
    d.SetComboPaperSize(boxes.papers);
    // The set-up ends before the spies are attached, so its own signals are not recorded.
    d.Loaded();
    QSignalSpy printers(&d, &TPrinterDefinition::OnPrinterChange);
    QSignalSpy papers(&d, &TPrinterDefinition::OnPaperChange);
    d.model().SelectPrinter("Label Jet");
    d.model().PrinterSettings()->SetPaperSize("A4");
    EXPECT_EQ(d.currentText(), "Label Jet");
    EXPECT_EQ(FormWithBoxes::items(boxes.papers), QStringList({"A4", "Label 4x6"}));
    EXPECT_EQ(boxes.papers->currentText(), "A4");
    EXPECT_EQ(senderOf(printers), &d);
    EXPECT_EQ(senderOf(papers), &d);
    EXPECT_EQ(d.paperSize(), "A4");
}

}  // namespace
}  // namespace Vandeck
