#pragma once
// A small file that programs rewrite whole (the profile file, the user's lpoptions): read with a size limit,
// and replaced atomically under an advisory lock on FILE.lock, so concurrent writers never lose each other's
// changes and a crash leaves either the old file or the new one. A linked file is read and written where the
// link points, unless it belongs to another user; a missing folder is made with mode 0700, a new file with
// 0600, an existing one keeps its mode. Only a regular file is read, never beyond the limit.

#include <QByteArray>
#include <QString>

#include <functional>

namespace Vandeck {

class LockedFile {
public:
    LockedFile(QString path, qint64 sizeLimit);

    // The file itself: where the path is a link, its target.
    QString target() const;

    // The whole file; empty where it is missing. False, with lastError() saying why, where it exists and
    // cannot be read whole or is larger than the limit.
    bool read(QByteArray* content) const;

    // Gives change the file's content (empty where it is missing) and writes what change made of it. A change
    // that answers false, with why set, leaves the file as it was. False, with lastError() saying why, also
    // where the file cannot be read whole or written, is read-only, stays locked by another writer for
    // seconds while the file does not change (other writers taking turns are waited for, up to a minute), or
    // would grow beyond the limit; the file is then unchanged.
    bool rewrite(const std::function<bool(QByteArray& content, QString& why)>& change) const;

    // Why the last call failed; empty after one that succeeded.
    const QString& lastError() const { return m_lastError; }

private:
    bool fail(QString why) const;
    bool makeFolder(const QByteArray& folder) const;
    bool readWhole(const QString& path, QByteArray* content) const;

    QString m_path;
    qint64 m_sizeLimit;
    mutable QString m_lastError;
};

}  // namespace Vandeck
