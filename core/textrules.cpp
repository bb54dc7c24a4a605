/*
 * Measures and compares text without building a converted copy. The prefix functions walk UTF-16
 * units and take a surrogate pair as one character; the name comparison folds single bytes,
 * independent of the locale.
 */
#include "core/textrules_p.h"

#include <algorithm>

namespace Vandeck {

unsigned char asciiUpper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}

bool sameIgnoringAsciiCase(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

QString utf8Prefix(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const char32_t c = text[end].unicode();
        if (c == 0)
            break;
        const bool pair = QChar::isHighSurrogate(c) && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        // With maxBytes 5, "a€é" uses 1 + 3 bytes and stops before the 2 of "é"; a lone surrogate
        // counts as 3.
        const int width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString leftCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    // taken counts characters and end counts UTF-16 units: a surrogate pair adds 1 to the first
    // and 2 to the second.
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

}  // namespace Vandeck
