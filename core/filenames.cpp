/*
 * Converts names between bytes and text so that bytes which are not UTF-8 survive the round trip.
 * Decoding tests one position at a time and escapes a single byte where no character begins;
 * encoding copies the text between escapes as UTF-8.
 */
#include "core/filenames.h"

#include <QByteArrayView>

namespace Vandeck {

namespace {

constexpr char16_t escapeBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at bytes[at], or 0 where none begins there (a stray byte, a character cut
// short, an overlong form, a surrogate or a code point beyond U+10FFFF).
qsizetype characterLength(const QByteArray& bytes, qsizetype at)
{
    // Reading past the end gives 0, which is no continuation byte, so a character cut short fails
    // in the loop below.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    const unsigned char first = byte(at);
    if (first < 0x80)
        return 1;
    const qsizetype length = first >= 0xC2 && first <= 0xDF   ? 2
                             : first >= 0xE0 && first <= 0xEF ? 3
                             : first >= 0xF0 && first <= 0xF4 ? 4
                                                              : 0;
    for (qsizetype i = 1; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    const unsigned char second = byte(at + 1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second > 0x9F) || (first == 0xF0 && second < 0x90) ||
        (first == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

}  // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = characterLength(bytes, at)) {
            name += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        } else {
            // Byte 0xE9 becomes U+DCE9. ASCII bytes count as characters of length 1, so only 0x80
            // to 0xFF get here, the range fileNameToBytes looks for.
            name += QChar(char16_t(escapeBase + static_cast<unsigned char>(bytes[at++])));
        }
    }
    return name;
}

QByteArray fileNameToBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype textFrom = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low surrogate after a high one is half of an ordinary pair and must stay in the text
        // run, or that character would be torn apart.
        const bool escaped = unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF &&
                             (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()));
        if (!escaped)
            continue;
        bytes += name.mid(textFrom, i - textFrom).toUtf8();
        bytes += char(unit - escapeBase);
        textFrom = i + 1;
    }
    return bytes + name.mid(textFrom).toUtf8();
}

}  // namespace Vandeck
