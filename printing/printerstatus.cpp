/*
 * Turns what a print server reports of a printer and its supplies into a state, a severity, texts
 * and an icon name for display. The constructors tidy the raw values once: supply levels out of
 * range become unknown, and reasons are filtered and sorted with the worst first. The query
 * methods compute their answers from that data on each call and rely on that order. state() and
 * severity() are the two central judgements; the texts and the icon build on them, and on the
 * keyword table that gives known reasons their words.
 */
#include "printing/printerstatus.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace Vandeck {

// The values behind a TPrinterSupply. A negative lowLevel or highLevel means there is no such
// threshold. The defaults describe a supply of unknown level that has no low mark.
class TPrinterSupplyData : public QSharedData {
public:
    QString name;
    QString type;
    QString color;
    int level = TPrinterSupply::levelUnknown;
    int lowLevel = -1;
    int highLevel = 100;
};

class TPrinterStatusData : public QSharedData {
public:
    // Together with accepting = true this makes a default status one of unknown state that still
    // takes jobs.
    int ippState = 0;  // 0: nobody said
    bool accepting = true;
    bool unreachable = false;
    QStringList reasons;
    QString message;
    QList<TPrinterSupply> supplies;
};

namespace {

constexpr int ippIdle = 3;
constexpr int ippProcessing = 4;
constexpr int ippStopped = 5;

// A keyword without its severity suffix.
QString baseOf(const QString& reason)
{
    // Removes one suffix at most: "media-low-warning" gives "media-low", and a keyword without a
    // suffix comes back as it is.
    for (const char* suffix : {"-error", "-warning", "-report"})
        if (reason.endsWith(QLatin1String(suffix)))
            return reason.chopped(int(qstrlen(suffix)));
    return reason;
}

// Looks past the suffix, so "offline-report" puts the printer offline just as "offline-error"
// does, whatever its severity.
bool meansOffline(const QString& reason)
{
    const QString base = baseOf(reason);
    return base == QLatin1String("offline") || base == QLatin1String("shutdown") || base == QLatin1String("timed-out");
}

// A waste container's level tells how full it is, so its thresholds run the other way from ink or
// toner: high is bad and 0 is good. isLow(), isEmpty() and text() all turn on this.
bool isWaste(const QString& type)
{
    return type.startsWith(QLatin1String("waste-"));
}

// The reasons IPP and CUPS name, in words. Reasons of a tray or supply that IPP names in several spellings
// share one text.
const QHash<QString, const char*>& reasonTexts()
{
    // Keys are written without a severity suffix, because describe() strips it before looking them
    // up; a key ending in "-error" would not be found. The macro only marks the texts for
    // translation. The translating happens in describe(), so a change of language takes effect
    // without rebuilding the table.
    static const QHash<QString, const char*> texts = {
        {QStringLiteral("media-empty"), QT_TRANSLATE_NOOP("Vandeck", "Out of paper")},
        {QStringLiteral("media-needed"), QT_TRANSLATE_NOOP("Vandeck", "Paper needed")},
        {QStringLiteral("media-low"), QT_TRANSLATE_NOOP("Vandeck", "Paper low")},
        {QStringLiteral("media-jam"), QT_TRANSLATE_NOOP("Vandeck", "Paper jam")},
        {QStringLiteral("input-tray-missing"), QT_TRANSLATE_NOOP("Vandeck", "Paper tray missing")},
        {QStringLiteral("output-tray-missing"), QT_TRANSLATE_NOOP("Vandeck", "Output tray missing")},
        {QStringLiteral("output-area-full"), QT_TRANSLATE_NOOP("Vandeck", "Output tray full")},
        {QStringLiteral("output-area-almost-full"), QT_TRANSLATE_NOOP("Vandeck", "Output tray almost full")},
        {QStringLiteral("toner-low"), QT_TRANSLATE_NOOP("Vandeck", "Toner low")},
        {QStringLiteral("toner-empty"), QT_TRANSLATE_NOOP("Vandeck", "Out of toner")},
        {QStringLiteral("marker-supply-low"), QT_TRANSLATE_NOOP("Vandeck", "Ink or toner low")},
        {QStringLiteral("marker-supply-empty"), QT_TRANSLATE_NOOP("Vandeck", "Out of ink or toner")},
        {QStringLiteral("marker-ink-almost-empty"), QT_TRANSLATE_NOOP("Vandeck", "Ink low")},
        {QStringLiteral("marker-waste-almost-full"), QT_TRANSLATE_NOOP("Vandeck", "Waste container almost full")},
        {QStringLiteral("marker-waste-full"), QT_TRANSLATE_NOOP("Vandeck", "Waste container full")},
        {QStringLiteral("developer-low"), QT_TRANSLATE_NOOP("Vandeck", "Developer low")},
        {QStringLiteral("developer-empty"), QT_TRANSLATE_NOOP("Vandeck", "Out of developer")},
        {QStringLiteral("opc-near-eol"), QT_TRANSLATE_NOOP("Vandeck", "Drum near the end of its life")},
        {QStringLiteral("opc-life-over"), QT_TRANSLATE_NOOP("Vandeck", "Drum at the end of its life")},
        {QStringLiteral("fuser-over-temp"), QT_TRANSLATE_NOOP("Vandeck", "Fuser too hot")},
        {QStringLiteral("fuser-under-temp"), QT_TRANSLATE_NOOP("Vandeck", "Fuser warming up")},
        {QStringLiteral("door-open"), QT_TRANSLATE_NOOP("Vandeck", "Door open")},
        {QStringLiteral("cover-open"), QT_TRANSLATE_NOOP("Vandeck", "Cover open")},
        {QStringLiteral("interlock-open"), QT_TRANSLATE_NOOP("Vandeck", "Cover open")},
        {QStringLiteral("offline"), QT_TRANSLATE_NOOP("Vandeck", "Offline")},
        {QStringLiteral("shutdown"), QT_TRANSLATE_NOOP("Vandeck", "Switched off")},
        {QStringLiteral("timed-out"), QT_TRANSLATE_NOOP("Vandeck", "Not responding")},
        {QStringLiteral("connecting-to-device"), QT_TRANSLATE_NOOP("Vandeck", "Connecting to the printer")},
        {QStringLiteral("paused"), QT_TRANSLATE_NOOP("Vandeck", "Paused")},
        {QStringLiteral("moving-to-paused"), QT_TRANSLATE_NOOP("Vandeck", "Pausing")},
        {QStringLiteral("stopping"), QT_TRANSLATE_NOOP("Vandeck", "Stopping")},
        {QStringLiteral("stopped-partly"), QT_TRANSLATE_NOOP("Vandeck", "Partly stopped")},
        {QStringLiteral("spool-area-full"), QT_TRANSLATE_NOOP("Vandeck", "The print server's spool is full")},
        {QStringLiteral("interpreter-resource-unavailable"),
         QT_TRANSLATE_NOOP("Vandeck", "Printer memory or fonts exhausted")},
        {QStringLiteral("cups-missing-filter"), QT_TRANSLATE_NOOP("Vandeck", "The driver's filter is missing")},
        {QStringLiteral("cups-insecure-filter"), QT_TRANSLATE_NOOP("Vandeck", "The driver's filter is not trusted")},
        {QStringLiteral("other"), QT_TRANSLATE_NOOP("Vandeck", "Another problem")},
    };
    return texts;
}

}  // namespace

TPrinterSupply::TPrinterSupply() : d(new TPrinterSupplyData)
{
}

TPrinterSupply::TPrinterSupply(const QString& name, const QString& type, const QString& color, int level, int lowLevel,
                               int highLevel)
    : d(new TPrinterSupplyData)
{
    d->name = name;
    d->type = type;
    d->color = color;
    // IPP's levels are percentages or one of its three special values; anything else says nothing.
    d->level = level >= levelSomeRemaining && level <= 100 ? level : levelUnknown;
    // Both marks are kept as given; isLow() reads a negative one as no mark.
    d->lowLevel = lowLevel;
    d->highLevel = highLevel;
}

// Defaulted here, where TPrinterSupplyData is complete: letting go of the last reference deletes
// the data, which needs the full type.
TPrinterSupply::TPrinterSupply(const TPrinterSupply& other) = default;
TPrinterSupply& TPrinterSupply::operator=(const TPrinterSupply& other) = default;
TPrinterSupply::~TPrinterSupply() = default;

bool TPrinterSupply::operator==(const TPrinterSupply& other) const
{
    return d->name == other.d->name && d->type == other.d->type && d->color == other.d->color &&
           d->level == other.d->level && d->lowLevel == other.d->lowLevel && d->highLevel == other.d->highLevel;
}

QString TPrinterSupply::name() const
{
    return d->name;
}

QString TPrinterSupply::type() const
{
    return d->type;
}

QString TPrinterSupply::colorName() const
{
    return d->color;
}

QColor TPrinterSupply::color() const
{
    // A supply of several colours may list them in a row, as in "#00FFFF#FF00FF#FFFF00"; the first
    // seven characters give the first colour. A name that is not in this form, such as "none",
    // gives an invalid QColor, so test isValid() before painting with it.
    if (!d->color.startsWith(u'#') || d->color.size() < 7)
        return QColor();
    return QColor(d->color.left(7));
}

int TPrinterSupply::level() const
{
    return d->level;
}

int TPrinterSupply::lowLevel() const
{
    return d->lowLevel;
}

int TPrinterSupply::highLevel() const
{
    return d->highLevel;
}

bool TPrinterSupply::isLow() const
{
    // The special levels are negative and would otherwise pass as below any low mark.
    if (d->level < 0)
        return false;
    // Both marks are inclusive. A waste container with a high mark of 90 counts from 90 up, and
    // toner with a low mark of 10 counts from 10 down.
    if (isWaste(d->type))
        return d->highLevel >= 0 && d->level >= d->highLevel;
    return d->lowLevel >= 0 && d->level <= d->lowLevel;
}

// Means used up: a waste container is so when full, at 100, any other supply at 0. It does not
// depend on the marks, so a supply at 0 without a low mark is empty though isLow() says false.
// Special levels are negative and match neither.
bool TPrinterSupply::isEmpty() const
{
    return isWaste(d->type) ? d->level >= 100 : d->level == 0;
}

QString TPrinterSupply::text() const
{
    QString level;
    if (d->level >= 0)
        level = QCoreApplication::translate("Vandeck", "%1 %").arg(d->level);
    else if (d->level == levelSomeRemaining)
        level = QCoreApplication::translate("Vandeck", "some left");
    else
        level = QCoreApplication::translate("Vandeck", "level unknown");
    const bool waste = isWaste(d->type);
    // Asked before isLow(), since an empty supply with a low mark is low as well and would get the
    // weaker word. Toner named "Black" at 5 with a low mark of 10 reads "Black: 5 % (low)", at 0
    // "Black: 0 % (empty)".
    if (isEmpty())
        level = waste ? QCoreApplication::translate("Vandeck", "%1 (full)").arg(level)
                      : QCoreApplication::translate("Vandeck", "%1 (empty)").arg(level);
    else if (isLow())
        level = waste ? QCoreApplication::translate("Vandeck", "%1 (almost full)").arg(level)
                      : QCoreApplication::translate("Vandeck", "%1 (low)").arg(level);
    // Both values go in with one arg() call, so a percent sign followed by a digit in the supply's
    // name is not taken for a placeholder.
    return QCoreApplication::translate("Vandeck", "%1: %2").arg(d->name, level);
}

TPrinterStatus::TPrinterStatus() : d(new TPrinterStatusData)
{
}

TPrinterStatus::TPrinterStatus(int ippState, bool acceptingJobs, const QStringList& reasons, const QString& message,
                               const QList<TPrinterSupply>& supplies)
    : d(new TPrinterStatusData)
{
    d->ippState = ippState;
    d->accepting = acceptingJobs;
    // Only identical keywords are merged: "media-low" and "media-low-warning" both stay, as their
    // severities differ. The placeholder "none" is dropped, so an empty list means that nothing is
    // wrong.
    for (const QString& reason : reasons)
        if (!reason.isEmpty() && reason != QLatin1String("none") && !d->reasons.contains(reason))
            d->reasons.append(reason);
    // Worst first, which severity() needs to read only the first reason and text() to show the
    // gravest one. The sort is stable, so reasons of equal weight keep the order they were
    // reported in. It depends on the Severity values rising with gravity.
    std::stable_sort(d->reasons.begin(), d->reasons.end(),
                     [](const QString& a, const QString& b) { return severityOf(a) > severityOf(b); });
    d->message = message;
    d->supplies = supplies;
}

// The server's answer is missing here, so the state value stays 0 and accepting stays true; the
// unreachable flag overrides both in state() and acceptsJobs(). The cause is kept as the message
// and so shows up in text() and details().
TPrinterStatus TPrinterStatus::unreachable(const QString& why)
{
    TPrinterStatus status;
    status.d->unreachable = true;
    status.d->message = why;
    return status;
}

TPrinterStatus::TPrinterStatus(const TPrinterStatus& other) = default;
TPrinterStatus& TPrinterStatus::operator=(const TPrinterStatus& other) = default;
TPrinterStatus::~TPrinterStatus() = default;

// Compares the tidied reasons, so repeats and "none" make no difference, but reasons of equal
// severity reported in another order do.
bool TPrinterStatus::operator==(const TPrinterStatus& other) const
{
    return d->ippState == other.d->ippState && d->accepting == other.d->accepting &&
           d->unreachable == other.d->unreachable && d->reasons == other.d->reasons && d->message == other.d->message &&
           d->supplies == other.d->supplies;
}

TPrinterStatus::State TPrinterStatus::state() const
{
    // Comes before the reported state, because a queue can still be called idle while its printer
    // is switched off or out of reach.
    if (d->unreachable || std::any_of(d->reasons.cbegin(), d->reasons.cend(), meansOffline))
        return State::Offline;
    // Stopped wins over not accepting, so a queue that is both shows as stopped. Only an idle or
    // processing one is shown as not accepting, and a value outside these three, 0 included, is
    // unknown.
    switch (d->ippState) {
    case ippStopped: return State::Stopped;
    case ippIdle:
    case ippProcessing:
        if (!d->accepting)
            return State::NotAccepting;
        return d->ippState == ippIdle ? State::Idle : State::Printing;
    default: return State::Unknown;
    }
}

// Concerns the queue and not the device: a printer offline by one of its reasons can still take
// jobs, as long as the server was reached and accepts them.
bool TPrinterStatus::acceptsJobs() const
{
    return d->accepting && !d->unreachable;
}

QStringList TPrinterStatus::reasons() const
{
    return d->reasons;
}

QString TPrinterStatus::message() const
{
    return d->message;
}

QList<TPrinterSupply> TPrinterStatus::supplies() const
{
    return d->supplies;
}

// An explicit suffix decides first, so "paused-report" is a report while plain "paused" is a
// warning. A keyword without a suffix counts as an error unless it is one of the exceptions below:
// plain "media-jam" is an error, and so is an unknown keyword.
TPrinterStatus::Severity TPrinterStatus::severityOf(const QString& reason)
{
    if (reason.endsWith(QLatin1String("-report")))
        return Severity::Report;
    if (reason.endsWith(QLatin1String("-warning")))
        return Severity::Warning;
    if (reason.endsWith(QLatin1String("-error")))
        return Severity::Error;
    if (reason == QLatin1String("none") || reason.isEmpty())
        return Severity::None;
    // Set by the server while it works; the state says what they mean.
    if (reason == QLatin1String("connecting-to-device") || reason == QLatin1String("cups-waiting-for-job-completed"))
        return Severity::Report;
    if (reason == QLatin1String("paused") || reason == QLatin1String("moving-to-paused"))
        return Severity::Warning;
    return Severity::Error;
}

QString TPrinterStatus::describe(const QString& reason)
{
    const QString base = baseOf(reason);
    // A missing key gives a null pointer here, which leads on to the fallback:
    // "tray-heater-cold-warning" becomes "Tray heater cold".
    if (const char* text = reasonTexts().value(base))
        return QCoreApplication::translate("Vandeck", text);
    // A keyword of the printer's own, as words.
    QString words = base;
    words.replace(u'-', u' ');
    // A keyword that is nothing but a suffix leaves no words, and there would be no first letter
    // to change.
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

TPrinterStatus::Severity TPrinterStatus::severity() const
{
    // The list is sorted, so its first reason is the worst.
    Severity worst = d->reasons.isEmpty() ? Severity::None : severityOf(d->reasons.first());
    const State shown = state();
    // These states are errors even without a reason to go with them, as when the server cannot be
    // reached.
    if (shown == State::Stopped || shown == State::Offline)
        worst = Severity::Error;
    else if (shown == State::NotAccepting)
        worst = std::max(worst, Severity::Warning);
    // Supplies raise the result to a warning at most; an empty one becomes an error only when the
    // printer reports a reason for it. Both tests are needed, as a supply without a low mark can
    // be empty without being low.
    for (const TPrinterSupply& supply : d->supplies)
        if (supply.isLow() || supply.isEmpty())
            worst = std::max(worst, Severity::Warning);
    return worst;
}

QString TPrinterStatus::stateText() const
{
    switch (state()) {
    case State::Idle: return QCoreApplication::translate("Vandeck", "Idle");
    case State::Printing: return QCoreApplication::translate("Vandeck", "Printing");
    case State::Stopped: return QCoreApplication::translate("Vandeck", "Stopped");
    case State::NotAccepting: return QCoreApplication::translate("Vandeck", "Not accepting jobs");
    case State::Offline: return QCoreApplication::translate("Vandeck", "Offline");
    case State::Unknown: break;
    }
    return QCoreApplication::translate("Vandeck", "State unknown");
}

// One line for a list or a status bar. With "media-low-warning" a printing printer reads
// "Printing: Paper low" and an idle one just "Paper low". Reports are passed over, as are "paused"
// and the offline reasons, which would only repeat the state.
QString TPrinterStatus::text() const
{
    // The first reason that says more than the state does; of an idle printer, the reason alone.
    for (const QString& reason : d->reasons)
        if (severityOf(reason) >= Severity::Warning && baseOf(reason) != QLatin1String("paused") &&
            !meansOffline(reason))
            return state() == State::Idle
                       ? describe(reason)
                       : QCoreApplication::translate("Vandeck", "%1: %2").arg(stateText(), describe(reason));
    // Else, where the printer cannot print, the server's word for why (cupsdisable -r, say).
    const State shown = state();
    // While the printer is idle or printing, the message is left to details().
    if (!d->message.isEmpty() && shown != State::Idle && shown != State::Printing)
        return QCoreApplication::translate("Vandeck", "%1: %2").arg(stateText(), d->message);
    return stateText();
}

QString TPrinterStatus::details() const
{
    QStringList lines{stateText()};
    for (const QString& reason : d->reasons)
        if (severityOf(reason) >= Severity::Warning)
            lines.append(describe(reason));
    if (!d->message.isEmpty())
        lines.append(d->message);
    for (const TPrinterSupply& supply : d->supplies)
        lines.append(supply.text());
    // Several keywords can share a text, as "cover-open" and "interlock-open" do, and an offline
    // reason can repeat the state's own line. The first of equal lines stays, so the state remains
    // on top.
    lines.removeDuplicates();
    // A printer that reports hundreds of supplies or reasons gets a tool tip that fits a screen.
    constexpr int mostLines = 20;
    if (lines.size() > mostLines) {
        // One line is kept free for the ellipsis: 25 lines become the first 19 and the mark, 20 in
        // all. Supplies come last and so are the first to be cut.
        lines.resize(mostLines - 1);
        lines.append(QStringLiteral("…"));
    }
    return lines.join(u'\n');
}

// Severity comes before activity: a printer that is printing with low toner gets the warning icon,
// not the printing one. severity() makes an offline printer an error, so the offline icon needs
// testing in that case alone.
QString TPrinterStatus::iconName() const
{
    switch (severity()) {
    case Severity::Error:
        return state() == State::Offline ? QStringLiteral("printer-offline") : QStringLiteral("printer-error");
    case Severity::Warning: return QStringLiteral("printer-warning");
    case Severity::None:
    case Severity::Report: break;
    }
    return state() == State::Printing ? QStringLiteral("printer-printing") : QStringLiteral("printer");
}

}  // namespace Vandeck
