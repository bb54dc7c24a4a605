#pragma once
// The jobs the program follows (TPrintJobWatcher), as the watcher's thread sees them: which job numbers,
// which of them it has yet to ask the server about, and what the server says of one.

#include "backends/cups/cupsconnection_p.h"
#include "printing/printerstatus.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <mutex>
#include <optional>

namespace Vandeck {

// What is known of a followed job: from an event (with the printer's state at that moment), or from
// asking the server (with its message).
struct JobReport {
    int id = 0;
    int state = 0;  // IPP's job-state; 0 where the server keeps no such job
    QString queue;  // the queue it is on, where the server said
    QStringList reasons;
    QString message;
    std::optional<TPrinterStatus> printer;
};

// Shared by the user-interface thread, which follows and lets go, and the watcher's thread.
class FollowedJobs {
public:
    // Whether it was not followed before.
    bool follow(int id);
    void letGo(int id);
    bool follows(int id);
    // The jobs not asked about since they were followed (or since the watch lost touch with the server),
    // which are then taken as asked.
    QList<int> takeUnasked();
    // Every job is to be asked about again: events may have been missed, or its printer changed under it.
    void askAllAgain();
    bool any();

private:
    std::mutex m_mutex;
    QHash<int, int> m_followers;  // by job number, how many follow it
    QList<int> m_unasked;
};

// Asks the server about a job: its state, reasons and message.
JobReport askAboutJob(CupsConnection& connection, int id);

}  // namespace Vandeck
