#include "simfixtures.h"

#include "core/formloading.h"

#include <QWidget>

namespace Vandeck {
namespace {

using Probe = PrinterDefinitionProbe;

class NewPage : public SimTest {
protected:
    // A component restored from a (nearly empty) stored form, so its loading ends with a context reset.
    std::unique_ptr<TPrinterDefinition> loaded(const QString& printer)
    {
        auto d = std::make_unique<TPrinterDefinition>(&m_form);
        d->setObjectName("prtDef");
        FormLoader::load(&m_form, {{"prtDef", "PrinterName", printer}});
        return d;
    }
    // The orientation of every page of every document, "P" or "L", documents separated by "|".
    QString pages() const
    {
        QStringList documents;
        for (const SimDocument& doc : const_cast<NewPage*>(this)->sim().documents()) {
            QString orientations;
            for (const SimPage& page : doc.pages)
                orientations += page.devMode.dmOrientation == DMORIENT_LANDSCAPE ? u'L' : u'P';
            documents << orientations + (doc.finished ? "" : "?");
        }
        return documents.join(u'|');
    }

private:
    QWidget m_form;
};

TEST_F(NewPage, WithoutAChangeItIsThePrintersOwnPageBreak)
{
    auto d = loaded("Office Laser");
    Printer()->beginDoc();
    d->PrinterSettings()->SetOrientation(Portrait);  // the value it already has
    d->NewPage();
    Printer()->endDoc();
    EXPECT_EQ(pages(), "PP");
}

TEST_F(NewPage, APrinterThatResetsTakesTheChangeOnTheNextPageOfTheSameJob)
{
    auto d = loaded("Office Laser");
    ASSERT_TRUE(Probe::pageReset(*d));
    Printer()->beginDoc();
    d->PrinterSettings()->SetOrientation(Landscape);
    EXPECT_TRUE(Probe::changed(*d));
    d->NewPage();
    EXPECT_FALSE(Probe::changed(*d));
    d->PrinterSettings()->SetOrientation(Portrait);
    d->NewPage();
    Printer()->endDoc();
    EXPECT_EQ(pages(), "PLP");
}

TEST_F(NewPage, APrinterThatNeverResetsGetsASecondDocument)
{
    auto d = loaded("Label Jet");
    ASSERT_FALSE(Probe::pageReset(*d));
    Printer()->beginDoc();
    d->PrinterSettings()->SetOrientation(Landscape);
    d->NewPage();
    Printer()->endDoc();
    EXPECT_EQ(pages(), "P|L");
    EXPECT_FALSE(Probe::changed(*d));
}

TEST_F(NewPage, AComponentMadeAtRunTimeTakesTheDocumentPathFirst)
{
    auto d = runtimeComponent();
    Printer()->beginDoc();
    d->PrinterSettings()->SetOrientation(Landscape);
    d->NewPage();  // the reset it makes now succeeds, but the document has already ended
    EXPECT_TRUE(Printer()->printing());
    d->PrinterSettings()->SetOrientation(Portrait);
    d->NewPage();  // now on the page path
    Printer()->endDoc();
    EXPECT_EQ(pages(), "P|LP");
}

TEST_F(NewPage, APrinterThatStopsResettingInsideAJobEndsTheDocumentInstead)
{
    SimFixture fixture = twoPrinters();
    fixture.printers[0].resetsDuringJob = false;
    install(fixture);
    auto d = loaded("Office Laser");
    ASSERT_TRUE(Probe::pageReset(*d));
    Printer()->beginDoc();
    d->PrinterSettings()->SetOrientation(Landscape);
    EXPECT_NO_THROW(d->NewPage());
    Printer()->endDoc();
    EXPECT_EQ(pages(), "P|L");
}

}  // namespace
}  // namespace Vandeck
