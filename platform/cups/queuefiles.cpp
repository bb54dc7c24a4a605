#include "platform/cups/queuefiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace Vandeck {

namespace {

constexpr qint64 largest = 16 * 1024 * 1024;

// A name as one file name's part: queue and server names may hold any character but "/" is kept out.
QString safe(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

}  // namespace

QueueFiles::QueueFiles(CupsConnection& connection, const QString& queue, qint64 configTime)
    : m_connection(connection), m_queue(queue), m_configTime(configTime)
{
}

QString QueueFiles::folderOf(const QString& server)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vandeck/") +
           safe(server);
}

QByteArray QueueFiles::get(const QByteArray& folder, const QString& suffix)
{
    const QString resource = QString::fromLatin1(folder) + safe(m_queue) + suffix;
    if (m_configTime <= 0)
        return m_connection.file(resource.toLatin1(), largest).value_or(QByteArray());
    // "Q-1765800000.ppd": the file as it was when the queue's configuration last changed.
    const QDir cache(folderOf(m_connection.server()));
    const QString stem = safe(m_queue) + u'-';
    const QString name = stem + QString::number(m_configTime) + suffix;
    QFile kept(cache.filePath(name));
    if (kept.size() <= largest && kept.open(QIODevice::ReadOnly))
        return kept.readAll();
    const std::optional<QByteArray> fetched = m_connection.file(resource.toLatin1(), largest);
    if (!fetched)
        return QByteArray();
    // Kept whole or not at all; the queue's files of its earlier configurations go.
    if (cache.mkpath(QStringLiteral("."))) {
        for (const QString& old : cache.entryList({stem + u'*' + suffix}, QDir::Files))
            if (old != name && old.mid(stem.size(), old.size() - stem.size() - suffix.size()).toLongLong() > 0)
                QFile::remove(cache.filePath(old));
        QSaveFile file(cache.filePath(name));
        if (file.open(QIODevice::WriteOnly) && file.write(*fetched) == fetched->size())
            file.commit();
    }
    return *fetched;
}

}  // namespace Vandeck
