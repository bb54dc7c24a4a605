// vandeck: the printers and the profiles from the shell, as the printer-definition component sees them.
//   vandeck printers            the printers, the default marked
//   vandeck show PRINTER        its papers (with sizes), sources, qualities and defaults
//   vandeck profiles            the profiles in the profile file
//   vandeck profile NAME        a profile's settings resolved against the installed printers
// --json gives each listing as JSON for scripts. Exit codes: 0 done, 1 the print system or the profile file
// failed (a server that does not answer, no such printer or profile), 2 a command line it does not take.

#include "listings.h"

#include <vandeck/vandeck.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonDocument>

#include <cstdio>

namespace {

int fail(const QString& message, int code)
{
    std::fputs(qPrintable(QStringLiteral("vandeck: %1\n").arg(message)), stderr);
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The component is a widget; the tool shows none, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("vandeck");
    QApplication::setApplicationVersion(VANDECK_VERSION_STRING);
    Vandeck::installTranslations();
    // No error box: the tool says what went wrong on its error output.
    Vandeck::Application::setExceptionHandler([](const std::exception&) {});

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "vandeck", "The printers and the print profiles, as the Vandeck printer-definition component sees them."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption json("json", QCoreApplication::translate("vandeck", "Print the listing as JSON."));
    parser.addOption(json);
    parser.addPositionalArgument("command", QCoreApplication::translate("vandeck", "printers, show PRINTER, profiles "
                                                                                   "or profile NAME"));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    const qsizetype wanted = command == "show" || command == "profile" ? 2 : 1;
    if (!QStringList{"printers", "show", "profiles", "profile"}.contains(command) || arguments.size() != wanted)
        return fail(QCoreApplication::translate("vandeck", "give one command: printers, show PRINTER, profiles or "
                                                           "profile NAME (see --help)"),
                    2);
    try {
        QJsonObject listing;
        if (command == "printers")
            listing = printerList();
        else if (command == "show")
            listing = printerDetails(arguments[1]);
        else if (command == "profiles")
            listing = profileList();
        else
            listing = resolvedProfile(arguments[1]);
        const QByteArray out =
            parser.isSet(json) ? QJsonDocument(listing).toJson(QJsonDocument::Indented) : asText(listing).toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    } catch (const Vandeck::Exception& e) {
        return fail(e.message(), 1);
    }
}
