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
    // The caller makes sure the names and the value cannot change the file's structure (see refusal()).
    void setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    QByteArray content() const;
    // The sections' names in the file's order, each once (the first spelling of names that match).
    QList<QByteArray> sections() const;

    // Why a section name, key or value cannot be written as it is (it would break a line, end a section
    // header early, or read back as another key); empty when it can.
    static QByteArray refusal(const QByteArray& section, const QByteArray& key, const QByteArray& value);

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
};

}  // namespace Vandeck
