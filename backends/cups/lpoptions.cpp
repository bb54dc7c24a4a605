#include "backends/cups/lpoptions_p.h"

#include "core/lockedfile_p.h"
#include "core/logging_p.h"
#include "core/smallfile_p.h"
#include "core/textrules_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cups/cups.h>

#include <algorithm>
#include <cctype>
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
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return {line.left(end), line.mid(end).trimmed()};
}

// No lpoptions file comes near this; libcups reads it whole at every look-up of a destination.
constexpr qint64 sizeLimit = 1 << 20;

// A control character breaks the line; libcups reads a '#' as the start of a comment that ends the line.
bool breaksTheLine(const QByteArray& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f || c == '#'; });
}

// A line as libcups reads a configuration file's line: cut at the first '#' that no backslash escapes, with
// "\#" read as '#'.
QByteArray withoutComment(const QByteArray& line)
{
    QByteArray text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '#') {
            if (!text.endsWith('\\'))
                break;
            text.chop(1);
        }
        text += line[i];
    }
    return text;
}

// A value as cupsParseOptions reads it back: as it is where it holds nothing that libcups reads specially (a
// collection, "{...}", keeps its blanks inside its braces), else quoted, with quotes and backslashes escaped.
QByteArray quotedValue(const QByteArray& value)
{
    static const QByteArray special(" \t'\"\\{}");
    const bool plain =
        !value.isEmpty() && std::none_of(value.begin(), value.end(), [](char c) { return special.contains(c); });
    const bool collection = value.startsWith('{') && value.endsWith('}') && !value.contains('\'') &&
                            !value.contains('"') && !value.contains('\\');
    if (plain || collection)
        return value;
    QByteArray quoted = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '\'';
}

}  // namespace

QByteArray lpOptionsLine(const QByteArray& keyword, const QString& name, const CupsOptions& options)
{
    const QByteArray destination = name.toUtf8();
    if (destination.isEmpty() || breaksTheLine(destination) || destination.contains(' ') ||
        destination.contains('\'') || destination.contains('"'))
        return QByteArray();
    QByteArray line = keyword + ' ' + destination;
    for (const auto& [optionName, optionValue] : options) {
        const QByteArray key = optionName.toUtf8();
        const QByteArray value = optionValue.toUtf8();
        const bool plainName = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(uchar(c)) || c == '-' || c == '_' || c == '.';
        });
        if (!plainName || breaksTheLine(value))
            return QByteArray();
        line += ' ' + key + '=' + quotedValue(value);
    }
    return line;
}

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
        const auto [keyword, rest] = firstWord(withoutComment(raw).trimmed());
        const bool isDefault = sameIgnoringAsciiCase(keyword, "Default");
        if (!isDefault && !sameIgnoringAsciiCase(keyword, "Dest"))
            continue;
        const auto [destinationName, options] = firstWord(rest);
        const QString name = QString::fromUtf8(destinationName);
        if (name.isEmpty())
            continue;
        if (isDefault)
            defaultDestination = name;
        // As libcups reads them, a destination's lines add up, in this file and after the system's: a later
        // option replaces one of the same name, the others stay.
        LpDestination* destination = nullptr;
        for (LpDestination& known : destinations)
            if (sameName(known.name, name))
                destination = &known;
        if (!destination)
            destination = &destinations.emplaceBack(LpDestination{name, {}});
        for (const auto& option : parsedOptions(options)) {
            const auto same = std::find_if(destination->options.begin(), destination->options.end(),
                                           [&](const auto& known) { return sameName(known.first, option.first); });
            if (same != destination->options.end())
                same->second = option.second;
            else
                destination->options.append(option);
        }
    }
}

QStringList LpOptions::files()
{
    QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    if (serverRoot.isEmpty())
        serverRoot = QStringLiteral("/etc/cups");
    return {serverRoot + QStringLiteral("/lpoptions"), QDir::homePath() + QStringLiteral("/.cups/lpoptions")};
}

QString LpOptions::userFile()
{
    return files().last();
}

bool LpOptions::saveUserDestination(const QString& name, const CupsOptions& options, QString* why)
{
    if (lpOptionsLine("Dest", name, options).isEmpty()) {
        *why = QCoreApplication::translate("Vandeck", "%1 cannot be written to the lpoptions file as it is").arg(name);
        return false;
    }
    const LockedFile file(userFile(), sizeLimit);
    const bool saved = file.rewrite([&](QByteArray& content, QString&) {
        QList<QByteArray> lines = content.split('\n');
        const bool endedLine = content.isEmpty() || content.endsWith('\n');
        if (endedLine)
            lines.removeLast();  // what follows the last line end
        qsizetype replaced = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto [keyword, rest] = firstWord(withoutComment(lines[i]).trimmed());
            const bool isDefault = sameIgnoringAsciiCase(keyword, "Default");
            if ((!isDefault && !sameIgnoringAsciiCase(keyword, "Dest")) ||
                !sameName(QString::fromUtf8(firstWord(rest).first), name))
                continue;
            if (replaced >= 0) {
                lines.removeAt(i--);  // a later line would have overridden the one written
                continue;
            }
            replaced = i;
            // The line's own end stays as it was: a CR before the LF is kept.
            const QByteArray end = lines[i].endsWith('\r') ? "\r" : "";
            lines[i] = lpOptionsLine(isDefault ? "Default" : "Dest", name, options) + end;
        }
        if (replaced < 0)
            lines.append(lpOptionsLine("Dest", name, options));
        content = lines.join('\n') + (endedLine || replaced < 0 ? "\n" : "");
        return true;
    });
    if (!saved)
        *why = file.lastError();
    return saved;
}

LpOptions LpOptions::read()
{
    LpOptions result;
    for (const QString& path : files()) {
        const SmallFile file = readSmallFile(path, sizeLimit);
        if (file.outcome == SmallFile::Failed)
            qCWarning(lcCups) << "lpoptions: its default printer and instances are not read:" << file.why;
        result.parse(file.content);
    }
    return result;
}

CupsOptions parsedOptions(const QByteArray& text)
{
    CupsOptions options;
    cups_option_t* parsed = nullptr;
    const int count = cupsParseOptions(text.constData(), 0, &parsed);
    for (int i = 0; i < count; ++i)
        options.append({QString::fromUtf8(parsed[i].name), QString::fromUtf8(parsed[i].value)});
    cupsFreeOptions(count, parsed);
    return options;
}

CupsOptions collectionMembers(const QString& value)
{
    if (value.size() < 2 || !value.startsWith(u'{') || !value.endsWith(u'}'))
        return {};
    return parsedOptions(value.mid(1, value.size() - 2).toUtf8());
}

QString optionValue(const CupsOptions& options, const QString& name)
{
    for (const auto& option : options)
        if (sameName(option.first, name))
            return option.second;
    return QString();
}

}  // namespace Vandeck
