#include "backends/cups/ppdsummary_p.h"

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

// A resolution choice's keyword ("600dpi", "1200x600dpi") as dots per inch; none for any other keyword.
QPoint resolutionOfChoice(const QString& choice)
{
    static const QRegularExpression dpi(QStringLiteral("^(\\d{1,5})(?:x(\\d{1,5}))?dpi$"));
    const QRegularExpressionMatch m = dpi.match(choice);
    if (!m.hasMatch())
        return QPoint();
    const int x = m.captured(1).toInt();
    const QPoint r(x, m.captured(2).isEmpty() ? x : m.captured(2).toInt());
    return r.x() > 0 && r.y() > 0 ? r : QPoint();
}

// Of the options that may set the resolution, CUPS's own names first, in the order cupsd reads them, then a
// maker's that says so ("LXResolution"), then one whose every choice is a resolution (a maker's "Quality":
// 1200dpi, 600dpi); the first with a choice that names a resolution.
void chooseResolutionOption(PpdSummary& summary, const QStringList& opened,
                            const QHash<QString, QList<PpdResolution>>& choices, const QHash<QString, int>& counts,
                            const QHash<QString, QString>& defaults)
{
    QStringList candidates{"Resolution", "JCLResolution", "SetResolution", "CNRes_PGP"};
    candidates += opened.filter(QRegularExpression(QStringLiteral("Resolution$")));
    for (const QString& option : opened)
        if (choices.value(option).size() == counts.value(option))
            candidates << option;
    for (const QString& option : std::as_const(candidates))
        if (opened.contains(option) && !choices.value(option).isEmpty()) {
            summary.resolutionOption = option;
            summary.resolutions = choices.value(option);
            summary.defaultResolution = defaults.value(option);
            return;
        }
}

}  // namespace

PpdSummary PpdSummary::parse(const QByteArray& ppd)
{
    // "*Keyword Choice/Text: value", the text being optional; keywords are ASCII.
    static const QRegularExpression entry(
        QStringLiteral("^\\*(InputSlot|PageSize|PaperDimension)\\s+([^/:\\s]+)(?:/([^:]*))?:\\s*\"?([^\"]*)"));
    static const QRegularExpression encoding(QStringLiteral("^\\*LanguageEncoding:\\s*(\\S+)"));
    static const QRegularExpression madeByCups(QStringLiteral("^\\*PCFileName:\\s*\"ippeve\\.ppd\""));
    static const QRegularExpression opens(QStringLiteral("^\\*(?:JCL)?OpenUI\\s+\\*(\\w+)[/:]"));
    static const QRegularExpression choiceOf(QStringLiteral("^\\*(\\w+)\\s+([^/:\\s]+)[/:]"));
    static const QRegularExpression hwMargins(
        QStringLiteral("^\\*HWMargins:\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s*$"));
    static const QRegularExpression defaultOf(QStringLiteral("^\\*Default(\\w+):\\s*(\\S+)"));
    PpdSummary summary;
    QByteArray decoderFor = "UTF-8";
    QList<QByteArray> sourceTexts, sizeTexts;
    QHash<QString, QSizeF> dimensions;
    QStringList opened;  // the options, in the PPD's order
    QHash<QString, QList<PpdResolution>> resolutionChoices;
    QHash<QString, int> choiceCounts;
    QHash<QString, QString> defaults;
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
        } else if (const auto e = encoding.match(line); e.hasMatch()) {
            decoderFor = decoderName(e.captured(1).toLatin1());
        } else if (madeByCups.match(line).hasMatch()) {
            summary.madeByCups = true;
        } else if (const auto h = hwMargins.match(line); h.hasMatch()) {
            // left, bottom, right, top
            summary.customMargins = QMarginsF(h.captured(1).toDouble(), h.captured(4).toDouble(),
                                              h.captured(3).toDouble(), h.captured(2).toDouble());
        } else if (const auto o = opens.match(line); o.hasMatch()) {
            opened << o.captured(1);
        } else if (const auto c = choiceOf.match(line); c.hasMatch() && opened.contains(c.captured(1))) {
            ++choiceCounts[c.captured(1)];
            if (const QPoint dpi = resolutionOfChoice(c.captured(2)); !dpi.isNull())
                resolutionChoices[c.captured(1)].append({c.captured(2), dpi});
        }
        if (const auto d = defaultOf.match(line); d.hasMatch())
            defaults.insert(d.captured(1), d.captured(2));
    }
    summary.defaultSource = defaults.value(QStringLiteral("InputSlot"));
    for (const char* option : {"PageSize", "PaperDimension", "ImageableArea", "PageRegion"})
        if (const QString size = defaults.value(QLatin1String(option));
            summary.defaultSize.isEmpty() &&
            std::any_of(summary.sizes.begin(), summary.sizes.end(), [&](const PpdSize& s) { return s.choice == size; }))
            summary.defaultSize = size;
    chooseResolutionOption(summary, opened, resolutionChoices, choiceCounts, defaults);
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
