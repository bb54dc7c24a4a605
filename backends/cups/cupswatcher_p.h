#pragma once
// Watches the CUPS server for changes of its printers and jobs with a pull subscription (ippget), polled
// on a thread of its own so the user interface never waits for it; the subscription is renewed before it
// expires and made again when cupsd restarts. A server on this machine announces its changes on the system
// bus: it is then asked when it announces one (and at each renewal of the subscription besides) instead of
// five times a second. A server on another machine is asked at the pace it asks for (notify-get-interval),
// or at each renewal where that comes first, since it serves many programs; at once after this program sent
// a job, and five times a second while jobs wait in the minute after that. Printers added, deleted or modified,
// another default printer on the server, and changes of the lpoptions files (the user's default printer)
// are reported as changes of the printers; jobs created or completed, and printers' changes of state, report
// every queue's job count and status on the user-interface thread, read in the one request that also tells
// the server's default printer.

#include "backends/cups/jobfollowing_p.h"
#include "backends/cups/spoolersignals_p.h"
#include "printing/printerstatus.h"

#include <QFileSystemWatcher>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Vandeck {

class Wakeup;

class CupsWatcher {
public:
    // printersChanged is called, from either thread, for each configuration change. outOfTouch: the program
    // could not reach the server when the watch began, so the first contact is reported as such a change.
    CupsWatcher(std::function<void()> printersChanged, bool outOfTouch);
    ~CupsWatcher();
    CupsWatcher(const CupsWatcher&) = delete;
    CupsWatcher& operator=(const CupsWatcher&) = delete;

    // What the watch read of the printers after a change: every queue's job count where jobs came or went,
    // every queue's status where a printer's state changed (its reasons, message and markers included).
    struct Report {
        std::optional<QHash<QString, int>> jobCounts;
        QHash<QString, TPrinterStatus> statuses;
        QList<JobReport> jobs;  // of the jobs followed
    };
    using ReportHandler = std::function<void(const Report&)>;
    // Called on the user-interface thread with each report.
    void onReport(ReportHandler handler);
    // Asks the server at once (this program has just sent it a job, say).
    void askNow();
    // Follows a job: its state is reported once it is asked for (at once), at each change, and once more
    // after the watch lost touch with the server, until it is let go (as often as it was followed).
    void follow(int job);
    void letGo(int job);

    static constexpr int pollIntervalMs = 200;

private:
    void watchLpOptions();
    QString lpOptionsSignature() const;

    // A standard thread, whose end the thread sanitizer sees (Qt's own locks are hidden from it).
    std::thread m_thread;
    std::function<void()> m_printersChanged;
    std::shared_ptr<ReportHandler> m_report;
    std::shared_ptr<FollowedJobs> m_followed;
    std::shared_ptr<Wakeup> m_wakeup;
    SpoolerSignals m_signals;
    QFileSystemWatcher m_files;
    QString m_lpOptions;
};

}  // namespace Vandeck
