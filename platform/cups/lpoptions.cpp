/*
 * Reads the lpoptions files into one list of destinations and a default name. read() runs parse()
 * on each file in the order files() gives, on the same object, so a later line replaces an earlier
 * one across files as well as within one. find() and optionValue() search the result with the same
 * case rule by which parse() spots a repeated destination.
 */
#include "platform/cups/lpoptions.h"

#include "platform/logging.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>

#include <utility>

namespace Vandeck {

namespace {

// Names and keywords compare as libcups compares them: ASCII letters without regard to case, every other
// character as it is ("Büro" and "BÜRO" are two printers).
bool sameName(const QString& a, const QString& b)
{
    return sameIgnoringAsciiCase(a.toUtf8(), b.toUtf8());
}

// A line's first word and the rest, split at the first white space (spaces or tabs, as libcups reads them).
std::pair<QByteArray, QByteArray> firstWord(const QByteArray& line)
{
    // "office media=A4" gives "office" and "media=A4"; a line of one word gives an empty rest.
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return {line.left(end), line.mid(end).trimmed()};
}

}  // namespace

// The pointer leads into destinations, so it holds only until that list changes.
const LpDestination* LpOptions::find(const QString& name) const
{
    for (const LpDestination& destination : destinations)
        if (sameName(destination.name, name))
            return &destination;
    return nullptr;
}

void LpOptions::parse(const QByteArray& text)
{
    for (const QByteArray& raw : text.split('\n')) {
        const auto [keyword, rest] = firstWord(raw.trimmed());
        const bool isDefault = sameIgnoringAsciiCase(keyword, "Default");
        if (!isDefault && !sameIgnoringAsciiCase(keyword, "Dest"))
            continue;
        const auto [destinationName, options] = firstWord(rest);
        const QString name = QString::fromUtf8(destinationName);
        if (name.isEmpty())
            continue;
        LpDestination destination{name, {}};
        cups_option_t* parsed = nullptr;
        const int count = cupsParseOptions(options.constData(), 0, &parsed);
        for (int i = 0; i < count; ++i)
            destination.options.append({QString::fromUtf8(parsed[i].name), QString::fromUtf8(parsed[i].value)});
        // The names and values were copied above, as this call frees them with the array.
        cupsFreeOptions(count, parsed);
        if (isDefault)
            defaultDestination = name;
        // The new entry replaces the old one whole, without merging options: after "Dest office
        // sides=one-sided", the line "Dest office media=A4" leaves only media=A4. Stepping i back
        // makes the loop look at the entry that moved into the freed index.
        for (qsizetype i = 0; i < destinations.size(); ++i)
            if (sameName(destinations[i].name, name))
                destinations.removeAt(i--);
        destinations.append(destination);
    }
}

QStringList LpOptions::files()
{
    QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    if (serverRoot.isEmpty())
        serverRoot = QStringLiteral("/etc/cups");
    return {serverRoot + QStringLiteral("/lpoptions"), QDir::homePath() + QStringLiteral("/.cups/lpoptions")};
}

LpOptions LpOptions::read()
{
    LpOptions result;
    for (const QString& path : files()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.parse(file.readAll());
        else if (file.exists())
            qCDebug(lcCups) << "lpoptions: cannot read" << path << "-" << file.errorString();
    }
    return result;
}

// The first match wins; an option saved with an empty value reads the same as a missing one.
QString optionValue(const CupsOptions& options, const QString& name)
{
    for (const auto& option : options)
        if (sameName(option.first, name))
            return option.second;
    return QString();
}

}  // namespace Vandeck
