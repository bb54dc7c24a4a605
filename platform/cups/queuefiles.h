#pragma once
// A queue's strings file and PPD, kept on disk between runs for as long as the queue's configuration stays
// as it was, so that a program that shows a queue it has shown before asks the server only for the queue's
// attributes. cupsd stamps each configuration change of a queue with the second it happened in
// (printer-config-change-time) and each queue it makes with a new printer-uuid: files read in a later
// second than the stamp's, under the same stamp, are still the queue's files.

#include "platform/cups/cupsconnection.h"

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

// The queue's files from the cache where they are current, else from the server (and then kept, where
// the stamp covers them). Nothing when the server stops answering while they are read: connection.lastError()
// says why, and the connection is closed, as after any request.
std::optional<QueueFiles> queueFiles(CupsConnection& connection, const QString& queue, const QueueStamp& stamp);

}  // namespace Vandeck
