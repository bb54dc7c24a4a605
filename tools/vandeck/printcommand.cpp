/*
 * Turns a print request into jobs and a report of what became of them. The profile or printer is
 * settled first, then each file's format is checked, and only then is anything sent; a dry run
 * stops before sending. The chosen settings are not passed to the later calls, which all work
 * through the shared Printer(). On request, a local event loop then watches the sent jobs until
 * each has ended or is stuck, writing the outcomes into the same JSON entries and report.
 */
#include "printcommand.h"

#include "profilecommands.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Vandeck;

namespace {

// Files smaller than this are sent before anyone would wait for a figure.
constexpr qint64 progressFrom = 1 << 20;

SendProgress progressOf(const QString& file, bool show)
{
    if (!show)
        return {};
    // The name is captured by value because the callback outlives this call.
    return [name = QFileInfo(file).fileName().toLocal8Bit()](qint64 sent, qint64 size) {
        // This also keeps an empty file, of size 0, from reaching the division below.
        if (size < progressFrom)
            return;
        // The carriage return rewrites the same line: 524288 of 1048576 bytes shows 50 %.
        std::fprintf(stderr, "\r%s: %3d %%", name.constData(), int(sent * 100 / size));
        if (sent >= size)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

QString stateKeyword(TJobStatus::State state)
{
    // Indexed by the enum's numeric value with no range check, so the order must follow
    // TJobStatus::State.
    static const char* const keywords[] = {"unknown", "pending",  "held",    "processing",
                                           "stopped", "canceled", "aborted", "completed"};
    return QString::fromLatin1(keywords[int(state)]);
}

// Waits for each job's end, showing how each is doing on a terminal. A job that cannot go on by itself ends
// the wait too: one held, or waiting on a stopped queue (it prints once the queue is started). Every job that
// did not print is a failure.
void waitForJobs(Report& report, QJsonArray& jobs, const QString& printer, bool showProgress)
{
    QEventLoop loop;
    // Counts the jobs not yet settled; the handler that brings it to 0 ends the loop.
    int waiting = int(jobs.size());
    std::vector<std::unique_ptr<TPrintJobWatcher>> watchers;
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const int id = jobs.at(i).toObject().value("job").toInt();
        auto& watcher = watchers.emplace_back(std::make_unique<TPrintJobWatcher>(TPrintJob(printer, id)));
        // The index and id are copied since they change or vanish with each pass, while the
        // handler runs later.
        QObject::connect(watcher.get(), &TPrintJobWatcher::statusChanged, [&, i, id](const TJobStatus& status) {
            if (showProgress)
                std::fprintf(stderr, "\r\033[K%s", qPrintable(Tool::tr("job %1: %2").arg(id).arg(status.text())));
            const bool stuck = status.state() == TJobStatus::State::Held ||
                               status.state() == TJobStatus::State::Unknown || status.waitsOnAStoppedPrinter();
            if (!status.isFinished() && !stuck)
                return;
            // toObject() gives a copy, so the changed entry has to be stored back in the array.
            QJsonObject job = jobs[i].toObject();
            job["state"] = stateKeyword(status.state());
            job["message"] = status.text();
            jobs[i] = job;
            if (status.state() != TJobStatus::State::Completed)
                report.failures << Tool::tr("job %1 on %2: %3").arg(id).arg(printer, status.text());
            else
                report.lines << Tool::tr("job %1: %2").arg(id).arg(status.text());
            // A settled job is cut off here, so that a later status cannot count it twice or
            // report it again.
            QObject::disconnect(watchers[size_t(i)].get(), nullptr, nullptr, nullptr);
            if (--waiting == 0)
                loop.quit();
        });
    }
    // A quit() before exec() has no effect, so entering the loop with nothing left to wait for
    // would hang.
    if (waiting > 0)
        loop.exec();
    if (showProgress)
        std::fputs("\r\033[K", stderr);
}

}  // namespace

Report printFiles(const PrintRequest& request)
{
    TPrinterDefinitionModel definition;
    if (request.profile)
        loadProfileStrictly(definition, *request.profile, request.printer);
    else if (request.printer)
        definition.SelectPrinter(installedPrinter(*request.printer));
    const QString printer = definition.CurrentPrinter();

    Report report;
    report.json["printer"] = printer;
    // Every file is checked before the first is sent: a name mistyped in the list prints none of them.
    QJsonArray files;
    for (const QString& file : request.files) {
        // Caught per file, so one run names every file that cannot be printed.
        try {
            const QString format = Printer()->fileFormat(file);
            files.append(QJsonObject{{"file", file}, {"format", format}});
            report.lines << QStringLiteral("  %1 (%2)").arg(file, format);
        } catch (const Exception& e) {
            report.failures << e.message();
        }
    }
    if (!report.failures.isEmpty()) {
        report.lines.clear();
        return report;
    }
    if (request.dryRun) {
        QJsonObject options;
        QStringList optionTexts;
        for (const auto& [name, value] : Printer()->jobOptions()) {
            options[name] = value;
            optionTexts << QStringLiteral("%1=%2").arg(name, value);
        }
        report.lines.prepend(Tool::tr("Would print on %1 with: %2").arg(printer, optionTexts.join(u' ')));
        report.json["options"] = options;
        report.json["files"] = files;
        return report;
    }
    // The format lines serve only the dry run; job lines replace them.
    report.lines.clear();
    QJsonArray jobs;
    for (const QString& file : request.files) {
        try {
            // A file that fails here leaves the others to be sent.
            const int job = Printer()->printFile(file, request.title, progressOf(file, request.showProgress));
            jobs.append(QJsonObject{{"file", file}, {"job", job}});
            report.lines << Tool::tr("%1: job %2 on %3").arg(file).arg(job).arg(printer);
        } catch (const Exception& e) {
            report.failures << e.message();
        }
    }
    if (request.wait && !jobs.isEmpty())
        waitForJobs(report, jobs, Printer()->lastJob().printer(), request.showProgress);
    // Stored after the wait, because the JSON report takes a copy and would miss the final states.
    report.json["jobs"] = jobs;
    return report;
}
