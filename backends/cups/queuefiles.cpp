#include "backends/cups/queuefiles_p.h"

#include "core/logging_p.h"
#include "core/smallfile_p.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // A link in its place is not the cache's: the cache writes none.
    const SmallFile file = readSmallFile(path, 2 * largestFile + 4096, Links::Refuse);
    if (file.outcome != SmallFile::Read) {
        if (file.outcome == SmallFile::Failed)
            qCDebug(lcCups) << "the kept files of a queue are not read:" << file.why;
        return std::nullopt;
    }
    QDataStream in(file.content);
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

// The cache's own files are named by a digest (and a new version, while it is written, by the digest and a
// suffix); nothing else in its folder is touched.
bool isCacheFile(const QString& name)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}(\\.new-[A-Za-z0-9]{6})?$"));
    return digest.match(name).hasMatch();
}

// A file's time is when it was last used, so that pruning spares the queues still shown. A link in its place
// keeps its target's time.
void markUsed(const QString& path)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

void pruneUnused(const QString& folder)
{
    const QByteArray folderPath = QFile::encodeName(folder);
    const int dir = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return;
    const qint64 limit = QDateTime::currentSecsSinceEpoch() - qint64(keptDays) * 24 * 3600;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        struct stat status {};
        const QByteArray entry = QFile::encodeName(name);
        // Names relative to the folder opened: a folder swapped for a link meanwhile loses nothing.
        if (isCacheFile(name) && ::fstatat(dir, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            status.st_mtim.tv_sec < limit && ::unlinkat(dir, entry.constData(), 0) != 0)
            qCDebug(lcCups) << "cannot remove the unused queue file" << name;
    }
    ::close(dir);
}

// The cache's folder, where it is this user's own: a link or another's folder in its place is not used, as
// the files written there would land wherever it leads.
bool ownFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    struct stat status {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

void writeCache(const QString& path, const Kept& kept)
{
    const QString folder = QFileInfo(path).path();
    if (!ownFolder(folder)) {
        qCDebug(lcCups) << "the queue files are not kept: the folder is not this user's own" << folder;
        return;
    }
    pruneUnused(folder);
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out << format << kept.stamp.uuid << kept.stamp.configChanged << kept.readAt << kept.ppdModified
        << kept.files.strings << kept.files.ppd;
    // A new file renamed over the name: whatever stood there (a link too) is replaced, never written through.
    QByteArray temporary = QFile::encodeName(path) + ".new-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const bool written = writeAll(fd, content);
    ::close(fd);
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        qCDebug(lcCups) << "cannot keep the files of a queue in" << path;
        ::unlink(temporary.constData());
    }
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
