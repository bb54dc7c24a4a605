#pragma once
// A queue's strings file and PPD, kept on disk between runs, so that a program that shows a queue it has
// shown before asks the server only for the queue's attributes and whether its PPD changed (an answer
// without a body). cupsd stamps each configuration change of a queue with the second it happened in
// (printer-config-change-time) and each queue it makes with a new printer-uuid; but it also rewrites a PPD
// without a new stamp (a driver reporting the printer's defaults, or an administrator's edit before a
// restart), which the PPD's own time shows. Kept files are used while the stamp is the same and the PPD
// unchanged since, and only where they were read in a later second than either, since a second change in
// the same second would leave both times as they were.

#include "backends/cups/cupsconnection_p.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Vandeck {

struct QueueStamp {
    QString uuid;
    qint64 configChanged = 0;  // the server's time, in seconds since the epoch

    bool operator==(const QueueStamp&) const = default;
    // Whether what was read from the queue at the server's time readAt is current for as long as the queue
    // keeps this stamp: a change in the second of the read itself, or in any later one, changes the stamp.
    bool covers(qint64 readAt) const { return !uuid.isEmpty() && configChanged > 0 && readAt > configChanged; }
};

struct QueueFiles {
    QByteArray strings;  // "/strings/Q.strings", empty where the queue has none
    QByteArray ppd;      // "/printers/Q.ppd", empty where the queue has none
};

// The queue's files from the cache where they are current, else from the server (and then kept, where they
// can be told apart from a later change). Nothing when the server fails to give them: connection.lastError()
// says why.
std::optional<QueueFiles> queueFiles(CupsConnection& connection, const QString& queue, const QueueStamp& stamp);

}  // namespace Vandeck
