#pragma once
// Printers for the unit tests on the simulated print system, a test base that installs them as the
// process's print system and printer object, and a probe into the component's private state.

#include "backends/sim/simprintsystem.h"
#include "component/printerdefinition_p.h"
#include "printing/printer.h"

#include <QComboBox>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace Vandeck {

// A laser printer with three bins, four papers (the user-defined one included) and two resolutions.
SimPrinter officeLaser();
// A label printer: one bin, two papers, one resolution; its contexts never take new settings.
SimPrinter labelJet();
// Office Laser (the default) and Label Jet on the NT platform.
SimFixture twoPrinters();

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { install(twoPrinters()); }
    void TearDown() override;
    // Makes fixture the print system and gives the process a new printer object on it.
    void install(SimFixture fixture);
    SimulatedPrintSystem& sim() { return *m_sim; }

private:
    std::shared_ptr<SimulatedPrintSystem> m_sim;
};

// The same, with a profile store of the test's own (XDG_CONFIG_HOME in a folder of its own).
class ProfileTest : public SimTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QString configPath() const { return m_config.path(); }

private:
    QTemporaryDir m_config;
    QByteArray m_saved;
};

// Reads the component's private state, which the tests check against the documented behaviour.
struct PrinterDefinitionProbe {
    static TPrinterDefinitionModelPrivate& model(TPrinterDefinition& d)
    {
        return *TPrinterDefinitionModelPrivate::get(&d.model());
    }
    static DEVMODE devMode(TPrinterDefinition& d);  // a copy of the device mode the component works on
    static int paperId(TPrinterDefinition& d) { return model(d).FPaperId; }
    static int binId(TPrinterDefinition& d) { return model(d).FBinId; }
    static bool updating(TPrinterDefinition& d) { return model(d).FUpdating; }
    static bool pageReset(TPrinterDefinition& d) { return model(d).FPageReset; }
    static bool changed(TPrinterDefinition& d) { return model(d).settings()->FChanged; }
    static const QString& storedPaper(TPrinterDefinition& d) { return model(d).settings()->FPaperSize; }
    static const QString& printerName(TPrinterDefinition& d) { return model(d).FPrinterName; }
    static const QString& port(TPrinterDefinition& d) { return model(d).FPort; }
    static bool lockDevMode(TPrinterDefinition& d) { return model(d).LockDevMode(); }
    static void unlockDevMode(TPrinterDefinition& d) { model(d).UnlockDevMode(); }
    static void handOver(TPrinterDefinition& d) { model(d).handOver(); }
    static void updateControls(TPrinterDefinition& d) { model(d).UpdateControls(); }
};

}  // namespace Vandeck

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace Vandeck {

// A form with the three combo boxes that a component links to: papers, bins and qualities.
struct FormWithBoxes {
    QWidget form;
    QComboBox* papers = new QComboBox(&form);
    QComboBox* bins = new QComboBox(&form);
    QComboBox* qualities = new QComboBox(&form);
    static QStringList items(const QComboBox* box);
};

// A user's pick in a box: the item chosen, and the signals a user's choice sends.
void pick(QComboBox* box, const QString& text);

// A window with a component and its three linked boxes, its set-up ended.
struct ComponentWindow {
    FormWithBoxes boxes;
    TPrinterDefinition* definition = new TPrinterDefinition(&boxes.form);
    explicit ComponentWindow(bool shown);
};

// What the component of a window shows, in its own list, its linked boxes and its getters; and that a page
// printed through the printer object from that window (made the active one where it is shown) arrives with
// exactly that.
void expectPrintsWhatItShows(SimulatedPrintSystem& sim, ComponentWindow& window, const QString& printer,
                             const QString& paper, const QString& bin, int copies = 1);

// The box around the dark pixels of an image: where something was drawn on a white page.
QRect inkBox(const QImage& page);

// A component made at run time and brought to its working state, as an application does: choosing a printer
// ends the first refresh.
std::unique_ptr<TPrinterDefinition> runtimeComponent(QWidget* parent = nullptr,
                                                     const QString& printer = "Office Laser");

}  // namespace Vandeck
