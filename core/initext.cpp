/*
 * Holds a file's bytes as a list of lines, each with its line end kept apart, so that joining them
 * again gives back the very bytes that were read. Reading and writing find their line by the same
 * path: body() cleans a line, sectionName() tells headers from the rest, and findSection() and
 * findKey() return indexes into m_lines. Nothing is cached, so each lookup scans the lines again.
 * An index holds only until a line is inserted or removed.
 */
#include "core/initext_p.h"

#include "core/textrules_p.h"

#include <QSet>

#include <algorithm>

namespace Vandeck {

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Why the texts cannot be written as they are (in English; the caller shows it translated); empty when they can.
QByteArray refusal(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    // A line break inside a text would split it when the file is read again: the value "1\nb=2"
    // would come back as two keys.
    const auto breaksLine = [](const QByteArray& text) {
        return text.contains('\n') || text.contains('\r') || text.contains('\0');
    };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value))
        return QT_TRANSLATE_NOOP("Vandeck", "a line break or zero character");
    // sectionName() ends a name at the first ']', so "a]b" would be written as "[a]b]" and read
    // back as "a".
    if (section.contains(']'))
        return QT_TRANSLATE_NOOP("Vandeck", "a ']' in the section name");
    if (trimmedBlanks(key).isEmpty())
        return QT_TRANSLATE_NOOP("Vandeck", "an empty key");
    if (key.contains('='))
        return QT_TRANSLATE_NOOP("Vandeck", "a '=' in the key");
    // findKey() trims the key it reads from a line but not the one it is given, so " a" would
    // never match and each write would add another line.
    if (trimmedBlanks(key) != key)
        return QT_TRANSLATE_NOOP("Vandeck", "blanks around the key");
    if (key.startsWith('['))
        return QT_TRANSLATE_NOOP("Vandeck", "a key that begins with '['");
    return QByteArray();
}

}  // namespace

IniText::IniText(const QByteArray& content)
{
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            m_lines.append({content.mid(start), QByteArray()});
            break;
        }
        const bool crlf = newline > start && content[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        m_lines.append({content.mid(start, textEnd - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = newline + 1;
    }
}

QByteArray IniText::content() const
{
    QByteArray result;
    for (const Line& line : m_lines)
        result += line.text + line.end;
    return result;
}

QByteArray IniText::body(qsizetype index) const
{
    const QByteArray& text = m_lines[index].text;
    // Only the first line can carry the mark; it is skipped here but stays in m_lines, so
    // content() writes it back.
    return trimmedBlanks(index == 0 && text.startsWith(byteOrderMark) ? text.mid(byteOrderMark.size()) : text);
}

std::optional<QByteArray> IniText::sectionName(qsizetype index) const
{
    const QByteArray text = body(index);
    if (!text.startsWith('['))
        return std::nullopt;
    // Whatever follows the first ']' is ignored, and without one the rest of the line is the name:
    // "[a] x" and "[a" both give "a".
    const qsizetype close = text.indexOf(']');
    return text.mid(1, close < 0 ? -1 : close - 1);
}

QList<QByteArray> IniText::sections() const
{
    QList<QByteArray> names;
    QSet<QByteArray> seen;  // names folded as the lookup folds them
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(i);
        if (!name)
            continue;
        QByteArray folded = *name;
        std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) { return char(asciiUpper(c)); });
        if (!seen.contains(folded)) {
            seen.insert(folded);
            names.append(*name);
        }
    }
    return names;
}

qsizetype IniText::findSection(const QByteArray& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (const auto name = sectionName(i); name && sameIgnoringAsciiCase(*name, section))
            return i;
    return -1;
}

qsizetype IniText::findKey(qsizetype sectionLine, const QByteArray& key) const
{
    // Ends at the next header, so keys under a second section of the same name are not found.
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !sectionName(i); ++i) {
        const QByteArray text = body(i);
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0 && sameIgnoringAsciiCase(trimmedBlanks(text.left(equals)), key))
            return i;
    }
    return -1;
}

std::optional<QByteArray> IniText::value(const QByteArray& section, const QByteArray& key) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return std::nullopt;
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine < 0)
        return std::nullopt;
    const QByteArray text = body(keyLine);
    return trimmedBlanks(text.mid(text.indexOf('=') + 1));
}

QByteArray IniText::newLineEnd() const
{
    for (const Line& line : m_lines)
        if (!line.end.isEmpty())
            return line.end;
    return "\n";
}

void IniText::insertLine(qsizetype index, const QByteArray& text)
{
    const QByteArray end = newLineEnd();
    // A last line without an end gets one first; otherwise adding "b=2" after "a=1" would give
    // "a=1b=2".
    if (index > 0 && m_lines[index - 1].end.isEmpty())
        m_lines[index - 1].end = end;
    m_lines.insert(index, {text, end});
}

bool IniText::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    m_lastError = refusal(section, key, value);
    if (!m_lastError.isEmpty())
        return false;
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        insertLine(m_lines.size(), '[' + section + ']');
        insertLine(m_lines.size(), key + '=' + value);
        return true;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        QByteArray& text = m_lines[keyLine].text;
        // Keeps everything up to the '=', with the key's own indent and spelling: "  Key = old"
        // set to "new" becomes "  Key =new".
        text = text.left(text.indexOf('=') + 1) + value;
        return true;
    }
    // After the section's last line that is not blank, so blank lines keep separating it from the next.
    qsizetype last = sectionLine;
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !sectionName(i); ++i)
        if (!body(i).isEmpty())
            last = i;
    // For the lines "[a]", "x=1", "", "[b]", last is 1 and the key goes in at index 2, ahead of
    // the empty line.
    insertLine(last + 1, key + '=' + value);
    return true;
}

bool IniText::removeSection(const QByteArray& section)
{
    bool removed = false;
    // Removing lines shifts the indexes, so the search starts over; each round takes out at least
    // the header, so the loop ends.
    for (qsizetype header = findSection(section); header >= 0; header = findSection(section)) {
        qsizetype end = header + 1;
        while (end < m_lines.size() && !sectionName(end))
            ++end;
        m_lines.remove(header, end - header);
        removed = true;
    }
    return removed;
}

}  // namespace Vandeck
