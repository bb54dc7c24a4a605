#include "platform/cups/ppdsummary.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace Vandeck {

namespace {

// The text encodings a PPD may declare (*LanguageEncoding), by their names for the decoder. "None" and an
// absent declaration mean plain text: only what is valid UTF-8 (ASCII included) is taken.
QByteArray decoderName(const QByteArray& languageEncoding)
{
    static const QHash<QByteArray, QByteArray> names{
        {"ISOLatin1", "ISO-8859-1"},     {"ISOLatin2", "ISO-8859-2"},  {"ISOLatin5", "ISO-8859-9"},
        {"WindowsANSI", "windows-1252"}, {"MacStandard", "macintosh"}, {"JIS83-RKSJ", "Shift_JIS"},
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

PpdSummary PpdSummary::parse(const QByteArray& ppd)
{
    // "*Keyword Choice/Text: value", the text being optional; keywords are ASCII.
    static const QRegularExpression entry(
        QStringLiteral("^\\*(InputSlot|PageSize|PaperDimension)\\s+([^/:\\s]+)(?:/([^:]*))?:\\s*\"?([^\"]*)"));
    static const QRegularExpression fallback(QStringLiteral("^\\*DefaultInputSlot:\\s*(\\S+)"));
    static const QRegularExpression encoding(QStringLiteral("^\\*LanguageEncoding:\\s*(\\S+)"));
    static const QRegularExpression landscape(QStringLiteral("^\\*LandscapeOrientation:\\s*(\\S+)"));
    static const QRegularExpression madeByCups(QStringLiteral("^\\*PCFileName:\\s*\"ippeve\\.ppd\""));
    PpdSummary summary;
    QByteArray decoderFor = "UTF-8";
    QList<QByteArray> sourceTexts, sizeTexts;
    QHash<QString, QSizeF> dimensions;
    // Lines end in LF, CRLF or CR; a quoted value may go on over lines, which are no entries of their own.
    bool quoted = false;
    for (const QByteArray& raw : QByteArray(ppd).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        if (!quoted && raw.startsWith("*%"))
            continue;  // a comment, whatever quotes it holds
        if (quoted || !raw.startsWith('*')) {
            quoted = quoted != (raw.count('"') % 2 == 1);
            continue;
        }
        // An entry's text may hold a quote of its own (an inch mark); its value begins after the colon.
        quoted = raw.mid(raw.indexOf(':') + 1).count('"') % 2 == 1;
        const QString line = QString::fromLatin1(raw);
        if (const auto m = entry.match(line); m.hasMatch()) {
            const QByteArray text = unhex((m.captured(3).isEmpty() ? m.captured(2) : m.captured(3)).toLatin1());
            if (m.captured(1) == u"InputSlot") {
                summary.sources << m.captured(2);
                sourceTexts << text;
            } else if (m.captured(1) == u"PageSize") {
                summary.sizes.append({m.captured(2), {}, {}});
                sizeTexts << text;
            } else if (const QStringList wh = m.captured(4).split(u' ', Qt::SkipEmptyParts); wh.size() == 2) {
                dimensions.insert(m.captured(2), QSizeF(wh[0].toDouble(), wh[1].toDouble()));
            }
        } else if (const auto d = fallback.match(line); d.hasMatch()) {
            summary.defaultSource = d.captured(1);
        } else if (const auto e = encoding.match(line); e.hasMatch()) {
            decoderFor = decoderName(e.captured(1).toLatin1());
        } else if (const auto l = landscape.match(line); l.hasMatch()) {
            summary.landscapeTurnsLeft = l.captured(1) == u"Plus90";
        } else if (madeByCups.match(line).hasMatch()) {
            summary.madeByCups = true;
        }
    }
    for (const QByteArray& text : std::as_const(sourceTexts))
        summary.texts << decoded(text, decoderFor);
    for (qsizetype i = 0; i < summary.sizes.size(); ++i) {
        summary.sizes[i].text = decoded(sizeTexts[i], decoderFor);
        summary.sizes[i].points = dimensions.value(summary.sizes[i].choice);
    }
    return summary;
}

const PpdSize* PpdSummary::sizeNear(QSizeF points, const QSet<QString>& taken) const
{
    const auto distance = [](QSizeF a, QSizeF b) {
        return std::max(std::abs(a.width() - b.width()), std::abs(a.height() - b.height()));
    };
    const PpdSize* nearest = nullptr;
    double best = 0.5;
    for (const PpdSize& size : sizes) {
        if (size.points.isEmpty() || taken.contains(size.choice))
            continue;
        const double d = std::min(distance(size.points, points), distance(size.points.transposed(), points));
        if (d <= best && (!nearest || d < best)) {
            nearest = &size;
            best = d;
        }
    }
    return nearest;
}

}  // namespace Vandeck
