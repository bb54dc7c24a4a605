#include "platform/cups/queuefiles.h"

#include "platform/logging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace Vandeck {

namespace {

constexpr qint64 largestFile = 16 * 1024 * 1024;  // larger files are not the queue's (and are not read)
constexpr quint32 format = 1;

// The server's name for its language: cupsd sends the strings in the language the request names.
QByteArray language()
{
    cups_lang_t* lang = cupsLangGet(nullptr);
    const QByteArray name = lang ? QByteArray(lang->language) : QByteArray();
    cupsLangFree(lang);
    return name;
}

// One file per server, queue and language, named by a digest, so that no queue name can make a path.
QString cachePath(const QString& queue)
{
    const QByteArray key =
        QStringLiteral("%1:%2\n%3\n").arg(QString::fromUtf8(cupsServer())).arg(ippPort()).arg(queue).toUtf8() +
        language();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vandeck/queues/") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

// One of the server's files about a queue ("/strings/Q.strings", "/printers/Q.ppd").
QByteArray fetch(CupsConnection& connection, const QByteArray& folder, const QString& queue, const char* suffix)
{
    return connection.file(folder + QUrl::toPercentEncoding(queue) + suffix, largestFile);
}

bool readCache(const QString& path, const QueueStamp& stamp, QueueFiles& files)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 version = 0;
    QueueStamp stored;
    qint64 readAt = 0;
    in >> version;
    if (version != format)
        return false;
    in >> stored.uuid >> stored.configChanged >> readAt >> files.strings >> files.ppd;
    return in.status() == QDataStream::Ok && stored == stamp && stamp.covers(readAt);
}

void writeCache(const QString& path, const QueueStamp& stamp, qint64 readAt, const QueueFiles& files)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out << format << stamp.uuid << stamp.configChanged << readAt << files.strings << files.ppd;
    if (out.status() != QDataStream::Ok || !file.commit())
        qCDebug(lcCups) << "cannot keep the files of a queue in" << path << file.errorString();
}

}  // namespace

std::optional<QueueFiles> queueFiles(CupsConnection& connection, const QString& queue, const QueueStamp& stamp)
{
    const QString path = cachePath(queue);
    QueueFiles files;
    if (readCache(path, stamp, files))
        return files;
    files = {};
    files.strings = fetch(connection, "/strings/", queue, ".strings");
    if (!connection.lastError().isEmpty())
        return std::nullopt;
    // The server's time of the first answer: both files are at least as current as that.
    const qint64 readAt = connection.answeredAt();
    files.ppd = fetch(connection, "/printers/", queue, ".ppd");
    if (!connection.lastError().isEmpty())
        return std::nullopt;
    if (stamp.covers(readAt))
        writeCache(path, stamp, readAt, files);
    return files;
}

}  // namespace Vandeck
