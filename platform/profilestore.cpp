#include "platform/profilestore.h"

#include "platform/initext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool makeFolder(const QByteArray& folder, QString* why)
{
    if (QFileInfo(QString::fromLocal8Bit(folder)).isDir())
        return true;
    const QByteArray parent = QFileInfo(QString::fromLocal8Bit(folder)).absolutePath().toLocal8Bit();
    if (parent != folder && !makeFolder(parent, why))
        return false;
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    *why = systemError(QStringLiteral("cannot create %1").arg(QString::fromLocal8Bit(folder)));
    return false;
}

}  // namespace

QString ProfileStore::defaultPath()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/vandeck/win.ini");
}

ProfileStore::ProfileStore(QString path) : m_path(std::move(path)) {}

QString ProfileStore::getProfileString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const auto value = IniText(file.readAll()).value(section.toUtf8(), key.toUtf8());
    return value ? QString::fromUtf8(*value) : defaultValue;
}

QStringList ProfileStore::sections() const
{
    QFile file(m_path);
    QStringList names;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& name : IniText(file.readAll()).sections())
            names.append(QString::fromUtf8(name));
    return names;
}

bool ProfileStore::writeProfileString(const QString& section, const QString& key, const QString& value,
                                      QString* why) const
{
    QString reason;
    if (!why)
        why = &reason;
    const QByteArray sectionBytes = section.toUtf8();
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    if (const QByteArray refused = IniText::refusal(sectionBytes, keyBytes, valueBytes); !refused.isEmpty()) {
        *why = QStringLiteral("refused to write %1").arg(QString::fromUtf8(refused));
        return false;
    }

    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    if (!makeFolder(folder, why))
        return false;

    // Writers take turns on a lock file that is never replaced; readers need no lock, since the file
    // itself is only ever replaced whole.
    Descriptor lock{::open((path + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
    if (lock.fd < 0) {
        *why = systemError(QStringLiteral("cannot open the lock file"));
        return false;
    }
    while (::flock(lock.fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            *why = systemError(QStringLiteral("cannot lock %1").arg(m_path));
            return false;
        }
    }

    QByteArray current;
    QFile existing(m_path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot read %1: %2").arg(m_path, existing.errorString());
            return false;
        }
        current = existing.readAll();
    }
    IniText text(current);
    text.setValue(sectionBytes, keyBytes, valueBytes);

    QByteArray temporary = path + ".XXXXXX";
    Descriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (out.fd < 0) {
        *why = systemError(QStringLiteral("cannot create a file beside %1").arg(m_path));
        return false;
    }
    const bool written = ::fchmod(out.fd, 0600) == 0 && writeAll(out.fd, text.content()) && ::fsync(out.fd) == 0;
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        *why = systemError(QStringLiteral("cannot write %1").arg(m_path));
        ::unlink(temporary.constData());
        return false;
    }
    Descriptor folderFd{::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folderFd.fd >= 0)
        ::fsync(folderFd.fd);  // makes the rename itself last
    return true;
}

}  // namespace Vandeck
