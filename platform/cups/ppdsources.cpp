#include "platform/cups/ppdsources.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace Vandeck {

namespace {

// The text encodings a PPD may declare (*LanguageEncoding), by their names for the decoder. "None" and an
// absent declaration mean plain text: only what is valid UTF-8 (ASCII included) is taken.
QByteArray decoderName(const QByteArray& languageEncoding)
{
    static const QHash<QByteArray, QByteArray> names{
        {"ISOLatin1", "ISO-8859-1"},    {"ISOLatin2", "ISO-8859-2"},    {"ISOLatin5", "ISO-8859-9"},
        {"WindowsANSI", "windows-1252"}, {"MacStandard", "macintosh"},  {"JIS83-RKSJ", "Shift_JIS"},
    };
    return names.value(languageEncoding, "UTF-8");
}

// A PPD text with its hexadecimal substrings ("<D6BD>") turned into their bytes.
QByteArray unhex(const QByteArray& text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text[i] == '<' ? text.indexOf('>', i) : -1;
        if (end < 0) {
            bytes += text[i];
            continue;
        }
        bytes += QByteArray::fromHex(text.mid(i + 1, end - i - 1));
        i = end;
    }
    return bytes;
}

QString decoded(const QByteArray& bytes, const QByteArray& encoding)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return {};
    const QString text = decoder(bytes);
    return decoder.hasError() || text.contains(QChar::ReplacementCharacter) ? QString() : text.trimmed();
}

}  // namespace

PpdSources PpdSources::parse(const QByteArray& ppd)
{
    static const QRegularExpression choice(QStringLiteral("^\\*InputSlot\\s+([^/:\\s]+)(?:/([^:]*))?:"));
    static const QRegularExpression fallback(QStringLiteral("^\\*DefaultInputSlot:\\s*(\\S+)"));
    static const QRegularExpression encoding(QStringLiteral("^\\*LanguageEncoding:\\s*(\\S+)"));
    PpdSources sources;
    QByteArray decoderFor = "UTF-8";
    QList<QByteArray> rawTexts;
    for (const QByteArray& raw : ppd.split('\n')) {
        if (!raw.startsWith('*'))
            continue;
        // Keywords are ASCII; a text's own bytes are decoded once the encoding is known.
        const QString line = QString::fromLatin1(raw);
        if (const auto m = choice.match(line); m.hasMatch()) {
            sources.choices << m.captured(1);
            rawTexts << unhex((m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toLatin1());
        } else if (const auto d = fallback.match(line); d.hasMatch()) {
            sources.defaultChoice = d.captured(1);
        } else if (const auto e = encoding.match(line); e.hasMatch()) {
            decoderFor = decoderName(e.captured(1).toLatin1());
        }
    }
    for (const QByteArray& text : std::as_const(rawTexts))
        sources.texts << decoded(text, decoderFor);
    return sources;
}

}  // namespace Vandeck
