#include "platform/cups/queuefiles.h"

#include "platform/logging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

namespace Vandeck {

namespace {

constexpr qint64 largestFile = 16 * 1024 * 1024;  // larger files are not the queue's (and are not read)
constexpr quint32 format = 2;
// Files of queues that no program showed for this long are removed: a laptop that meets other servers' queues
// (an office's, a hotel's) would otherwise keep each one's files for ever.
constexpr int keptDays = 30;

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

// One of the server's files about a queue ("/strings/Q.strings", "/printers/Q.ppd"). libcups encodes the
// resource for the request itself: a name encoded here would be encoded twice, and not found.
CupsConnection::File fetch(CupsConnection& connection, const QByteArray& folder, const QString& queue,
                           const char* suffix, const QByteArray& ifModifiedSince = {})
{
    // A name from a server that cupsd would never give (one that leaves the folder, or asks a query) names
    // no file of the queue's.
    static const QRegularExpression leavesTheFolder(QStringLiteral("[/\\\\?#]|^\\.\\.?$"));
    if (queue.contains(leavesTheFolder))
        return {CupsConnection::File::Absent, {}, {}};
    return connection.file(folder + queue.toUtf8() + suffix, largestFile, ifModifiedSince);
}

struct Kept {
    QueueStamp stamp;
    qint64 readAt = 0;
    QByteArray ppdModified;  // the PPD's Last-Modified; empty where the queue had no PPD
    QueueFiles files;
};

std::optional<Kept> readCache(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 version = 0;
    in >> version;
    if (version != format)
        return std::nullopt;
    Kept kept;
    in >> kept.stamp.uuid >> kept.stamp.configChanged >> kept.readAt >> kept.ppdModified >> kept.files.strings >>
        kept.files.ppd;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return kept;
}

// A file's time is when it was last used, so that pruning spares the queues still shown.
void markUsed(const QString& path)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
}

void pruneUnused(const QDir& folder)
{
    const QDateTime limit = QDateTime::currentDateTimeUtc().addDays(-keptDays);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden))
        if (file.lastModified() < limit && !QFile::remove(file.filePath()))
            qCDebug(lcCups) << "cannot remove the unused queue file" << file.filePath();
}

void writeCache(const QString& path, const Kept& kept)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    pruneUnused(QFileInfo(path).dir());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out << format << kept.stamp.uuid << kept.stamp.configChanged << kept.readAt << kept.ppdModified
        << kept.files.strings << kept.files.ppd;
    if (out.status() != QDataStream::Ok || !file.commit())
        qCDebug(lcCups) << "cannot keep the files of a queue in" << path << file.errorString();
}

}  // namespace

std::optional<QueueFiles> queueFiles(CupsConnection& connection, const QString& queue, const QueueStamp& stamp)
{
    const QString path = cachePath(queue);
    const std::optional<Kept> kept = readCache(path);
    const bool sameStamp = kept && kept->stamp == stamp && stamp.covers(kept->readAt);
    // The PPD first: where it is as kept (and so, with the stamp, the strings), nothing more is read.
    const CupsConnection::File ppd =
        fetch(connection, "/printers/", queue, ".ppd", sameStamp ? kept->ppdModified : QByteArray());
    if (ppd.outcome == CupsConnection::File::Failed)
        return std::nullopt;
    if (ppd.outcome == CupsConnection::File::Unchanged) {
        markUsed(path);
        return kept->files;
    }
    const qint64 readAt = connection.answeredAt();
    const CupsConnection::File strings = fetch(connection, "/strings/", queue, ".strings");
    if (strings.outcome == CupsConnection::File::Failed)
        return std::nullopt;
    Kept fresh{stamp, readAt, ppd.lastModified, {strings.body, ppd.body}};
    const qint64 ppdModified = ppd.lastModified.isEmpty() ? 0 : httpGetDateTime(ppd.lastModified.constData());
    const bool datedPpd = ppd.outcome == CupsConnection::File::Absent || (ppdModified > 0 && readAt > ppdModified);
    if (stamp.covers(readAt) && datedPpd)
        writeCache(path, fresh);
    return fresh.files;
}

}  // namespace Vandeck
