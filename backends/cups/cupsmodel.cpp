#include "backends/cups/cupsmodel_p.h"

#include "core/logging_p.h"
#include "core/textrules_p.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>

#include <cups/pwg.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

// libcups's look-up of a message in a language's catalogue: exported by libcups 2 (Debian's libcups2 lists it
// among the library's symbols) though not in its headers.
extern "C" const char* _cupsLangString(cups_lang_t* lang, const char* message);

namespace Vandeck {

namespace {

// Sources with a standard id; the others get ids from DMBIN_USER on.
const QHash<QString, int16_t>& standardBins()
{
    static const QHash<QString, int16_t> bins{
        {"auto", DMBIN_AUTO},
        {"main", DMBIN_UPPER},
        {"tray-1", DMBIN_UPPER},
        {"alternate", DMBIN_LOWER},
        {"tray-2", DMBIN_LOWER},
        {"tray-3", DMBIN_MIDDLE},
        {"manual", DMBIN_MANUAL},
        {"manual-paper", DMBIN_MANUAL},
        {"envelope", DMBIN_ENVELOPE},
        {"manual-env", DMBIN_ENVMANUAL},
        {"large-capacity", DMBIN_LARGECAPACITY},
        {"top", DMBIN_UPPER},
        {"middle", DMBIN_MIDDLE},
        {"bottom", DMBIN_LOWER},
    };
    return bins;
}

// The paper number of a well-known size, by its PPD name, as QPageSize knows it.
int standardPaperId(const char* ppdName)
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> map;
        for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
            const auto size = QPageSize::PageSizeId(i);
            if (QPageSize::windowsId(size) > 0 && QPageSize::windowsId(size) < DMPAPER_USER)
                map.insert(QPageSize::key(size), QPageSize::windowsId(size));
        }
        return map;
    }();
    return ppdName ? ids.value(QString::fromUtf8(ppdName)) : 0;
}

// A standard size within a millimetre of the given one (hundredths of a millimetre, either orientation):
// PPDs give sizes in whole points, so their A5 can be 148.52 x 209.9 mm, which CUPS then names by size.
std::optional<QPageSize::PageSizeId> standardSizeNear(int width, int length)
{
    constexpr double tolerance = 1.0;
    std::optional<QPageSize::PageSizeId> nearest;
    double best = tolerance * 2;
    for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
        const auto id = QPageSize::PageSizeId(i);
        if (QPageSize::windowsId(id) <= 0 || QPageSize::windowsId(id) >= DMPAPER_USER)
            continue;
        const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
        const double dw = std::abs(size.width() - width / 100.0), dl = std::abs(size.height() - length / 100.0);
        if (dw <= tolerance && dl <= tolerance && dw + dl < best) {
            best = dw + dl;
            nearest = id;
        }
    }
    return nearest;
}

}  // namespace

// In the C or POSIX locale CUPS names papers by their sizes ("210 x 297 mm") and sources by keyword ("tray-1");
// a program without a language gets CUPS's English names instead, as it does where the environment names no
// language at all. libcups takes its language from the process's locale (setlocale, which a thread cannot
// switch for itself alone, and which must not change while other threads are inside libcups), and names a
// destination's values in no other: the English names are looked up in its English catalogue.
class CupsNames {
public:
    CupsNames(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) : m_http(http), m_dest(dest), m_info(info)
    {
        cups_lang_t* own = cupsLangDefault();
        if (own && std::strcmp(own->language, "C") == 0)
            m_english = cupsLangGet("en");
        cupsLangFree(own);
    }
    ~CupsNames() { cupsLangFree(m_english); }
    CupsNames(const CupsNames&) = delete;
    CupsNames& operator=(const CupsNames&) = delete;

    QString paper(cups_size_t& size) const
    {
        if (const pwg_media_t* pwg = m_english ? pwgMediaForSize(size.width, size.length) : nullptr; pwg && pwg->ppd)
            if (const QString name = english(QByteArrayLiteral("media.") + pwg->pwg); !name.isEmpty())
                return size.left || size.right || size.top || size.bottom ? name
                                                                          : QStringLiteral("%1 (Borderless)").arg(name);
        return QString::fromUtf8(cupsLocalizeDestMedia(m_http, m_dest, m_info, CUPS_MEDIA_FLAGS_DEFAULT, &size));
    }
    QString source(const QString& keyword) const
    {
        const QByteArray value = keyword.toUtf8();
        const char* name = cupsLocalizeDestValue(m_http, m_dest, m_info, "media-source", value.constData());
        if (m_english && value == name)
            if (QString named = english("media-source." + value); !named.isEmpty())
                return named;
        return QString::fromUtf8(name);
    }

private:
    // The catalogue's English text of a message; empty where it has none.
    QString english(const QByteArray& message) const
    {
        const char* text = _cupsLangString(m_english, message.constData());
        return text && message != text ? QString::fromUtf8(text) : QString();
    }

    http_t* m_http;
    cups_dest_t* m_dest;
    cups_dinfo_t* m_info;
    cups_lang_t* m_english = nullptr;  // where CUPS's own language is C
};

namespace {

const char* const sidesKeywords[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};

// The print-quality presets against IPP's three: draft (3), normal (4), high (5).
int16_t presetForIpp(int quality)
{
    return quality == 3 ? DMRES_DRAFT : quality == 5 ? DMRES_HIGH : DMRES_MEDIUM;
}

int ippForPreset(int16_t preset)
{
    switch (preset) {
    case DMRES_DRAFT:
    case DMRES_LOW: return 3;
    case DMRES_MEDIUM: return 4;
    case DMRES_HIGH: return 5;
    }
    return 0;
}

// Letters and digits only, lower case: "Tray2" and "tray-2" name the same source.
QString simplified(const QString& name)
{
    QString result;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            result += c.toLower();
    return result;
}

// An IPP keyword, safe to place inside an option's collection text: nothing in it can end or add a member.
bool isKeyword(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
    });
}

// A PPD's choice keyword, safe to send as an option's value (none that could read as a collection or a list).
bool isPpdKeyword(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' || c == u'.' || c == u'+';
    });
}

QString resolutionText(int x, int y)
{
    return x == y ? QStringLiteral("%1dpi").arg(x) : QStringLiteral("%1x%2dpi").arg(x).arg(y);
}

// A resolution in dots per inch; none (0 x 0) where the printer gave units that IPP does not know.
QPoint resolutionOf(ipp_attribute_t* attribute, int index)
{
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int x = ippGetResolution(attribute, index, &y, &units);
    // libcups stores the byte the printer sent, which need not be one of the enumeration's values: it is read
    // as a number.
    std::underlying_type_t<ipp_res_t> unit;
    std::memcpy(&unit, &units, sizeof unit);
    if (unit == IPP_RES_PER_CM && x > 0 && y > 0 && x < INT_MAX / 3 && y < INT_MAX / 3) {
        x = qRound(x * 2.54);
        y = qRound(y * 2.54);
    } else if (unit != IPP_RES_PER_INCH) {
        return QPoint();
    }
    return QPoint(x, y);
}

// The queue's own texts ("media-source.manual-paper" = "Manual Paper";), which PPD queues publish.
QHash<QString, QString> readStrings(const QByteArray& file)
{
    QHash<QString, QString> strings;
    const QString text = QString::fromUtf8(file);
    // Each entry is "key" = "value"; with backslash escapes inside the quotes.
    qsizetype i = 0;
    const auto quoted = [&](QString& out) {
        while (i < text.size() && text[i] != u'"')
            ++i;
        if (i >= text.size())
            return false;
        for (++i; i < text.size() && text[i] != u'"'; ++i) {
            QChar c = text[i];
            if (c == u'\\' && i + 1 < text.size()) {
                c = text[++i];
                c = c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c;
            }
            out += c;
        }
        ++i;
        return i <= text.size();
    };
    while (i < text.size()) {
        QString key, value;
        if (!quoted(key) || !quoted(value))
            break;
        strings.insert(key, value);
    }
    return strings;
}

// A source's name made from its keyword ("tray-1" is "Tray 1"), for a queue whose text for it is unreadable.
QString nameOfKeyword(const QString& keyword)
{
    QStringList words = keyword.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(u' ');
}

// A text that CUPS handed on in bytes that were not UTF-8 (a PPD in another encoding) shows as replacement
// characters: such a text is not shown.
bool readable(const QString& name)
{
    return !name.isEmpty() && !name.contains(QChar::ReplacementCharacter);
}

// A printer's text as one line of a list: control characters (line breaks, tabs, terminal escapes) read as
// spaces, and invisible format characters (direction overrides and marks, zero-width spaces, soft hyphens,
// tags) are left out, so that no name disguises itself, looks like another or turns the rest of the line
// around; right-to-left script itself stays as it is. Cut to a length that any list shows.
QString cleaned(const QString& text)
{
    constexpr int longest = 255;  // bytes
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control)
            line += u' ';
        else if (category != QChar::Other_Format && category != QChar::Other_Surrogate)
            line += text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return utf8Prefix(line.simplified(), longest).trimmed();
}

// A name that is only a size's dimensions ("8.25 x 14 \"", "100x150mm", "24\" x 48\""): its numbers and unit;
// none for any other name.
std::optional<std::array<QString, 3>> dimensionsIn(const QString& name)
{
    static const QRegularExpression dimensions(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(\"|″|in|inch|inches)?\\s*[x×]\\s*(\\d+(?:[.,]\\d+)?)\\s*"
                       "(\"|″|in|inch|inches|mm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = dimensions.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const QString unit = m.captured(4).isEmpty() ? m.captured(2) : m.captured(4);
    return std::array<QString, 3>{m.captured(1), m.captured(3), unit.toLower()};
}

// Dimensions in one spelling, CUPS's ("8 x 10″", "100 x 150 mm"); other names as they are.
QString respelled(const QString& name)
{
    const auto d = dimensionsIn(name);
    if (!d || (*d)[2].isEmpty())
        return name;
    return (*d)[2] == u"mm" ? QStringLiteral("%1 x %2 mm").arg((*d)[0], (*d)[1])
                            : QStringLiteral("%1 x %2″").arg((*d)[0], (*d)[1]);
}

// A size that a device mode can hold (tenths of a millimetre in 16 bits): none of 0, and none beyond 3.27 m.
bool holdable(int width, int length)  // hundredths of a millimetre
{
    constexpr int largest = INT16_MAX * 10;
    return width > 0 && length > 0 && width <= largest && length <= largest;
}

// A driver's sheet is its PPD's size (A4 at 595 x 842 points, 209.9 x 297.04 mm), where CUPS lists the
// standard size near it: the printer's margins are measured on the PPD's. Hundredths of a millimetre, in the
// listed size's orientation.
QSize ppdSheet(const PpdSize& own, const cups_size_t& listed)
{
    const QSizeF points = std::abs(own.points.width() * 2540 / 72 - listed.width) <=
                                  std::abs(own.points.height() * 2540 / 72 - listed.width)
                              ? own.points
                              : own.points.transposed();
    if (points.isEmpty())
        return QSize(listed.width, listed.length);
    return QSize(qRound(points.width() * 2540 / 72), qRound(points.height() * 2540 / 72));
}

// The custom paper of that size (hundredths of a millimetre, which the device mode holds in tenths).
void setCustomSize(DEVMODE& dm, int width, int length)
{
    dm.dmPaperSize = DMPAPER_USER;
    dm.dmPaperWidth = int16_t(width / 10);
    dm.dmPaperLength = int16_t(length / 10);
}

// The paper or source whose PPD choice a saved option names ("PageSize=A4Long", "InputSlot=Upper").
template <typename Entry>
const Entry* byPpdChoice(const QList<Entry>& entries, const QString& choice)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.ppdChoice.isEmpty() && e.ppdChoice.compare(choice, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<CupsPrinterModel> CupsPrinterModel::load(CupsConnection& connection, const QString& queue,
                                                         const QString& uri, const QueueStamp& stamp)
{
    http_t* http = connection.get();
    if (!http)
        return nullptr;
    std::shared_ptr<CupsPrinterModel> model(new CupsPrinterModel);
    model->m_dest.name = strdup(queue.toUtf8().constData());
    model->m_dest.num_options =
        cupsAddOption("printer-uri-supported", uri.toUtf8().constData(), 0, &model->m_dest.options);
    model->m_info = connection.destInfo(&model->m_dest);
    if (!model->m_info)
        return nullptr;
    const std::optional<QueueFiles> files = queueFiles(connection, queue, stamp);
    // A server that stopped answering while the files were read has had its connection closed: the queue
    // cannot be read now (lastError() says why), rather than read in part and kept so.
    if (!files)
        return nullptr;
    const QHash<QString, QString> strings = readStrings(files->strings);
    const PpdSummary ppd = PpdSummary::parse(files->ppd);
    model->m_customSizeByPpd = !ppd.sizes.isEmpty() && !ppd.madeByCups;
    const CupsNames cupsNames(http, &model->m_dest, model->m_info);
    model->readPapers(http, cupsNames, strings, ppd);
    model->readBins(http, cupsNames, strings, ppd);
    model->readResolutions(http, ppd);
    model->readDefaults(http, ppd);
    return model;
}

CupsPrinterModel::~CupsPrinterModel()
{
    cupsFreeDestInfo(m_info);
    cupsFreeOptions(m_dest.num_options, m_dest.options);
    std::free(m_dest.name);
}

// The queue's media: CUPS's list, and the queue's values of media-supported that CUPS's list leaves out.
std::vector<cups_size_t> CupsPrinterModel::queueMedia(http_t* http)
{
    const int count = cupsGetDestMediaCount(http, &m_dest, m_info, CUPS_MEDIA_FLAGS_DEFAULT);
    std::vector<cups_size_t> sizes;
    QSet<QString> keywords;
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (cupsGetDestMediaByIndex(http, &m_dest, m_info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
            !keywords.contains(QString::fromUtf8(size.media))) {
            sizes.push_back(size);
            keywords.insert(QString::fromUtf8(size.media));
        }
    }
    // CUPS's media list keeps one medium of each size (a PPD's "A3 Wide" and "12 x 18" are the same paper to
    // it) and may name them otherwise than media-supported does: each medium takes the queue's value of its
    // name, else of its size, and the values that none took are papers too.
    ipp_attribute_t* media = cupsFindDestSupported(http, &m_dest, m_info, "media");
    std::vector<cups_size_t> offered;
    for (int i = 0; media && i < ippGetCount(media); ++i) {
        const char* value = ippGetString(media, i, nullptr);
        if (const pwg_media_t* pwg =
                value && std::strncmp(value, "custom_m", 8) != 0 ? pwgMediaForPWG(value) : nullptr) {
            cups_size_t size{};
            qstrncpy(size.media, value, sizeof size.media);
            size.width = pwg->width;
            size.length = pwg->length;
            offered.push_back(size);
        }
    }
    QSet<QString> byName;  // the values that name a medium of CUPS's list
    for (const cups_size_t& o : offered)
        if (keywords.contains(QString::fromUtf8(o.media)))
            byName.insert(QString::fromUtf8(o.media));
    std::erase_if(offered, [&](const cups_size_t& o) { return byName.contains(QString::fromUtf8(o.media)); });
    for (const cups_size_t& size : sizes) {
        if (byName.contains(QString::fromUtf8(size.media)))
            continue;
        const auto sameSize = std::find_if(offered.begin(), offered.end(), [&](const cups_size_t& o) {
            return std::abs(o.width - size.width) <= 100 && std::abs(o.length - size.length) <= 100;
        });
        if (sameSize != offered.end())
            offered.erase(sameSize);
    }
    sizes.insert(sizes.end(), offered.begin(), offered.end());
    return sizes;
}

void CupsPrinterModel::readPapers(http_t* http, const CupsNames& cupsNames, const QHash<QString, QString>& strings,
                                  const PpdSummary& ppd)
{
    int next = DMPAPER_USER + 1;
    const std::vector<cups_size_t> sizes = queueMedia(http);
    QSet<QString> keywords;
    for (const cups_size_t& size : sizes)
        keywords.insert(QString::fromUtf8(size.media));
    QSet<QString> taken;   // the PPD's sizes that name a paper already
    QStringList ownTexts;  // each paper's text in the PPD, where it has one
    for (const cups_size_t& size : sizes) {
        if (!holdable(size.width, size.length)) {
            qCDebug(lcCups) << m_dest.name << "lists" << size.media << "at" << size.width << "x" << size.length
                            << "hundredths of a millimetre, which no device mode holds: left out";
            continue;
        }
        const QString keyword = QString::fromUtf8(size.media);
        // A size CUPS names by its dimensions that is a standard one within a millimetre carries the standard
        // size's id and name (unless the queue lists that standard size as well); the job still asks for the
        // queue's own keyword.
        cups_size_t named = size;
        if (keyword.startsWith(QLatin1String("custom_"))) {
            if (const auto standard = standardSizeNear(size.width, size.length)) {
                const pwg_media_t* pwg = pwgMediaForPPD(QPageSize::key(*standard).toUtf8().constData());
                if (pwg && !keywords.contains(QString::fromUtf8(pwg->pwg))) {
                    qstrncpy(named.media, pwg->pwg, sizeof named.media);
                    named.width = pwg->width;
                    named.length = pwg->length;
                }
            }
        }
        // A standard size under a variant's name ("iso_a4_210x297mm_borderless") is still that size.
        const pwg_media_t* pwg = pwgMediaForPWG(named.media);
        int id = standardPaperId(pwg ? pwg->ppd : nullptr);
        if (const pwg_media_t* standard = id ? nullptr : pwgMediaForSize(named.width, named.length))
            id = standardPaperId(standard->ppd);
        if (id == 0 || paper(id))
            id = next++;
        QString name = strings.value(QStringLiteral("media.") + keyword);
        // Each PPD size names one paper: variants of one size ("T4X7" and "T4X7.Borderless") are listed in the
        // same order by both.
        const PpdSize* own = ppd.sizeNear(QSizeF(size.width, size.length) * 72 / 2540, taken);
        if (own)
            taken.insert(own->choice);
        // A driver's PPD names its papers itself ("C5 Env", "Oficio II", "Tabloid", "B5 (ISO)"), as its maker
        // and the printer's panel do: that name is shown. CUPS's standard name (in the program's language) is
        // shown where the PPD's name is just the dimensions ("168x218mm"), and for a PPD that the server made
        // from CUPS's own names; a size that has none is named by its dimensions.
        const bool custom = std::strncmp(named.media, "custom_", 7) == 0;
        if (name.isEmpty() && own && (!ppd.madeByCups || custom) && readable(cleaned(own->text)) &&
            !dimensionsIn(own->text))
            name = own->text;
        if (name.isEmpty())
            name = cupsNames.paper(named);
        name = respelled(cleaned(name));
        if (!readable(name))
            name = QStringLiteral("%1 x %2 mm").arg(qRound(size.width / 100.0)).arg(qRound(size.length / 100.0));
        const QSize sheet = own && !ppd.madeByCups ? ppdSheet(*own, size) : QSize(size.width, size.length);
        m_papers.append({id, keyword, name, sheet.width(), sheet.height(), own ? own->choice : QString(),
                         QMargins(size.left, size.top, size.right, size.bottom)});
        const QString ownText = own ? cleaned(own->text) : QString();
        ownTexts << (readable(ownText) ? ownText : QString());
    }
    readOtherFeeds(ppd, taken, next, ownTexts);
    renameAlikes(ownTexts);
    readCustomRange(http, ppd.customMargins);
}

void CupsPrinterModel::readOtherFeeds(const PpdSummary& ppd, const QSet<QString>& taken, int next,
                                      QStringList& ownTexts)
{
    // CUPS lists one medium of each size, so a PPD size that is a listed one under another choice ("A5L", A5
    // fed long edge first) stands for no medium: it is a paper of its own, with the margins of its size, asked
    // for by its PPD choice (which is also its keyword).
    for (const PpdSize& size : ppd.sizes) {
        const QString text = respelled(cleaned(size.text));
        if (taken.contains(size.choice) || size.points.isEmpty() || !readable(text) || !isPpdKeyword(size.choice))
            continue;
        const int width = qRound(size.points.width() * 2540 / 72), length = qRound(size.points.height() * 2540 / 72);
        const auto near = [](int a, int b) { return std::abs(a - b) <= 50; };
        const auto same = std::find_if(m_papers.begin(), m_papers.end(), [&](const CupsPaper& p) {
            return p.id != DMPAPER_USER && ((near(p.width, width) && near(p.length, length)) ||
                                            (near(p.width, length) && near(p.length, width)));
        });
        const bool named =
            std::any_of(m_papers.begin(), m_papers.end(), [&](const CupsPaper& p) { return p.name == text; });
        if (same == m_papers.end() || named || !holdable(width, length))
            continue;
        const QMargins m = same->margins;
        const bool turned = !near(same->width, width);
        m_papers.append({next++, size.choice, text, width, length, size.choice,
                         turned ? QMargins(m.bottom(), m.left(), m.top(), m.right()) : m});
        ownTexts << text;
    }
}

void CupsPrinterModel::renameAlikes(const QStringList& ownTexts)
{
    // CUPS may call two of a queue's sizes alike ("Foolscap" for both "w612h935" and "FanFoldGermanLegal"):
    // those that the PPD calls otherwise take the PPD's names.
    for (qsizetype i = 0; i < m_papers.size(); ++i) {
        const auto alike = std::count_if(m_papers.begin(), m_papers.end(),
                                         [&](const CupsPaper& p) { return p.name == m_papers[i].name; });
        if (alike > 1 && !ownTexts[i].isEmpty() && ownTexts.count(ownTexts[i]) == 1)
            m_papers[i].name = ownTexts[i];
    }
}

// A custom-size range: cupsd leaves it out of the media database, so it is read from media-supported.
void CupsPrinterModel::readCustomRange(http_t* http, QMarginsF customMargins)
{
    ipp_attribute_t* media = cupsFindDestSupported(http, &m_dest, m_info, "media");
    // libcups answers a custom name in one buffer of its own: each size is copied out before the next.
    QSize smallest, largest;
    for (int i = 0; media && i < ippGetCount(media); ++i) {
        const char* value = ippGetString(media, i, nullptr);
        const bool isMinimum = value && std::strncmp(value, "custom_min_", 11) == 0;
        if (!value || !(isMinimum || std::strncmp(value, "custom_max_", 11) == 0))
            continue;
        if (const pwg_media_t* size = pwgMediaForPWG(value); size && size->width > 0 && size->length > 0)
            (isMinimum ? smallest : largest) = QSize(size->width, size->length);
    }
    if (largest.isEmpty())
        return;
    // A range beyond what a device mode holds (a label tape's 35 m) reaches as far as it can.
    m_customMaximum = largest.boundedTo(QSize(INT16_MAX * 10, INT16_MAX * 10));
    m_customMinimum = smallest.boundedTo(m_customMaximum);
    // A custom size has the margins its PPD gives every custom size (cupsd publishes none).
    const QMarginsF points = customMargins;
    const QMargins margins(qRound(points.left() * 2540 / 72), qRound(points.top() * 2540 / 72),
                           qRound(points.right() * 2540 / 72), qRound(points.bottom() * 2540 / 72));
    m_papers.append({DMPAPER_USER,
                     QStringLiteral("custom"),
                     QCoreApplication::translate("Vandeck", "Custom size"),
                     m_customMaximum.width(),
                     m_customMaximum.height(),
                     {},
                     margins});
}

void CupsPrinterModel::readBins(http_t* http, const CupsNames& cupsNames, const QHash<QString, QString>& strings,
                                const PpdSummary& ppd)
{
    ipp_attribute_t* sources = cupsFindDestSupported(http, &m_dest, m_info, "media-source");
    if (!sources || ippGetCount(sources) == 0)
        return;
    // cupsd makes one source of each of the PPD's InputSlot choices, in the PPD's order; the PPD alone says
    // which is the default, and what a source is called where CUPS could not convert the PPD's text.
    const bool fromPpd = ppd.sources.size() == ippGetCount(sources);
    int next = DMBIN_USER;
    QStringList ownTexts;  // each source's text in the PPD, where the PPD says
    for (int i = 0; i < ippGetCount(sources); ++i) {
        const QString keyword = QString::fromUtf8(ippGetString(sources, i, nullptr));
        const QString choice = fromPpd ? ppd.sources[i] : QString();
        // A source listed twice (the same keyword for the same PPD choice) is one source.
        if (std::any_of(m_bins.begin(), m_bins.end(),
                        [&](const CupsBin& b) { return b.keyword == keyword && b.ppdChoice == choice; }))
            continue;
        int id = standardBins().value(keyword, 0);
        if (id == 0 || bin(id))
            id = next++;
        m_bins.append({id, keyword, {}, choice});
        ownTexts << (fromPpd ? cleaned(ppd.texts[i]) : QString());
        m_supported["media-source"].append(keyword);
        if (fromPpd && choice == ppd.defaultSource)
            m_defaults.dmDefaultSource = fieldOfId(id);
    }
    for (qsizetype i = 0; i < m_bins.size(); ++i) {
        CupsBin& b = m_bins[i];
        // Sources that cupsd gave one keyword (a PPD's "Lower2" and "Lower3" are both "bottom") share its
        // text too: each keeps its PPD's own.
        const QString& own = ownTexts[i];
        // The server's texts, else the PPD's (cupsd serves no texts for a PPD queue it loaded from its cache
        // after a restart), else CUPS's name of the keyword.
        b.name = strings.value(QStringLiteral("media-source.") + b.keyword);
        if (b.name.isEmpty())
            b.name = own;
        if (b.name.isEmpty())
            b.name = cupsNames.source(b.keyword);
        b.name = cleaned(b.name);
        if (!readable(b.name) || (sharesItsKeyword(b) && !own.isEmpty()))
            b.name = own.isEmpty() ? cleaned(nameOfKeyword(b.keyword)) : own;
    }
    // Sources that are still called alike are told apart by what the queue calls them ("Tray 2 (Lower)"), so
    // that each can be chosen by its name.
    QStringList names;
    for (const CupsBin& b : m_bins)
        names << b.name;
    for (CupsBin& b : m_bins)
        if (names.count(b.name) > 1)
            b.name = cleaned(QStringLiteral("%1 (%2)").arg(b.name, b.ppdChoice.isEmpty() ? b.keyword : b.ppdChoice));
}

bool CupsPrinterModel::sharesItsKeyword(const CupsBin& bin) const
{
    return std::count_if(m_bins.begin(), m_bins.end(), [&](const CupsBin& b) { return b.keyword == bin.keyword; }) > 1;
}

void CupsPrinterModel::readResolutions(http_t* http, const PpdSummary& ppd)
{
    // A PPD's resolution option may be a maker's own ("LXResolution"), which cupsd does not publish: the
    // PPD's choices are the resolutions then, asked for by that option.
    if (!ppd.resolutions.isEmpty()) {
        m_resolutionOption = ppd.resolutionOption;
        for (const PpdResolution& r : ppd.resolutions) {
            m_resolutions.push_back({r.dotsPerInch, r.choice});
            if (r.choice == ppd.defaultResolution)
                m_defaultResolution = r.dotsPerInch;
        }
        return;
    }
    if (ipp_attribute_t* resolutions = cupsFindDestSupported(http, &m_dest, m_info, "printer-resolution"))
        for (int i = 0; i < ippGetCount(resolutions); ++i)
            if (const QPoint r = resolutionOf(resolutions, i); r.x() > 0 && r.y() > 0)
                m_resolutions.push_back({r, resolutionText(r.x(), r.y())});
    if (ipp_attribute_t* resolution = cupsFindDestDefault(http, &m_dest, m_info, "printer-resolution"))
        m_defaultResolution = resolutionOf(resolution, 0);
}

void CupsPrinterModel::readDefaults(http_t* http, const PpdSummary& ppd)
{
    const auto supported = [&](const char* name) { return cupsFindDestSupported(http, &m_dest, m_info, name); };
    const auto defaultOf = [&](const char* name) { return cupsFindDestDefault(http, &m_dest, m_info, name); };

    if (ipp_attribute_t* sides = supported("sides"))
        for (int i = 0; i < ippGetCount(sides); ++i)
            m_supported["sides"].append(QString::fromUtf8(ippGetString(sides, i, nullptr)));
    if (ipp_attribute_t* qualities = supported("print-quality"))
        for (int i = 0; i < ippGetCount(qualities); ++i)
            m_supported["print-quality"].append(QString::number(ippGetInteger(qualities, i)));

    DEVMODE& dm = m_defaults;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_DUPLEX;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmCopies = 1;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmPrintQuality = DMRES_MEDIUM;
    if (ipp_attribute_t* media = defaultOf("media")) {
        const QString keyword = QString::fromUtf8(ippGetString(media, 0, nullptr));
        for (const CupsPaper& p : m_papers)
            if (p.keyword == keyword)
                dm.dmPaperSize = fieldOfId(p.id);
    }
    if (ipp_attribute_t* col = defaultOf("media-col")) {
        // A PPD's default size in whole points ("custom_209.9x297.04mm") is listed by its size, while cupsd
        // names the default by the standard size ("iso_a4_210x297mm"): the default is the paper of its size.
        ipp_t* size = ippGetCollection(ippFindAttribute(ippGetCollection(col, 0), "media-size", IPP_TAG_ZERO), 0);
        const int x = ippGetInteger(ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER), 0);
        const int y = ippGetInteger(ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER), 0);
        for (const CupsPaper& p : m_papers)
            if (!dm.dmPaperSize && p.id != DMPAPER_USER && std::abs(p.width - x) <= 50 && std::abs(p.length - y) <= 50)
                dm.dmPaperSize = fieldOfId(p.id);
        if (ipp_attribute_t* source = ippFindAttribute(ippGetCollection(col, 0), "media-source", IPP_TAG_ZERO)) {
            const QString keyword = QString::fromUtf8(ippGetString(source, 0, nullptr));
            for (const CupsBin& b : m_bins)
                if (b.keyword == keyword)
                    dm.dmDefaultSource = fieldOfId(b.id);
        }
    }
    // A PPD whose default size is "Unknown" prints on the size its driver's page then has.
    if (const CupsPaper* p = byPpdChoice(m_papers, ppd.defaultSize); p && !dm.dmPaperSize)
        dm.dmPaperSize = fieldOfId(p->id);
    // A queue that names no default source (its PPD's default is "Unknown") leaves the choice to the printer:
    // the device mode holds none, and no job asks for one until a source is chosen.
    if (m_defaultResolution.y() > 0 && m_defaultResolution.y() <= INT16_MAX)
        dm.dmYResolution = int16_t(m_defaultResolution.y());
    if (ipp_attribute_t* quality = defaultOf("print-quality"))
        dm.dmPrintQuality = presetForIpp(ippGetInteger(quality, 0));
    if (ipp_attribute_t* sides = defaultOf("sides"))
        for (int i = 0; i < 3; ++i)
            if (std::strcmp(ippGetString(sides, 0, nullptr), sidesKeywords[i]) == 0)
                dm.dmDuplex = int16_t(DMDUP_SIMPLEX + i);
    if (ipp_attribute_t* copies = defaultOf("copies"))
        dm.dmCopies = int16_t(qBound(1, ippGetInteger(copies, 0), int(INT16_MAX)));
    if (ipp_attribute_t* orientation = defaultOf("orientation-requested"))
        if (ippGetInteger(orientation, 0) == IPP_ORIENT_LANDSCAPE)
            dm.dmOrientation = DMORIENT_LANDSCAPE;
}

const CupsPaper* CupsPrinterModel::paper(int id) const
{
    for (const CupsPaper& p : m_papers)
        if (p.id == id)
            return &p;
    return nullptr;
}

const CupsBin* CupsPrinterModel::bin(int id) const
{
    for (const CupsBin& b : m_bins)
        if (b.id == id)
            return &b;
    return nullptr;
}

bool CupsPrinterModel::supports(const char* attribute, const QString& value) const
{
    return m_supported.value(QString::fromLatin1(attribute)).contains(value);
}

DriverCapabilities CupsPrinterModel::capabilities() const
{
    DriverCapabilities caps;
    for (const CupsBin& b : m_bins) {
        caps.binIds.push_back(uint16_t(b.id));
        caps.binNames.append(b.name);
        // A keyword that two sources share names neither: their PPD choices tell them apart.
        caps.binKeys.append(sharesItsKeyword(b) && !b.ppdChoice.isEmpty() ? b.ppdChoice : b.keyword);
    }
    for (const CupsPaper& p : m_papers) {
        caps.paperIds.push_back(uint16_t(p.id));
        caps.paperNames.append(p.name);
        caps.paperSizes.emplace_back(qRound(p.width / 10.0), qRound(p.length / 10.0));
        caps.paperKeys.append(p.keyword);
    }
    // In tenths, the range rounded inwards: every size in it is one the queue takes.
    caps.customMinimum = QSize((m_customMinimum.width() + 9) / 10, (m_customMinimum.height() + 9) / 10);
    caps.customMaximum = QSize(m_customMaximum.width() / 10, m_customMaximum.height() / 10);
    for (const CupsResolution& r : m_resolutions)
        caps.resolutions.push_back(r.dotsPerInch);
    return caps;
}

DEVMODE CupsPrinterModel::defaultDevMode(const CupsOptions& saved) const
{
    DEVMODE dm = m_defaults;
    // A saved size or source by its IPP keyword, or by its PPD choice ("PageSize=A4Long", "InputSlot=Upper").
    for (const QString& key : {QStringLiteral("media"), QStringLiteral("PageSize")}) {
        const QString value = optionValue(saved, key);
        if (value.isEmpty())
            continue;
        const pwg_media_t* pwg = pwgMediaForPWG(value.toUtf8().constData());
        if (!pwg)
            pwg = pwgMediaForPPD(value.toUtf8().constData());
        const auto named = [&](const CupsPaper& p) { return pwg && p.keyword == QString::fromUtf8(pwg->pwg); };
        if (const CupsPaper* byChoice = byPpdChoice(m_papers, value))
            dm.dmPaperSize = fieldOfId(byChoice->id);
        else if (const auto p = std::find_if(m_papers.begin(), m_papers.end(), named); p != m_papers.end())
            dm.dmPaperSize = fieldOfId(p->id);
        else if (pwg && std::strncmp(pwg->pwg, "custom_", 7) == 0 && holdable(pwg->width, pwg->length))
            setCustomSize(dm, pwg->width, pwg->length);  // "Custom.100x200mm"
    }
    const auto chooseBin = [&](const QString& value) {
        if (const CupsBin* byChoice = byPpdChoice(m_bins, value))
            dm.dmDefaultSource = fieldOfId(byChoice->id);
        else
            for (const CupsBin& b : m_bins)
                if (!value.isEmpty() && simplified(b.keyword) == simplified(value))
                    dm.dmDefaultSource = fieldOfId(b.id);
    };
    for (const QString& key : {QStringLiteral("media-source"), QStringLiteral("InputSlot")})
        chooseBin(optionValue(saved, key));
    // A size and source as a media collection, as this program's jobs and saved instances carry them: the
    // paper of that size, or a custom size.
    if (const CupsOptions col = collectionMembers(optionValue(saved, QStringLiteral("media-col"))); !col.isEmpty()) {
        const CupsOptions size = collectionMembers(optionValue(col, QStringLiteral("media-size")));
        const int width = optionValue(size, QStringLiteral("x-dimension")).toInt();
        const int length = optionValue(size, QStringLiteral("y-dimension")).toInt();
        const auto sized = std::find_if(m_papers.begin(), m_papers.end(),
                                        [&](const CupsPaper& p) { return p.width == width && p.length == length; });
        if (sized != m_papers.end()) {
            dm.dmPaperSize = fieldOfId(sized->id);
        } else if (holdable(width, length)) {
            setCustomSize(dm, width, length);
        }
        chooseBin(optionValue(col, QStringLiteral("media-source")));
    }
    const QString sides = optionValue(saved, QStringLiteral("sides"));
    for (int i = 0; i < 3; ++i)
        if (sides == QLatin1String(sidesKeywords[i]))
            dm.dmDuplex = int16_t(DMDUP_SIMPLEX + i);
    const QString duplex = optionValue(saved, QStringLiteral("Duplex"));
    if (!duplex.isEmpty())
        dm.dmDuplex = duplex == QLatin1String("DuplexNoTumble") ? DMDUP_VERTICAL
                      : duplex == QLatin1String("DuplexTumble") ? DMDUP_HORIZONTAL
                                                                : DMDUP_SIMPLEX;
    if (const int copies = optionValue(saved, QStringLiteral("copies")).toInt(); copies > 0)
        dm.dmCopies = int16_t(qMin(copies, int(INT16_MAX)));
    if (const int quality = optionValue(saved, QStringLiteral("print-quality")).toInt(); quality >= 3 && quality <= 5)
        dm.dmPrintQuality = presetForIpp(quality);
    if (const QString resolution = optionValue(saved, m_resolutionOption); !resolution.isEmpty())
        for (const CupsResolution& r : m_resolutions)
            if (r.choice == resolution && r.dotsPerInch.x() <= INT16_MAX && r.dotsPerInch.y() <= INT16_MAX) {
                dm.dmPrintQuality = int16_t(r.dotsPerInch.x());
                dm.dmYResolution = int16_t(r.dotsPerInch.y());
            }
    const QString orientation = optionValue(saved, QStringLiteral("orientation-requested"));
    if (orientation == QLatin1String("4") || saved.contains({QStringLiteral("landscape"), QStringLiteral("true")}))
        dm.dmOrientation = DMORIENT_LANDSCAPE;
    return dm;
}

CupsOptions CupsPrinterModel::jobOptions(const DEVMODE& dm, const CupsOptions& saved) const
{
    // The device mode decides these; a saved value of the same setting would contradict it.
    static const QStringList decided{"media",
                                     "PageSize",
                                     "media-col",
                                     "media-source",
                                     "InputSlot",
                                     "sides",
                                     "Duplex",
                                     "copies",
                                     "print-quality",
                                     "cupsPrintQuality",
                                     "Resolution",
                                     "printer-resolution",
                                     "orientation-requested",
                                     "landscape"};
    CupsOptions options;
    for (const auto& option : saved)
        if (!decided.contains(option.first, Qt::CaseInsensitive) &&
            option.first.compare(m_resolutionOption, Qt::CaseInsensitive) != 0)
            options.append(option);

    const CupsPaper* chosenPaper = dm.dmPaperSize == DMPAPER_USER ? nullptr : paper(idOfField(dm.dmPaperSize));
    int width = chosenPaper ? chosenPaper->width : dm.dmPaperWidth * 10;
    int length = chosenPaper ? chosenPaper->length : dm.dmPaperLength * 10;
    const CupsBin* chosenBin = bin(idOfField(dm.dmDefaultSource));
    // A paper and source of the queue's PPD are asked for by their choices: cupsd maps a size or a
    // media-source keyword to the first of its PPD's choices within almost two millimetres (one roll of a
    // roll printer for the next), and a keyword that two sources share to either.
    const bool binByChoice = chosenBin && isPpdKeyword(chosenBin->ppdChoice);
    if (binByChoice) {
        options.append({QStringLiteral("InputSlot"), chosenBin->ppdChoice});
        chosenBin = nullptr;
    }
    // (A source that only a keyword names goes with the paper's size in media-col.)
    if (chosenPaper && isPpdKeyword(chosenPaper->ppdChoice) && !chosenBin) {
        options.append({QStringLiteral("PageSize"), chosenPaper->ppdChoice});
        chosenPaper = nullptr;
        width = length = 0;
    }
    if (chosenBin && !isKeyword(chosenBin->keyword))
        chosenBin = nullptr;  // a server's value that is no keyword never goes into the job's options
    // A driver's custom size goes in millimetres: cupsd would cut the size it maps to whole points.
    if (dm.dmPaperSize == DMPAPER_USER && width > 0 && length > 0 && !chosenBin && m_customSizeByPpd &&
        !m_customMaximum.isEmpty()) {
        options.append({QStringLiteral("PageSize"),
                        QStringLiteral("Custom.%1x%2mm").arg(width / 100.0, 0, 'f', 2).arg(length / 100.0, 0, 'f', 2)});
        width = length = 0;
    }
    const bool sized = width > 0 && length > 0 && (chosenPaper || dm.dmPaperSize == DMPAPER_USER);
    if (sized && (chosenBin || !chosenPaper)) {
        // A source only reaches the printer inside media-col, together with the size.
        QString col = QStringLiteral("{media-size={x-dimension=%1 y-dimension=%2}").arg(width).arg(length);
        if (chosenBin)
            col += QStringLiteral(" media-source=%1").arg(chosenBin->keyword);
        options.append({QStringLiteral("media-col"), col + u'}'});
    } else if (chosenPaper && isKeyword(chosenPaper->keyword)) {
        options.append({QStringLiteral("media"), chosenPaper->keyword});
    }
    options.append({QStringLiteral("copies"), QString::number(qMax<int>(1, dm.dmCopies))});
    if (dm.dmDuplex >= DMDUP_SIMPLEX && dm.dmDuplex <= DMDUP_HORIZONTAL) {
        const QString sides = QLatin1String(sidesKeywords[dm.dmDuplex - DMDUP_SIMPLEX]);
        if (supports("sides", sides))
            options.append({QStringLiteral("sides"), sides});
    }
    // A preset goes as print-quality where the queue has presets of its own; elsewhere it is a resolution.
    const bool preset = dm.dmPrintQuality < 0;
    if (const int quality = ippForPreset(dm.dmPrintQuality);
        quality && supports("print-quality", QString::number(quality)))
        options.append({QStringLiteral("print-quality"), QString::number(quality)});
    if (const CupsResolution* r = resolutionFor(dm); r && !(preset && hasOwnQualityPresets()))
        options.append({m_resolutionOption, r->choice});
    return options;
}

QSizeF CupsPrinterModel::pageSize(const DEVMODE& dm) const
{
    if (dm.dmPaperSize == DMPAPER_USER && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0)
        return QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0);
    if (const CupsPaper* p = paper(idOfField(dm.dmPaperSize)))
        return QSizeF(p->width / 100.0, p->length / 100.0);
    return QSizeF(210, 297);
}

QPageLayout CupsPrinterModel::pageLayout(const DEVMODE& dm) const
{
    QMargins margins;
    if (const CupsPaper* p = paper(idOfField(dm.dmPaperSize)))
        margins = p->margins;
    return pageLayoutOf(pageSize(dm), dm.dmOrientation, QMarginsF(margins) / 100.0);
}

QStringList CupsPrinterModel::documentFormats() const
{
    QStringList formats;
    // libcups only looks the attribute up in what it read, changing nothing.
    ipp_attribute_t* supported =
        cupsFindDestSupported(CUPS_HTTP_DEFAULT, const_cast<cups_dest_t*>(&m_dest), m_info, "document-format");
    for (int i = 0; i < ippGetCount(supported); ++i)
        formats << QString::fromUtf8(ippGetString(supported, i, nullptr));
    return formats;
}

bool CupsPrinterModel::hasOwnQualityPresets() const
{
    return supports("print-quality", QStringLiteral("3")) || supports("print-quality", QStringLiteral("5"));
}

const CupsResolution* CupsPrinterModel::resolutionFor(const DEVMODE& dm) const
{
    if (m_resolutions.empty())
        return nullptr;
    const auto first = [&](const auto& wanted) -> const CupsResolution* {
        const auto found = std::find_if(m_resolutions.begin(), m_resolutions.end(), wanted);
        return found == m_resolutions.end() ? nullptr : &*found;
    };
    const auto byValue = [&](QPoint dpi) {
        const CupsResolution* exact = first([&](const CupsResolution& r) { return r.dotsPerInch == dpi; });
        return exact ? exact : first([&](const CupsResolution& r) { return r.dotsPerInch.x() == dpi.x(); });
    };
    if (dm.dmPrintQuality > 0)
        return byValue(QPoint(dm.dmPrintQuality, dm.dmYResolution));
    // The presets where the queue has none of its own: draft and low its fewest dots, high its most, medium
    // its default resolution. (Where it has its own, the page is drawn at its default resolution.)
    const auto dots = [](const CupsResolution& r) { return qint64(r.dotsPerInch.x()) * r.dotsPerInch.y(); };
    const auto fewer = [&](const CupsResolution& a, const CupsResolution& b) { return dots(a) < dots(b); };
    const CupsResolution* byDefault =
        first([&](const CupsResolution& r) { return r.dotsPerInch == m_defaultResolution; });
    if (hasOwnQualityPresets() || dm.dmPrintQuality == DMRES_MEDIUM)
        return byDefault ? byDefault : &m_resolutions.front();
    if (dm.dmPrintQuality == DMRES_HIGH)
        return &*std::max_element(m_resolutions.begin(), m_resolutions.end(), fewer);
    if (dm.dmPrintQuality == DMRES_DRAFT || dm.dmPrintQuality == DMRES_LOW)
        return &*std::min_element(m_resolutions.begin(), m_resolutions.end(), fewer);
    return byDefault;
}

int CupsPrinterModel::renderResolution(const DEVMODE& dm) const
{
    const CupsResolution* r = resolutionFor(dm);
    return r ? r->dotsPerInch.x() : 600;
}

}  // namespace Vandeck
