// The vandeck tool against the print lab, run as a user runs it.
#include "printlab.h"

#include "component/printerdefinition.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace Vandeck {
namespace {

struct ToolRun {
    int exitCode = -1;
    QJsonObject json;  // the listing, where it printed one
    QString error;     // what it printed on its error output
};

ToolRun vandeck(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(VANDECK_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {tool.exitCode(), QJsonDocument::fromJson(tool.readAllStandardOutput()).object(),
            QString::fromUtf8(tool.readAllStandardError())};
}

using VandeckTool = CupsTest;

TEST_F(VandeckTool, ListsThePrintersAndAPrintersTablesAsTheComponentDoes)
{
    const ToolRun printers = vandeck({"printers", "--json"});
    ASSERT_EQ(printers.exitCode, 0) << printers.error.toStdString();
    QStringList defaults, names;
    for (const QJsonValue& printer : printers.json["printers"].toArray()) {
        names << printer["name"].toString();
        if (printer["default"].toBool())
            defaults << printer["name"].toString();
    }
    EXPECT_EQ(defaults, QStringList({"Vandeck_Laser"}));
    EXPECT_EQ(names, Printer()->printers());

    const ToolRun laser = vandeck({"show", "vandeck_laser", "--json"});
    ASSERT_EQ(laser.exitCode, 0) << laser.error.toStdString();
    EXPECT_EQ(laser.json["printer"].toString(), "Vandeck_Laser");
    const QJsonArray papers = laser.json["papers"].toArray();
    const auto a4 = std::find_if(papers.begin(), papers.end(), [](const QJsonValue& p) { return p["name"] == "A4"; });
    ASSERT_NE(a4, papers.end());
    EXPECT_EQ(a4->toObject()["width_mm"].toDouble(), 210);
    EXPECT_EQ(a4->toObject()["length_mm"].toDouble(), 297);
    EXPECT_TRUE(laser.json["sources"].toArray().contains("Alternate"));
    EXPECT_TRUE(laser.json["qualities"].toArray().contains("Draft"));
    EXPECT_EQ(laser.json["defaults"]["paper"].toString(), "A4") << "the queue's default";
}

TEST_F(VandeckTool, ResolvesAProfileSavedByTheComponent)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    {
        QWidget form;
        TPrinterDefinition d(&form);
        d.Loaded();
        d.SelectPrinter("Vandeck_Laser");
        d.PrinterSettings()->SetPaperSize("A5");
        d.PrinterSettings()->SetBinSource("Alternate");
        d.PrinterSettings()->SetOrientation(Landscape);
        d.PrinterSettings()->SetCopies(2);
        d.SetProfile("Letters");
        d.SaveProfile();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    qputenv("XDG_CONFIG_HOME", saved);

    EXPECT_EQ(vandeck({"profiles", "--json"}, environment).json["profiles"].toArray(), QJsonArray({"Letters"}));
    const ToolRun letters = vandeck({"profile", "Letters", "--json"}, environment);
    ASSERT_EQ(letters.exitCode, 0) << letters.error.toStdString();
    EXPECT_EQ(letters.json["printer"].toString(), "Vandeck_Laser");
    EXPECT_EQ(letters.json["paper"].toString(), "A5");
    EXPECT_EQ(letters.json["source"].toString(), "Alternate");
    EXPECT_EQ(letters.json["orientation"].toString(), "Landscape");
    EXPECT_EQ(letters.json["copies"].toInt(), 2);
}

TEST_F(VandeckTool, SaysWhatWentWrongWithAnExitCode)
{
    QProcessEnvironment down = QProcessEnvironment::systemEnvironment();
    down.insert("CUPS_SERVER", "127.0.0.1:1");  // nothing listens there
    const struct {
        QStringList arguments;
        QProcessEnvironment environment;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"show", "Vandeck_Nowhere"},
         QProcessEnvironment::systemEnvironment(),
         1,
         "No printer is called Vandeck_Nowhere"},
        {{"profile", "Nobody's"}, QProcessEnvironment::systemEnvironment(), 1, "No profile is called Nobody's"},
        {{"printers"}, down, 1, "Cannot reach the print server 127.0.0.1:1"},
        {{"print"}, QProcessEnvironment::systemEnvironment(), 2, "give one command"},
        {{"show"}, QProcessEnvironment::systemEnvironment(), 2, "give one command"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const ToolRun run = vandeck(c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.error.contains(QLatin1String(c.says))) << run.error.toStdString();
        EXPECT_LT(clock.elapsed(), 15000) << "in bounded time";
    }
}

}  // namespace
}  // namespace Vandeck
