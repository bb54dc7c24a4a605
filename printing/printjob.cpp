/*
 * Turns IPP's job numbers and reasons into a state and a line of text, and passes a followed job's
 * changes on as signals. A status stores what the server said as it came; the state is worked out
 * from the number at each call, and the text from that state, the job's reasons and message, and
 * the printer's status. The watcher hands the print system a callback, compares each report with
 * the last one it kept, and emits only where something visible differs. An ended job is let go
 * before its last signals go out.
 */
#include "printing/printjob.h"

#include "printing/printer.h"

#include <QCoreApplication>
#include <QPointer>

namespace Vandeck {

// Copies of a status share this block; nothing writes to it after the constructor, so they never
// split. The default number 0 reads as Unknown.
class TJobStatusData : public QSharedData {
public:
    int ippState = 0;
    QStringList reasons;
    QString message;
    TPrinterStatus printer;
};

namespace {

// Translates at each call, so the text follows the language in force then. The context must stay
// the one named in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing.
QString jobText(const char* text)
{
    return QCoreApplication::translate("Vandeck", text);
}

}  // namespace

TJobStatus::TJobStatus() : d(new TJobStatusData)
{
}

TJobStatus::TJobStatus(int ippState, const QStringList& reasons, const QString& message, const TPrinterStatus& printer)
    : d(new TJobStatusData)
{
    d->ippState = ippState;
    d->reasons = reasons;
    // "none" is IPP's word for an empty list; without it, a job that reports "none" equals one
    // that reports nothing.
    d->reasons.removeAll(QStringLiteral("none"));
    // A message of blanks alone becomes empty, which the isEmpty() tests below rely on.
    d->message = message.trimmed();
    d->printer = printer;
}

TJobStatus::TJobStatus(const TJobStatus& other) = default;
TJobStatus& TJobStatus::operator=(const TJobStatus& other) = default;
TJobStatus::~TJobStatus() = default;

// Compares the raw number and the order of the reasons: 0 and 42 are both Unknown, yet unequal.
bool TJobStatus::operator==(const TJobStatus& other) const
{
    return d->ippState == other.d->ippState && d->reasons == other.d->reasons && d->message == other.d->message &&
           d->printer == other.d->printer;
}

TJobStatus::State TJobStatus::state() const
{
    switch (d->ippState) {
    case 3: return State::Pending;
    case 4: return State::Held;
    case 5: return State::Processing;
    case 6: return State::Stopped;
    case 7: return State::Canceled;
    case 8: return State::Aborted;
    case 9: return State::Completed;
    default: return State::Unknown;
    }
}

bool TJobStatus::isFinished() const
{
    const State s = state();
    return s == State::Completed || s == State::Canceled || s == State::Aborted;
}

QStringList TJobStatus::reasons() const
{
    return d->reasons;
}

QString TJobStatus::message() const
{
    return d->message;
}

TPrinterStatus TJobStatus::printerStatus() const
{
    return d->printer;
}

bool TJobStatus::waitsOnAStoppedPrinter() const
{
    // Either source is enough, the job's own reason or the printer's state, but only for a pending
    // job; a held one gives false.
    return state() == State::Pending && (d->reasons.contains(QLatin1String("printer-stopped")) ||
                                         d->printer.state() == TPrinterStatus::State::Stopped);
}

QString TJobStatus::heldBecause() const
{
    if (state() != State::Held)
        return QString();
    // The first match wins: a job with both this reason and job-hold-until-specified asks for the
    // password.
    if (d->reasons.contains(QLatin1String("cups-held-for-authentication")))
        return jobText(QT_TRANSLATE_NOOP("Vandeck", "Waiting for a password"));
    if (d->reasons.contains(QLatin1String("job-hold-until-specified")))
        return jobText(QT_TRANSLATE_NOOP("Vandeck", "Held until it is released or its time comes"));
    if (d->reasons.contains(QLatin1String("job-incoming")) ||
        d->reasons.contains(QLatin1String("job-data-insufficient")))
        return jobText(QT_TRANSLATE_NOOP("Vandeck", "Still being sent"));
    return d->message.isEmpty() ? jobText(QT_TRANSLATE_NOOP("Vandeck", "Held")) : d->message;
}

QString TJobStatus::text() const
{
    // While the job waits or prints, what holds it up at the printer (a jam, no paper) says most.
    const QStringList printerReasons = d->printer.reasons();
    // The printer's reasons come most severe first, so the first one decides. Severity rises in
    // declared order: a "-report" reason gives an empty string, "media-jam-error" gives "Paper
    // jam".
    const QString atPrinter = !printerReasons.isEmpty() && TPrinterStatus::severityOf(printerReasons.first()) >=
                                                               TPrinterStatus::Severity::Warning
                                  ? TPrinterStatus::describe(printerReasons.first())
                                  : QString();
    const auto with = [](const QString& what, const QString& why) {
        // Both arguments go into one arg() call, so a "%1" inside a server's message is not
        // replaced in its turn.
        return why.isEmpty() ? what : QCoreApplication::translate("Vandeck", "%1: %2").arg(what, why);
    };
    switch (state()) {
    case State::Pending:
        // Comes before the printer's reasons, so a stopped printer with a jam reads "Waiting: the
        // printer is stopped".
        if (waitsOnAStoppedPrinter())
            return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Waiting")),
                        jobText(QT_TRANSLATE_NOOP("Vandeck", "the printer is stopped")));
        return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Waiting")), atPrinter);
    case State::Held: return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Held")), heldBecause());
    case State::Processing: return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Printing")), atPrinter);
    case State::Stopped:
        return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Stopped")), atPrinter.isEmpty() ? d->message : atPrinter);
    case State::Canceled: return jobText(QT_TRANSLATE_NOOP("Vandeck", "Canceled"));
    case State::Aborted:
        // The reverse of Stopped: here the server's message goes first and the printer's reason
        // only fills in for an empty one.
        return with(jobText(QT_TRANSLATE_NOOP("Vandeck", "Failed")), d->message.isEmpty() ? atPrinter : d->message);
    case State::Completed: return jobText(QT_TRANSLATE_NOOP("Vandeck", "Printed"));
    case State::Unknown: break;
    }
    return jobText(QT_TRANSLATE_NOOP("Vandeck", "Not known to the print server"));
}

class TPrintJobWatcherPrivate {
public:
    TPrintJob job;
    TJobStatus status;
    // Declared last, so destroyed first: the following ends while the status its callback uses
    // still exists.
    std::unique_ptr<JobFollowing> following;
};

TPrintJobWatcher::TPrintJobWatcher(const TPrintJob& job, QObject* parent)
    : QObject(parent), d(std::make_unique<TPrintJobWatcherPrivate>())
{
    d->job = job;
    // Without a job number there is nothing to follow: the status stays Unknown and no signal
    // comes.
    if (!job.isValid())
        return;
    // Sent, so waiting, until the print system says more.
    d->status = TJobStatus(3, {});
    // Where the system cannot follow jobs this is null, and the status stays at waiting.
    d->following = Printer()->printSystem().followJob(job, [this](const TJobStatus& status) {
        // A change is one a person can see: of the job's state, reasons or message, or of what its line says.
        const TJobStatus& told = d->status;
        // The printer's status counts only through text(): a toner level that leaves the line
        // alone is neither told nor stored.
        if (status.state() == told.state() && status.reasons() == told.reasons() &&
            status.message() == told.message() && status.text() == told.text())
            return;
        // Stored before the signals, so a slot that calls status() reads the new one.
        d->status = status;
        // The end is told once: nothing more is followed after it. A slot may delete the watcher.
        const bool ended = status.isFinished();
        if (ended)
            d->following.reset();
        const QPointer<TPrintJobWatcher> self(this);
        emit statusChanged(status);
        if (ended && self)
            emit finished(status);
    });
}

TPrintJobWatcher::~TPrintJobWatcher() = default;

TPrintJob TPrintJobWatcher::job() const
{
    return d->job;
}

TJobStatus TPrintJobWatcher::status() const
{
    return d->status;
}

}  // namespace Vandeck
