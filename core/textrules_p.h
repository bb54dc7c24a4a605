#pragma once
// The rules that names and texts follow inside the library: how much of a text fits a byte budget or a
// count of characters, and how names compare when case does not matter.

#include <QByteArray>
#include <QString>

namespace Vandeck {

// The longest prefix of text whose UTF-8 form fits maxBytes bytes, never cutting a character in half.
// A zero character ends the text, as it would in a zero-terminated buffer.
QString utf8Prefix(const QString& text, int maxBytes);

// The first count characters of text (whole characters: a surrogate pair is never split).
QString leftCharacters(const QString& text, int count);

// The case rule of names in profile files and printer lists: the ASCII letters compare in upper case, every
// other byte (UTF-8 included) as it is.
unsigned char asciiUpper(char c);
bool sameIgnoringAsciiCase(const QByteArray& a, const QByteArray& b);

}  // namespace Vandeck
