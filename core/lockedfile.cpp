#include "core/lockedfile_p.h"

#include "core/smallfile_p.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vandeck {

namespace {

QString systemError(const QString& what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// A file descriptor that closes itself.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// How long a write waits for another program's write to end: while the file stays as it is. Every write that
// ends replaces the file, so a file that changes is one that other writers are taking turns on, each for a
// moment; a busy machine can make those turns add up to more than this, and the write waits on.
constexpr int lockWaitMs = 3000;
// Writers that never stop taking turns are not waited for longer than this in all.
constexpr int longestLockWaitMs = 60000;
// The new version of a file is written as FILE.new-XXXXXX, then renamed over the file.
constexpr char temporarySuffix[] = ".new-";

// What tells one version of a file from the next: each is a new file renamed over the last.
struct Version {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    off_t size = 0;

    static Version of(const QByteArray& path)
    {
        struct stat status {};
        if (::stat(path.constData(), &status) != 0)
            return {};
        return {true, status.st_dev, status.st_ino, status.st_ctim, status.st_size};
    }
    bool operator==(const Version& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec && size == other.size;
    }
};

void removeStaleVersions(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QLatin1String(temporarySuffix);
    static const QRegularExpression sixLettersOrDigits(QStringLiteral("^[A-Za-z0-9]{6}$"));
    for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith(prefix) && sixLettersOrDigits.match(name.mid(prefix.size())).hasMatch())
            QFile::remove(info.absolutePath() + u'/' + name);
}

}  // namespace

LockedFile::LockedFile(QString path, qint64 sizeLimit) : m_path(std::move(path)), m_sizeLimit(sizeLimit)
{
}

QString LockedFile::target() const
{
    // A linked file (dotfile managers keep it elsewhere) is read and written where the link points.
    QFileInfo info(m_path);
    if (info.exists())
        return info.canonicalFilePath();
    // A link to a file that does not exist yet: follow the chain to where the file will be.
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool LockedFile::fail(QString why) const
{
    m_lastError = std::move(why);
    return false;
}

bool LockedFile::makeFolder(const QByteArray& folder) const
{
    if (QFileInfo(QString::fromLocal8Bit(folder)).isDir())
        return true;
    const QByteArray parent = QFileInfo(QString::fromLocal8Bit(folder)).absolutePath().toLocal8Bit();
    if (parent != folder && !makeFolder(parent))
        return false;
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    return fail(
        systemError(QCoreApplication::translate("Vandeck", "cannot create %1").arg(QString::fromLocal8Bit(folder))));
}

bool LockedFile::readWhole(const QString& path, QByteArray* content) const
{
    SmallFile file = readSmallFile(path, m_sizeLimit);
    *content = std::move(file.content);
    return file.outcome != SmallFile::Failed || fail(file.why);
}

bool LockedFile::read(QByteArray* content) const
{
    m_lastError.clear();
    return readWhole(target(), content);
}

bool LockedFile::rewrite(const std::function<bool(QByteArray& content, QString& why)>& change) const
{
    m_lastError.clear();
    const QString file = target();
    const QByteArray path = QFile::encodeName(file);
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    if (!makeFolder(folder))
        return false;

    // Another user's file (a link may lead there) is not replaced: the new version would be this user's,
    // the owner could no longer read it, and this user's lock file would be left beside it.
    if (struct stat owned{}; ::stat(path.constData(), &owned) == 0 && owned.st_uid != ::geteuid())
        return fail(
            QCoreApplication::translate("Vandeck", "%1 belongs to another user; it is left as it is").arg(file));

    // Writers take turns on a lock file that is never replaced; readers need no lock, since the file
    // itself is only ever replaced whole. A lock that another program holds for long, with the file
    // unchanged all that time, fails the write.
    // The lock file is this program's own kind of file: a link, a pipe or a device in its place is not opened
    // through (a link would make a file wherever it leads).
    Descriptor lock{
        ::open((path + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600)};
    if (lock.fd < 0)
        return fail(systemError(QCoreApplication::translate("Vandeck", "cannot open the lock file")));
    if (struct stat status{}; ::fstat(lock.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return fail(QCoreApplication::translate("Vandeck", "%1.lock is not a file").arg(file));
    QDeadlineTimer deadline(lockWaitMs);
    const QDeadlineTimer giveUp(longestLockWaitMs);
    Version seen = Version::of(path);
    while (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return fail(systemError(QCoreApplication::translate("Vandeck", "cannot lock %1").arg(file)));
        if (const Version now = Version::of(path); now != seen && !giveUp.hasExpired()) {
            seen = now;
            deadline.setRemainingTime(lockWaitMs);
        } else if (deadline.hasExpired()) {
            return fail(
                QCoreApplication::translate("Vandeck", "%1 is locked by another program (%2.lock)").arg(file, file));
        }
        QThread::msleep(20);
    }

    // A read-only file stays as it is; any other keeps its mode. A file that cannot be read whole is never
    // replaced.
    struct stat existing {};
    const bool exists = ::stat(path.constData(), &existing) == 0;
    if (exists && ((existing.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0))
        return fail(QCoreApplication::translate("Vandeck", "%1 is read-only").arg(file));
    QByteArray content;
    if (!readWhole(file, &content))
        return false;
    if (QString why; !change(content, why))
        return fail(why);
    if (content.size() > m_sizeLimit)
        return fail(QCoreApplication::translate("Vandeck", "%1 would grow beyond %2 kB, which no file of its kind does")
                        .arg(file)
                        .arg(m_sizeLimit / 1024));

    // Only the lock's holder makes a new version beside the file: one that is there now was left by a
    // writer that died (killed, or the machine went down) before it could rename or remove it.
    removeStaleVersions(file);
    QByteArray temporary = path + temporarySuffix + "XXXXXX";
    Descriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (out.fd < 0)
        return fail(systemError(QCoreApplication::translate("Vandeck", "cannot create a file beside %1").arg(file)));
    const mode_t mode = exists ? existing.st_mode & 0777 : 0600;
    const bool written = ::fchmod(out.fd, mode) == 0 && writeAll(out.fd, content) && ::fsync(out.fd) == 0;
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        fail(systemError(
            QCoreApplication::translate("Vandeck", "cannot write %1").arg(file)));  // before unlink() sets errno
        ::unlink(temporary.constData());
        return false;
    }
    Descriptor folderFd{::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folderFd.fd >= 0)
        ::fsync(folderFd.fd);  // makes the rename itself last
    return true;
}

}  // namespace Vandeck
