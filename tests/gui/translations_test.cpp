// The library on a German desktop. The test runs in a ctest entry of its own under LANG=de_DE.UTF-8
// (tests/gui/CMakeLists.txt); in any other language it is skipped.
#include "dialogcontrols.h"
#include "simfixtures.h"

#include "core/sysutils.h"
#include "core/translations.h"
#include "setup/prtsetup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Vandeck {
namespace {

class GermanDesktop : public SimTest {
protected:
    void SetUp() override
    {
        if (QLocale().language() != QLocale::German)
            GTEST_SKIP() << "runs under LANG=de_DE.UTF-8";
        SimTest::SetUp();
        ASSERT_TRUE(installTranslations()) << "the user's locale, from LANG";
    }
    void TearDown() override
    {
        EXPECT_FALSE(installTranslations(QLocale(QLocale::English))) << "English is the texts' own";
        SimTest::TearDown();
    }
};

TEST_F(GermanDesktop, TheSetupDialogAndTheLibrarysMessagesAreInGerman)
{
    {
        TdlgPrinterSetup dialog;
        EXPECT_EQ(dialog.windowTitle(), "Druckereinrichtung");
        EXPECT_EQ(controls(dialog).Label1->text(), "&Drucker");
        EXPECT_EQ(controls(dialog).chkPaperSizeDefault->text(), "Standard");
        EXPECT_EQ(controls(dialog).rbnLandscape->text(), "&Querformat");
        EXPECT_EQ(controls(dialog).btnSave->text(), "&Speichern");
        EXPECT_EQ(controls(dialog).btnExit->text(), "&Beenden");
        EXPECT_EQ(controls(dialog).cmbPrintQuality->accessibleName(), "Druckqualität");
        // The dialog's places are laid out for English: the German words must fit them all the same.
        for (const QWidget* text : dialog.findChildren<QWidget*>()) {
            if (qobject_cast<const QLabel*>(text) || qobject_cast<const QCheckBox*>(text) ||
                qobject_cast<const QRadioButton*>(text)) {
                EXPECT_LE(text->sizeHint().width(), text->width()) << text->objectName().toStdString();
            }
        }
        // The quality presets are shown in German, and a program still names them as it always did.
        QStringList qualities;
        for (int i = 0; i < controls(dialog).cmbPrintQuality->count(); ++i)
            qualities << controls(dialog).cmbPrintQuality->itemText(i);
        EXPECT_TRUE(qualities.contains("Hoch")) << qualities.join(", ").toStdString();
        dialog.prtDef()->PrinterSettings()->SetPrintQuality(300);
        dialog.prtDef()->SelectQuality("High");
        EXPECT_EQ(dialog.prtDef()->PrinterSettings()->PrintQuality(), -4);
    }
    try {
        StrToInt("zwölf");
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "„zwölf“ ist kein gültiger Ganzzahlwert");
    }
}

// Programs name the presets in English, in any letter case, whatever language the lists show them in; the
// German names choose them too.
TEST_F(GermanDesktop, EachQualityPresetIsChosenByItsEnglishAndByItsGermanName)
{
    auto d = runtimeComponent();
    const struct {
        const char* english;
        const char* german;
        int32_t preset;
    } presets[] = {{"Draft", "Entwurf", -1}, {"Low", "Niedrig", -2}, {"Medium", "Mittel", -3}, {"High", "Hoch", -4}};
    for (const auto& p : presets) {
        for (const QString& name : {QString(p.english), QString(p.english).toLower(), QString(p.german)}) {
            d->PrinterSettings()->SetPrintQuality(300);
            d->SelectQuality(name);
            EXPECT_EQ(d->PrinterSettings()->PrintQuality(), p.preset) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace Vandeck
