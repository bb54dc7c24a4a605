/*
 * Reads a whole file of limited size into memory and writes a byte array to a descriptor, going on
 * after interrupted or partial calls. readSmallFile() reports trouble as translated text in its
 * result, and a missing file as a default-made one; writeAll() answers false and leaves errno to
 * its caller. The kind of file is checked on the open descriptor, so what was checked is what is
 * read even if the path is replaced meanwhile.
 */
#include "core/smallfile_p.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vandeck {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take only a part: if 4096 of 10000 bytes went out, the next round starts at
        // 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString kindOfFile(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR: return QCoreApplication::translate("Vandeck", "a folder");
    case S_IFIFO: return QCoreApplication::translate("Vandeck", "a pipe");
    case S_IFCHR:
    case S_IFBLK: return QCoreApplication::translate("Vandeck", "a device");
    case S_IFSOCK: return QCoreApplication::translate("Vandeck", "a socket");
    case S_IFLNK: return QCoreApplication::translate("Vandeck", "a symbolic link");
    }
    return QCoreApplication::translate("Vandeck", "not a file");
}

SmallFile readSmallFile(const QString& path, qint64 limit, Links links)
{
    const auto failed = [&](const QString& why) {
        return SmallFile{
            SmallFile::Failed, {}, QCoreApplication::translate("Vandeck", "cannot read %1: %2").arg(path, why)};
    };
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        if (errno == ELOOP && links == Links::Refuse)
            return failed(QCoreApplication::translate("Vandeck", "it is a symbolic link"));
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    SmallFile result;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result = failed(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!S_ISREG(status.st_mode)) {
        result = failed(QCoreApplication::translate("Vandeck", "it is %1, not a file").arg(kindOfFile(status.st_mode)));
    } else {
        // One byte beyond the limit tells a file that is too large, whatever its size said when asked.
        result.outcome = SmallFile::Read;
        // With a limit of 100, a file of 40 gets 41 bytes, and the spare one lets the next read
        // see the end without growing; a file of 500 gets 101, and filling them proves it too
        // large.
        result.content.resize(qsizetype(qMin<qint64>(status.st_size, limit) + 1));
        qsizetype done = 0;
        while (result.outcome == SmallFile::Read) {
            // More came than the size promised. done is at most limit here, so the buffer does
            // grow and read() is never asked for 0 bytes, whose answer of 0 would pass for the end
            // of the file.
            if (done == result.content.size())
                result.content.resize(qMin<qint64>(limit + 1, done * 2 + 4096));
            const ssize_t n = ::read(fd, result.content.data() + done, size_t(result.content.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                result = failed(QString::fromLocal8Bit(std::strerror(errno)));
            else if (n == 0)
                break;
            else if ((done += n) > limit)
                result = {
                    SmallFile::Failed,
                    {},
                    QCoreApplication::translate("Vandeck", "%1 is larger than %2 kB, which no file of its kind is")
                        .arg(path)
                        .arg(limit / 1024)};
        }
        result.content.truncate(result.outcome == SmallFile::Read ? done : 0);
    }
    ::close(fd);
    return result;
}

}  // namespace Vandeck
