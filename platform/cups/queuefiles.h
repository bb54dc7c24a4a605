#pragma once
// A queue's files on the server (its PPD, its strings), kept in the user's cache for as long as the queue's
// configuration stays as it is: a program that starts on a printer it has read before, unchanged since, asks
// the server for the queue's attributes and nothing more.

#include "platform/cups/cupsconnection.h"

#include <QByteArray>
#include <QString>

namespace Vandeck {

class QueueFiles {
public:
    // configTime: the queue's printer-config-change-time; 0 where the server gives none (nothing is cached).
    QueueFiles(CupsConnection& connection, const QString& queue, qint64 configTime);

    // The queue's file in folder ("/printers/" with ".ppd", "/strings/" with ".strings"): from the cache, else
    // from the server. Empty when the queue has none or it is absurdly large, or when the server did not
    // answer (then nothing is cached, and the connection's lastError() says so).
    QByteArray get(const QByteArray& folder, const QString& suffix);

    // Where the files are kept: the user's cache, one folder per print server.
    static QString folderOf(const QString& server);

private:
    CupsConnection& m_connection;
    QString m_queue;
    qint64 m_configTime;
};

}  // namespace Vandeck
