// The Qt Designer plugin as Designer loads it, and a form made in Designer as uic compiles it. Both run on
// the shared library an application links (not the library's objects), which the plugin links too.
#include "simfixtures.h"
#include "ui_printerform.h"

#include "core/sysutils.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace Vandeck {
namespace {

using DesignerPlugin = SimTest;

TEST_F(DesignerPlugin, LoadsAsACollectionWhoseWidgetIsTheComponent)
{
    QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->customWidgets().size(), 1);
    QDesignerCustomWidgetInterface* widget = collection->customWidgets().front();
    EXPECT_EQ(widget->name(), "Vandeck::TPrinterDefinition");
    EXPECT_EQ(widget->group(), "Vandeck");
    EXPECT_EQ(widget->includeFile(), "<vandeck/vandeck.h>");
    EXPECT_FALSE(widget->icon().isNull());
    EXPECT_FALSE(widget->isContainer());
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(widget->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), widget->name());
    widget->initialize(nullptr);
    EXPECT_TRUE(widget->isInitialized());

    QWidget form;
    auto* component = qobject_cast<TPrinterDefinition*>(widget->createWidget(&form));
    ASSERT_NE(component, nullptr) << "the plugin makes the library's own component";
    QCoreApplication::processEvents();  // the set-up of a component made in code ends in the event loop
    EXPECT_EQ(FormWithBoxes::items(component), QStringList({"Office Laser", "Label Jet"}));
    EXPECT_TRUE(component->setProperty("PrinterName", "Label Jet"));
    EXPECT_EQ(Printer()->currentPrinter(), "Label Jet");
    // Designer edits flags and enumerations with editors of their own, and the names without translating them.
    const QMetaObject* meta = component->metaObject();
    EXPECT_TRUE(meta->property(meta->indexOfProperty("UseWinDefaults")).isFlagType());
    EXPECT_TRUE(meta->property(meta->indexOfProperty("Orientation")).isEnumType());
    EXPECT_TRUE(widget->domXml().contains(
        R"(<stringpropertyspecification name="PrinterName" type="singleline" notr="true"/>)"));
    loader.unload();
}

TEST_F(DesignerPlugin, AFormMadeInDesignerComesUpWithItsSettingsAndItsBoxesFilled)
{
    QWidget form;
    Ui::PrinterForm ui;
    ui.setupUi(&form);
    QCoreApplication::processEvents();

    TPrinterDefinition* d = ui.prtDef;
    EXPECT_EQ(Printer()->currentPrinter(), "Label Jet");
    EXPECT_EQ(d->ComboPaperSize(), ui.cmbPaper);
    EXPECT_EQ(d->ComboPaperSource(), ui.cmbSource);
    EXPECT_EQ(d->ComboPrintQuality(), ui.cmbQuality);
    EXPECT_EQ(FormWithBoxes::items(ui.cmbPaper), QStringList({"A4", "Label 4x6"}));
    EXPECT_EQ(ui.cmbPaper->currentText(), "A4") << "the form's paper, not the printer's default label";
    EXPECT_EQ(FormWithBoxes::items(ui.cmbSource), QStringList({"Automatic"}));
    EXPECT_EQ(ui.cmbQuality->count(), 5) << "four presets and the printer's one resolution";
    EXPECT_EQ(PrinterDefinitionProbe::devMode(*d).dmPaperSize, 9) << "written into the device mode";
    EXPECT_EQ(PrinterDefinitionProbe::devMode(*d).dmCopies, 3);
    EXPECT_EQ(PrinterDefinitionProbe::devMode(*d).dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(d->UseWinDefaults(), TUseWinDefaults(DefaultDuplex));
    EXPECT_EQ(d->property("ComboPaperSizeName").toString(), "cmbPaper");

    // A change of language translates the form's texts and leaves the user's choices alone.
    d->SelectPrinter("Office Laser");
    d->PrinterSettings()->SetPaperSize("A5");
    ui.retranslateUi(&form);
    EXPECT_EQ(Printer()->currentPrinter(), "Office Laser");
    EXPECT_EQ(ui.cmbPaper->currentText(), "A5");
}

// Qt Designer opens a form, and a program sets one up, where there is no printer (the print server cannot be
// reached): nothing raises through Qt, and the form's printer is kept for when printers appear.
TEST_F(DesignerPlugin, AFormComesUpWithoutAnyPrinterAndKeepsItsPrinterName)
{
    install(SimFixture{});
    QWidget form;
    Ui::PrinterForm ui;
    ui.setupUi(&form);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.prtDef->count(), 0);
    EXPECT_FALSE(ui.prtDef->unavailableReason().isEmpty());
    EXPECT_EQ(PrinterDefinitionProbe::printerName(*ui.prtDef), "Label Jet");
    EXPECT_TRUE(ui.prtDef->setProperty("PrinterName", "Office Laser")) << "a write through Qt raises nothing";
    EXPECT_EQ(ui.prtDef->property("PrinterName").toString(), "Office Laser") << "what Designer saves";
}

// Qt Designer writes each property through setProperty, and the code uic makes calls the same setters: what a
// write raises (a change handler of the application, the print system refusing the printer) is logged and
// goes no further. Duplex and the custom size have no change event; the print system raises for them, at
// each of its calls in turn. Profile, linksPicks and the box names only record what they are given.
TEST_F(DesignerPlugin, NoWriteOfADesignablePropertyRaisesThroughQt)
{
    struct Refusing : SimulatedPrintSystem {
        using SimulatedPrintSystem::SimulatedPrintSystem;
        int failAt = 0;  // which of the next openPrinter calls fails
        bool openPrinter(const QString& device) override
        {
            if (failAt > 0 && --failAt == 0)
                throw EPrinter("the server went away");
            return SimulatedPrintSystem::openPrinter(device);
        }
    };
    using Event = void (TPrinterDefinition::*)(QObject*);
    const struct {
        const char* property;
        QVariant value;
        Event event;  // nullptr: the print system raises
    } writes[] = {
        {"PrinterName", "Label Jet", &TPrinterDefinition::OnPrinterChange},
        {"PaperSize", "A5", &TPrinterDefinition::OnPaperChange},
        {"BinSource", "Lower tray", &TPrinterDefinition::OnBinChange},
        {"Orientation", "Landscape", &TPrinterDefinition::OnOrientationChange},
        {"Copies", 3, &TPrinterDefinition::OnCopiesChange},
        {"PrintQuality", 300, &TPrinterDefinition::OnPrintQualityChange},
        {"UseWinDefaults", "DefaultBin", &TPrinterDefinition::OnPrinterChange},
        {"Duplex", "ShortEdge", nullptr},
        {"PaperWidth", 100.0, nullptr},
        {"PaperLength", 100.0, nullptr},
    };
    for (const auto& w : writes) {
        for (int failAt = 1; failAt == 1 || !w.event; ++failAt) {
            auto system = std::make_shared<Refusing>(twoPrinters());
            setCurrentPrintSystem(system);
            SetPrinter(std::make_unique<TPrinter>(system));
            auto d = runtimeComponent();
            bool raised = false;
            if (w.event)
                QObject::connect(d.get(), w.event, [&] {
                    raised = true;
                    throw Exception("from a change handler");
                });
            else
                system->failAt = failAt;
            bool written = false;
            EXPECT_NO_THROW(written = d->setProperty(w.property, w.value)) << w.property;
            EXPECT_TRUE(written) << w.property;
            if (!w.event)
                raised = system->failAt == 0;
            system->failAt = 0;
            // Until the write makes no call that could fail any more.
            EXPECT_TRUE(raised || failAt > 1) << w.property << ": nothing raised";
            if (!raised)
                break;
        }
    }
}

}  // namespace
}  // namespace Vandeck
