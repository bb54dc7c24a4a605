// vandeck: the printers and the print profiles from the shell, as the printer-definition component sees them,
// and files printed with a profile. `vandeck --help` and the man page vandeck(1) list the commands. Exit codes:
// 0 done, 1 the print system, the profile file or a file failed (a server that does not answer, no such
// printer or profile, a file the printer cannot take), 2 a command line it does not take.

#include "listings.h"
#include "printcommand.h"
#include "profilecommands.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QTranslator>

#include <climits>
#include <cstdio>
#include <map>
#include <unistd.h>

using namespace Vandeck;

namespace {

// How long the tool waits for printers on the network to be found (libcups's look takes a fraction of a
// second where they answer).
constexpr int discoveryWaitMs = 3000;

// A command line the tool does not take.
struct UsageError {
    QString message;
};

struct Command {
    int fewest;  // positional arguments after the command
    int most;
    QStringList options;  // beside --json
};

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table{
        {"printers", {0, 0, {}}},
        {"show", {1, 1, {}}},
        {"profiles", {0, 0, {}}},
        {"profile", {1, 1, {}}},
        {"save", {1, 1, {"printer", "paper", "tray", "quality", "copies", "orientation", "duplex", "default"}}},
        {"delete", {1, 1, {}}},
        {"print", {1, INT_MAX, {"profile", "printer", "title", "dry-run", "wait"}}},
        {"export", {1, 1, {"as"}}},
        {"import", {1, 2, {}}},
    };
    return table;
}

const char* const usage =
    QT_TRANSLATE_NOOP("vandeck", "Commands:\n"
                                 "  printers                  the printers, the default marked with *\n"
                                 "  show PRINTER              its papers, trays, qualities and defaults\n"
                                 "  profiles                  the profiles of the profile file\n"
                                 "  profile NAME              a profile resolved against the printers\n"
                                 "  save NAME [settings]      save a profile (--printer, --paper, --tray,\n"
                                 "                            --quality, --copies, --orientation,\n"
                                 "                            --duplex, --default)\n"
                                 "  delete NAME               delete a profile\n"
                                 "  print [--profile NAME] FILE...\n"
                                 "                            print files with a profile's settings\n"
                                 "  export NAME [--as INST]   the profile as the CUPS instance PRINTER/INST\n"
                                 "  import PRINTER/INST [NAME]\n"
                                 "                            a CUPS instance as a profile");

template <typename Enum>
Enum choice(const QString& option, const QString& value, const std::map<QString, Enum>& choices)
{
    QStringList names;
    for (const auto& [name, member] : choices) {
        if (name == value.toLower())
            return member;
        names << name;
    }
    throw UsageError{Tool::tr("--%1 takes one of %2, not %3").arg(option, names.join(u'|'), value)};
}

TUseWinDefaults followedSettings(const QString& list)
{
    static const std::map<QString, TUseWinDefs> names{{"printer", DefaultPrinter},
                                                      {"paper", DefaultPaperSize},
                                                      {"tray", DefaultBin},
                                                      {"quality", DefaultPrintQuality},
                                                      {"duplex", DefaultDuplex}};
    TUseWinDefaults set;
    if (list == QLatin1String("none"))
        return set;
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts))
        set |= choice(QStringLiteral("default"), name.trimmed(), names);
    return set;
}

WantedSettings wantedSettings(const QCommandLineParser& parser)
{
    const auto given = [&](const char* name) {
        return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
    };
    WantedSettings wanted{given("printer"), given("paper"), given("tray"), given("quality"), {}, {}, {}, {}};
    if (const auto copies = given("copies")) {
        bool number = false;
        wanted.copies = copies->toInt(&number);
        if (!number || *wanted.copies < 1 || *wanted.copies > 9999)
            throw UsageError{Tool::tr("--copies takes a number from 1 to 9999, not %1").arg(*copies)};
    }
    if (const auto orientation = given("orientation"))
        wanted.orientation =
            choice<TOrientation>("orientation", *orientation, {{"portrait", Portrait}, {"landscape", Landscape}});
    if (const auto duplex = given("duplex"))
        wanted.duplex = choice<TDuplexPrinting>(
            "duplex", *duplex, {{"simplex", Simplex}, {"long-edge", LongEdge}, {"short-edge", ShortEdge}});
    if (const auto followed = given("default")) {
        wanted.followed = followedSettings(*followed);
        // A setting both given and taken from the printer's defaults would be saved and then not used.
        for (const auto& [flag, option] :
             {std::pair{DefaultPrinter, "printer"}, std::pair{DefaultPaperSize, "paper"}, std::pair{DefaultBin, "tray"},
              std::pair{DefaultPrintQuality, "quality"}, std::pair{DefaultDuplex, "duplex"}})
            if (wanted.followed->testFlag(flag) && parser.isSet(option))
                throw UsageError{Tool::tr("--%1 and --default %1 contradict each other").arg(QLatin1String(option))};
    }
    return wanted;
}

Report run(const QString& command, const QStringList& arguments, const QCommandLineParser& parser)
{
    const QString first = arguments.value(0);
    if (command == "printers")
        return printerList();
    if (command == "show")
        return printerDetails(first);
    if (command == "profiles")
        return profileList();
    if (command == "profile")
        return resolvedProfile(first);
    if (command == "save")
        return saveProfile(first, wantedSettings(parser));
    if (command == "delete")
        return deleteProfile(first);
    if (command == "export")
        return exportProfile(first, parser.isSet("as") ? parser.value("as") : first);
    if (command == "import")
        return importInstance(first, arguments.value(1));
    PrintRequest request;
    request.files = arguments;
    if (parser.isSet("profile"))
        request.profile = parser.value("profile");
    if (parser.isSet("printer"))
        request.printer = parser.value("printer");
    request.title = parser.value("title");
    request.dryRun = parser.isSet("dry-run");
    request.wait = parser.isSet("wait");
    request.showProgress = isatty(STDERR_FILENO) && !parser.isSet("json");
    return printFiles(request);
}

// What a printer or server says goes to a terminal without its control characters, which could move the
// cursor or retitle the window; JSON escapes them itself.
QString printable(QString text)
{
    for (QChar& c : text)
        if ((c.unicode() < 0x20 && c != u'\n' && c != u'\t') || c.unicode() == 0x7f)
            c = u'?';
    return text;
}

int fail(const QString& message, int code)
{
    std::fputs(qPrintable(QStringLiteral("vandeck: %1\n").arg(printable(message))), stderr);
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The tool shows nothing and needs no display; the printer object's canvas still wants fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("vandeck");
    QGuiApplication::setApplicationVersion(VANDECK_VERSION_STRING);
    // The library's texts and the tool's own, in the user's language.
    Vandeck::installTranslations();
    QTranslator own;
    if (own.load(QLocale(), QStringLiteral("vandeck-tool"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&own);
    // No error box: the tool says what went wrong on its error output.
    Vandeck::Application::setExceptionHandler([](const std::exception&) {});

    QCommandLineParser parser;
    parser.setApplicationDescription(
        Tool::tr("The printers and the print profiles, as the Vandeck printer-definition component sees them.") +
        "\n\n" + Tool::tr(usage));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("command", Tool::tr("One of the commands above, with its arguments."));
    parser.addOptions({
        {"json", Tool::tr("Print what the command reports as JSON.")},
        {"printer", Tool::tr("The printer (save, print)."), "PRINTER"},
        {"paper", Tool::tr("The paper, by the name `vandeck show` lists (save)."), "PAPER"},
        {"tray", Tool::tr("The tray, by the name `vandeck show` lists (save)."), "TRAY"},
        {"quality", Tool::tr("The print quality, by the name `vandeck show` lists (save)."), "QUALITY"},
        {"copies", Tool::tr("The number of copies (save)."), "N"},
        {"orientation", Tool::tr("portrait or landscape (save)."), "ORIENTATION"},
        {"duplex", Tool::tr("simplex, long-edge or short-edge (save)."), "DUPLEX"},
        {"default",
         Tool::tr("The settings taken from the printer's own defaults: a list of printer, paper, tray, "
                  "quality and duplex, or none (save)."),
         "LIST"},
        {"profile", Tool::tr("The profile whose settings to print with (print)."), "NAME"},
        {"title", Tool::tr("The jobs' name; each file's name by default (print)."), "TITLE"},
        {"dry-run", Tool::tr("Show the job options instead of printing (print).")},
        {"wait", Tool::tr("Wait until every job has printed; exit with 1 where one did not (print).")},
        {"as", Tool::tr("The instance's name; the profile's by default (export)."), "INSTANCE"},
    });
    // A command line it does not take ends with 2, as every other usage error (process() would end with 1).
    // The arguments as given: a file's name that is not UTF-8 keeps its bytes (Qt's own list would make
    // U+FFFD of them, and so the name of another file).
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << fileNameFromBytes(argv[i]);
    if (!parser.parse(given))
        return fail(parser.errorText(), 2);
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    const QString command = positional.value(0);
    const QStringList arguments = positional.mid(1);
    const auto found = commands().find(command);
    if (found == commands().end() && !command.isEmpty())
        return fail(Tool::tr("there is no command %1 (see --help)").arg(command), 2);
    if (found == commands().end() || arguments.size() < found->second.fewest || arguments.size() > found->second.most)
        return fail(Tool::tr("give one command with its arguments (see --help)"), 2);
    for (const QString& option : parser.optionNames())
        if (option != QLatin1String("json") && !found->second.options.contains(option))
            return fail(Tool::tr("%1 takes no --%2").arg(command, option), 2);
    try {
        // The tool shows its list once: the printers on the network that DNS-SD finds at once are in it.
        Printer()->printSystem().settleDiscovery(discoveryWaitMs);
        Report report = run(command, arguments, parser);
        if (!report.failures.isEmpty())
            report.json["failures"] = QJsonArray::fromStringList(report.failures);
        const QByteArray out = parser.isSet("json")     ? QJsonDocument(report.json).toJson(QJsonDocument::Indented)
                               : report.lines.isEmpty() ? QByteArray()
                                                        : (printable(report.lines.join(u'\n')) + u'\n').toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        for (const QString& failure : report.failures)
            fail(failure, 1);
        return report.failures.isEmpty() ? 0 : 1;
    } catch (const UsageError& e) {
        return fail(e.message, 2);
    } catch (const Vandeck::Exception& e) {
        return fail(e.message(), 1);
    }
}
