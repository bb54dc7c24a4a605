/*
 * Opens a path once and settles in the constructor whether its content can be printed. The checks
 * run on the open descriptor, not on the name, so a file swapped in under that name later changes
 * nothing. The outcome is either a device with its size, or a reason with a null device and size
 * 0.
 */
#include "backends/cups/printablefile_p.h"

#include "core/filenames.h"
#include "core/smallfile_p.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vandeck {

namespace {

// A file that claims no size is read whole up to this; the kernel's are far smaller.
constexpr qint64 unsizedLimit = 16 * 1024 * 1024;

}  // namespace

PrintableFile::PrintableFile(const QString& fileName)
{
    const QByteArray path = fileNameToBytes(fileName);
    // O_NONBLOCK: opening a pipe would otherwise wait for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_whyNot = errno == ENOENT ? QCoreApplication::translate("Vandeck", "there is no such file")
                                   : QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Once opened, the QFile owns the descriptor, so the later returns close it by destroying the
    // QFile.
    auto file = std::make_unique<QFile>();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        m_whyNot = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        m_whyNot = QCoreApplication::translate("Vandeck", "it is a folder");
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        m_whyNot = QCoreApplication::translate("Vandeck", "it is %1, not a file").arg(kindOfFile(status.st_mode));
        return;
    }
    // A file: reads wait for the disk again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A file with a known size is handed on unread, however large it is.
    if (status.st_size > 0) {
        m_size = status.st_size;
        m_device = std::move(file);
    } else {
        // One byte past the limit tells a full read from a cut one: 16777216 bytes pass, 16777217
        // are refused.
        const QByteArray content = file->read(unsizedLimit + 1);
        if (file->error() != QFileDevice::NoError)
            m_whyNot = file->errorString();
        else if (content.isEmpty())
            m_whyNot = QCoreApplication::translate("Vandeck", "it is empty");
        else if (content.size() > unsizedLimit)
            m_whyNot = QCoreApplication::translate("Vandeck", "it claims no size and has more than %1 MB")
                           .arg(unsizedLimit >> 20);
        else {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(content);
            buffer->open(QIODevice::ReadOnly);
            // The size comes from the bytes read, as the file itself reported 0; the buffer holds
            // them after the QFile closes on return.
            m_size = content.size();
            m_device = std::move(buffer);
        }
    }
}

}  // namespace Vandeck
