/*
 * Follows a printer definition component from construction to the end of its set-up, by each way
 * it can get there. A form loader writes stored properties and then sends the loaded-notification,
 * a program calls Loaded itself, or the event loop finishes the set-up later. Until then the
 * component counts as updating: names are recorded, but the device mode and the linked boxes wait.
 * The tests look at both sides of that step through the probe, and also check that an error while
 * loading leaves no component stuck in the loading state.
 */
#include "simfixtures.h"

#include "core/formloading.h"
#include "core/sysutils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QWidget>

namespace Vandeck {
namespace {

using Lifecycle = SimTest;
using Probe = PrinterDefinitionProbe;

TEST_F(Lifecycle, ANewComponentHoldsTheInitialSettings)
{
    // Made without a form and without Loaded, so the values are those of the constructor. Quality
    // is the High level and both paper measures are 0, although the printer's capabilities have
    // already been read.
    TPrinterDefinition d;
    TPrinterSettings* s = d.PrinterSettings();
    EXPECT_EQ(s->Copies(), 1);
    EXPECT_EQ(s->PrintQuality(), -4);
    EXPECT_EQ(s->GetQualityName(s->PrintQuality()), "High");
    EXPECT_EQ(s->Orientation(), Portrait);
    EXPECT_EQ(s->Duplex(), Simplex);
    EXPECT_EQ(s->PaperWidth(), 0);
    EXPECT_EQ(s->PaperLength(), 0);
    EXPECT_EQ(d.UseWinDefaults(), TUseWinDefaults());
    EXPECT_EQ(d.Profile(), "");
    EXPECT_TRUE(Probe::updating(d));
    EXPECT_EQ(d.count(), 0) << "the own list is filled by the first refresh";
    EXPECT_FALSE(d.isEditable());
    EXPECT_EQ(d.capabilities().papers().count(), 4) << "the capabilities of the current printer are read at once";
}

TEST_F(Lifecycle, TheWindowsDefaultsSetIsOneByte)
{
    // The set is a sum of bits: 1 for the printer, 2 for the bin, 4 for the paper size and 16 for
    // the print quality. Printer and paper size together give 1 + 4 = 5.
    EXPECT_EQ(TUseWinDefaults(DefaultPrinter | DefaultPaperSize).toInt(), 5);
    EXPECT_EQ(TUseWinDefaults(DefaultBin | DefaultPaperSize).toInt(), 6);
    EXPECT_EQ(TUseWinDefaults(DefaultPrintQuality).toInt(), 16);
}

TEST_F(Lifecycle, PropertiesAreReadAndWrittenByName)
{
    auto d = runtimeComponent();
    // A name written as a property is matched against the installed printers and reads back in the
    // printer's own spelling.
    EXPECT_TRUE(d->setProperty("PrinterName", "label jet"));
    EXPECT_EQ(d->property("PrinterName").toString(), "Label Jet");
    auto* s = d->property("PrinterSettings").value<TPrinterSettings*>();
    ASSERT_EQ(s, d->PrinterSettings());
    EXPECT_TRUE(s->setProperty("Orientation", "Landscape"));
    EXPECT_EQ(s->Orientation(), Landscape);
    // A profile name longer than 80 characters is cut to 80.
    EXPECT_TRUE(d->setProperty("Profile", QString(100, 'p')));
    EXPECT_EQ(d->property("Profile").toString(), QString(80, 'p'));
    EXPECT_TRUE(d->setProperty("UseWinDefaults", "DefaultBin|DefaultDuplex"));
    EXPECT_EQ(d->UseWinDefaults(), DefaultBin | DefaultDuplex);
}

// A form with a component "prtDef" and a paper box "cmbPaper", restored from stored properties.
struct StoredForm {
    // Parent of the component and the box, so it deletes both when the structure goes; the two
    // pointers below own nothing.
    QWidget form;
    TPrinterDefinition* d;
    QComboBox* paperBox;
    StoredForm()
    {
        d = new TPrinterDefinition(&form);
        // The loader finds its targets by object name, so these names must equal the ones used in
        // the stored properties.
        d->setObjectName("prtDef");
        paperBox = new QComboBox(&form);
        paperBox->setObjectName("cmbPaper");
    }
};

TEST_F(Lifecycle, LoadingAFormAppliesTheStoredPaperAndBinAfterAllPropertiesAreWritten)
{
    StoredForm f;
    QStringList events;
    QObject::connect(f.d, &TPrinterDefinition::OnPaperChange,
                     [&] { events << "paper:" + f.d->PrinterSettings()->PaperSize(); });
    QObject::connect(f.d, &TPrinterDefinition::OnBinChange,
                     [&] { events << "bin:" + f.d->PrinterSettings()->BinSource(); });
    // Taken before the load, so resets made while the form was being built do not count towards
    // the one expected.
    const int appliedBefore = sim().counters().resets;
    // The names are stored in lower case on purpose: "a5" and "lower tray" need the match after
    // the refresh to become the printer's spelling. The box is given as a reference by name, which
    // has to be resolved to the widget.
    FormLoader::load(&f.form, {
                                  {"prtDef", "PrinterName", "Office Laser"},
                                  {"prtDef", "PrinterSettings.PaperSize", "a5"},
                                  {"prtDef", "PrinterSettings.BinSource", "lower tray"},
                                  {"prtDef", "PrinterSettings.Copies", 3},
                                  {"prtDef", "PrinterSettings.PrintQuality", 300},
                                  {"prtDef", "PrinterSettings.Duplex", "LongEdge"},
                                  {"prtDef", "PrinterSettings.PaperWidth", 210},
                                  {"prtDef", "PrinterSettings.PaperLength", 296.9},
                                  {"prtDef", "UseWinDefaults", 0},
                                  {"prtDef", "ComboPaperSize", QVariant::fromValue(ComponentReference{"cmbPaper"})},
                              });
    EXPECT_FALSE(f.d->loading());
    EXPECT_FALSE(Probe::updating(*f.d));
    EXPECT_FALSE(Probe::changed(*f.d));
    EXPECT_EQ(f.d->ComboPaperSize(), f.paperBox);
    EXPECT_EQ(f.paperBox->currentText(), "A5");
    EXPECT_EQ(f.d->count(), 2) << "the own list was filled";
    EXPECT_EQ(f.d->currentText(), "Office Laser");

    // After the refresh the stored names are matched, paper first, then bin; both change their spelling.
    ASSERT_GE(events.size(), 2);
    // Looks at the last two signals alone; writes during loading may have announced the names
    // earlier in their stored spelling.
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({"paper:A5", "bin:Lower tray"}));

    const DEVMODE dm = Probe::devMode(*f.d);
    EXPECT_EQ(dm.dmPaperSize, 11);
    EXPECT_EQ(dm.dmDefaultSource, 2);
    EXPECT_EQ(dm.dmCopies, 3);
    EXPECT_EQ(dm.dmPrintQuality, 300);
    EXPECT_EQ(dm.dmDuplex, DMDUP_VERTICAL);
    EXPECT_EQ(f.d->PrinterSettings()->PaperWidth(), 148) << "the stored custom size was ignored: A4 was not custom";

    EXPECT_EQ(sim().counters().resets, appliedBefore + 1) << "loading ends with a reset of the printer's context";
    EXPECT_TRUE(Probe::pageReset(*f.d));
}

TEST_F(Lifecycle, WritesDuringLoadingOnlyRecordNames)
{
    StoredForm f;
    // Starts at 0, which is not an orientation. The final check for portrait therefore also fails
    // if the signal never came.
    int orientationDuringLoading = 0;
    QObject::connect(f.d, &TPrinterDefinition::OnOrientationChange,
                     [&] { orientationDuringLoading = Probe::devMode(*f.d).dmOrientation; });
    // A property that fails to load ends the loading all the same; what was written before stays recorded.
    EXPECT_THROW(FormLoader::load(&f.form, {{"prtDef", "PrinterSettings.PaperSize", "Letter"},
                                            {"prtDef", "PrinterSettings.Orientation", "Landscape"},
                                            {"prtDef", "NoSuchProperty", 1}}),
                 Exception);
    EXPECT_FALSE(f.d->loading());
    // The third property raised, yet the paper and orientation written before it have reached the
    // device mode, so the loaded-notification ran in spite of the error.
    const DEVMODE after = Probe::devMode(*f.d);
    EXPECT_EQ(after.dmPaperSize, 1) << "Letter, applied by the loaded-notification";
    EXPECT_EQ(after.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(orientationDuringLoading, DMORIENT_PORTRAIT) << "nothing reached the device mode while loading";
}

TEST_F(Lifecycle, TheLoaderNamesWhatIsMissing)
{
    StoredForm f;
    // Returns the message of the error, or an empty text if the load went through, which then
    // fails the comparison. The same form serves for all four calls, so each failed load has to
    // leave it usable.
    const auto failure = [&](const QList<StoredProperty>& stored) {
        try {
            FormLoader::load(&f.form, stored);
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(failure({{"prtDef", "Nonsense", 1}}), "Property Nonsense does not exist");
    EXPECT_EQ(failure({{"prtDef", "PrinterSettings.Nonsense", 1}}), "Property PrinterSettings.Nonsense does not exist");
    EXPECT_EQ(failure({{"nobody", "PrinterName", ""}}), "Component 'nobody' does not exist");
    // Here the component and its property exist, but the box referred to does not. The message
    // names the missing target and not the component being loaded.
    EXPECT_EQ(failure({{"prtDef", "ComboPaperSize", QVariant::fromValue(ComponentReference{"gone"})}}),
              "Component 'gone' does not exist");
}

TEST_F(Lifecycle, ADriverThatCannotResetRecordsAFailedReset)
{
    SimFixture fixture = twoPrinters();
    // The stored properties load as usual; the flag for the page reset is what shows that the
    // driver could not do it.
    fixture.printers[0].resetsContext = false;
    install(fixture);
    StoredForm f;
    FormLoader::load(&f.form, {{"prtDef", "PrinterName", "Office Laser"}});
    EXPECT_FALSE(Probe::pageReset(*f.d));
}

TEST_F(Lifecycle, AComponentMadeAtRunTimeWorksAfterItsFirstRefresh)
{
    TPrinterDefinition d;
    d.PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(Probe::paperId(d), 0) << "before the first refresh a paper write does nothing";
    // This first refresh ends the updating state. The same paper write is ignored above it and
    // sets id 11 below it.
    Probe::updateControls(d);
    EXPECT_FALSE(Probe::updating(d));
    d.PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(Probe::devMode(d).dmPaperSize, 11);
    EXPECT_FALSE(Probe::pageReset(d)) << "no loaded-notification, no reset";
}

// A form made in code, as an application makes one: the component and its three linked boxes.
struct CodeForm : FormWithBoxes {
    // The base class is constructed before this member, so the form already exists when it becomes
    // the component's parent.
    TPrinterDefinition* d = new TPrinterDefinition(&form);
    CodeForm()
    {
        d->SetComboPaperSize(papers);
        d->SetComboPaperSource(bins);
        d->SetComboPrintQuality(qualities);
    }
};

TEST_F(Lifecycle, AComponentMadeInCodeKeepsThePrintersOwnPaperAndTray)
{
    CodeForm f;
    // No paper or tray was named. FindBestMatch takes an empty name for the last entry of a list,
    // so the set-up has to use the printer's defaults instead: paper 9 and tray 1.
    f.d->Loaded();
    EXPECT_EQ(f.d->PrinterSettings()->PaperSize(), "A4") << "the printer's default, not the last paper";
    EXPECT_EQ(f.d->PrinterSettings()->BinSource(), "Upper tray") << "the printer's default, not the last tray";
    EXPECT_EQ(f.papers->currentText(), "A4");
    EXPECT_EQ(f.bins->currentText(), "Upper tray");
    DEVMODE dm = Probe::devMode(*f.d);
    EXPECT_EQ(dm.dmPaperSize, 9);
    EXPECT_EQ(dm.dmDefaultSource, 1);

    f.d->SelectPrinter("Label Jet");
    EXPECT_EQ(f.d->PrinterSettings()->PaperSize(), "Label 4x6");
    EXPECT_EQ(f.d->PrinterSettings()->BinSource(), "Automatic");
    EXPECT_EQ(f.papers->currentText(), "Label 4x6");
    dm = Probe::devMode(*f.d);
    EXPECT_EQ(dm.dmPaperSize, 300);
    EXPECT_EQ(dm.dmDefaultSource, 7);

    // A named paper still holds from printer to printer.
    f.d->PrinterSettings()->SetPaperSize("A4");
    f.d->SelectPrinter("Office Laser");
    EXPECT_EQ(f.d->PrinterSettings()->PaperSize(), "A4");
}

TEST_F(Lifecycle, APrinterChosenBeforeTheSetUpEndsGetsItsOwnPaperAndTray)
{
    CodeForm f;
    // Loaded has not been called, yet choosing a printer already puts that printer's defaults,
    // paper 300 and tray 7, into the device mode.
    f.d->SelectPrinter("Label Jet");
    const DEVMODE dm = Probe::devMode(*f.d);
    EXPECT_EQ(dm.dmPaperSize, 300);
    EXPECT_EQ(dm.dmDefaultSource, 7);
}

TEST_F(Lifecycle, FollowingDefaultsBeforeAnyChoiceKeepsTheDefaultPrinter)
{
    // The default printer is deliberately not last in the list: an empty printer name matched
    // against the list would give the last entry, Label Jet.
    install(SimFixture{VER_PLATFORM_WIN32_NT, "Office Laser", {officeLaser(), labelJet()}});
    CodeForm f;
    f.d->SetUseWinDefaults(DefaultBin);
    EXPECT_EQ(f.d->CurrentPrinter(), "Office Laser") << "not the printer listed last";
    f.d->SetUseWinDefaults({});
    EXPECT_EQ(f.d->CurrentPrinter(), "Office Laser");
}

TEST_F(Lifecycle, AComponentMadeInCodeEndsItsSetUpItselfOnceTheEventLoopRuns)
{
    CodeForm f;
    EXPECT_EQ(f.d->count(), 0);
    // Nothing here calls Loaded; the pending set-up runs when events are processed. Before that
    // the component's own list is empty, and afterwards it holds both printers.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Probe::updating(*f.d));
    EXPECT_EQ(f.d->count(), 2);
    EXPECT_EQ(f.d->currentText(), "Office Laser");
    EXPECT_EQ(f.bins->count(), 3);
    f.d->PrinterSettings()->SetPaperSize("A5");
    EXPECT_EQ(Probe::devMode(*f.d).dmPaperSize, 11);

    // What the program chose before the event loop ran is what the set-up applies.
    CodeForm early;
    early.d->PrinterSettings()->SetPaperSize("Letter");
    early.d->PrinterSettings()->SetBinSource("Lower tray");
    QCoreApplication::processEvents();
    EXPECT_EQ(early.d->PrinterSettings()->PaperSize(), "Letter");
    EXPECT_EQ(early.d->PrinterSettings()->BinSource(), "Lower tray");
    EXPECT_EQ(early.papers->currentText(), "Letter");

    // One that its program ended itself is not set up twice.
    CodeForm g;
    g.d->Loaded();
    g.d->PrinterSettings()->SetPaperSize("Letter");
    // Attached after the last write, so a second set-up that announced the paper again would be
    // counted.
    QSignalSpy papers(g.d, &TPrinterDefinition::OnPaperChange);
    QCoreApplication::processEvents();
    EXPECT_EQ(papers.count(), 0);
}

TEST_F(Lifecycle, ALoadThatFailsLeavesNoComponentLoading)
{
    StoredForm f;
    auto* second = new TPrinterDefinition(&f.form);
    second->setObjectName("prtSecond");
    // The missing component comes between the two real ones, so the load breaks off with one of
    // them written and the other not. Neither may be left loading.
    EXPECT_THROW(FormLoader::load(&f.form, {{"prtDef", "PrinterSettings.Copies", 2},
                                            {"nobody", "PrinterName", ""},
                                            {"prtSecond", "PrinterSettings.Copies", 3}}),
                 Exception);
    EXPECT_FALSE(f.d->loading());
    EXPECT_FALSE(second->loading());
    // A write that reaches the device mode at once shows that the component is in normal use again
    // after the failed load.
    f.d->PrinterSettings()->SetCopies(4);
    EXPECT_EQ(Probe::devMode(*f.d).dmCopies, 4);
}

// Its loaded-notification raises: the loader still ends every other component's loading, then reports it.
class FailingLoadable : public QObject, public TLoadable {
public:
    using QObject::QObject;
    void Loaded() override
    {
        // The base class goes first, so this object's own loading has ended by the time it raises.
        TLoadable::Loaded();
        throw Exception("cannot end loading");
    }
};

TEST_F(Lifecycle, ALoadedNotificationThatRaisesStillLetsTheOthersEndLoading)
{
    StoredForm f;
    auto* failing = new FailingLoadable(&f.form);
    failing->setObjectName("failing");
    try {
        // Writing the object name it already has changes nothing, but makes the failing object
        // take part in the load.
        FormLoader::load(&f.form, {{"failing", "objectName", "failing"}, {"prtDef", "PrinterSettings.Copies", 2}});
        ADD_FAILURE() << "the error reaches the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "cannot end loading");
    }
    EXPECT_FALSE(f.d->loading());
    // The other component's copies were applied although the load as a whole reported an error.
    EXPECT_EQ(Probe::devMode(*f.d).dmCopies, 2);
}

}  // namespace
}  // namespace Vandeck
