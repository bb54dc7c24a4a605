#pragma once
// The text of an INI file, with the lookup and update rules of the profile store: section and key names
// match without regard to ASCII letter case, the first matching section and key win, and an update changes
// only the line it must (or adds one), leaving every other byte of the file as it was: comments, blank
// lines, lines it does not understand, their order, line ends (LF or CRLF) and a byte-order mark.

#include <QByteArray>
#include <QList>

#include <optional>

namespace Vandeck {

class IniText {
public:
    explicit IniText(const QByteArray& content = QByteArray());

    // The value of the first matching key in the first matching section, blanks around it removed.
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    // Replaces the key's value where it stands, or adds the key to the section, or the section to the end.
    // False, with the text unchanged and lastError() saying why, where the names or the value would change
    // the file's structure: break a line, end a section header early, or read back as another key.
    bool setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Removes every section of that name, from its header to the next section's, and answers whether there
    // was one. The lines before its header (a comment about it, say) stay.
    bool removeSection(const QByteArray& section);
    const QByteArray& lastError() const { return m_lastError; }
    QByteArray content() const;
    // The sections' names in the file's order, each once (the first spelling of names that match).
    QList<QByteArray> sections() const;

private:
    struct Line {
        QByteArray text;
        QByteArray end;  // "\n", "\r\n", or empty for a last line without one
    };
    // The line's text as the rules read it (without a byte-order mark, blanks trimmed).
    QByteArray body(qsizetype index) const;
    std::optional<QByteArray> sectionName(qsizetype index) const;
    qsizetype findSection(const QByteArray& section) const;
    qsizetype findKey(qsizetype sectionLine, const QByteArray& key) const;
    QByteArray newLineEnd() const;
    void insertLine(qsizetype index, const QByteArray& text);

    QList<Line> m_lines;
    QByteArray m_lastError;
};

}  // namespace Vandeck
