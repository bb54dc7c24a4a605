#pragma once
// Reading a small file of settings or of the cache whole, as a hostile neighbour may have left it: only a
// regular file is read (a pipe would block the reader, a device such as /dev/zero never ends), never more than
// the limit whatever size the file claims, and without waiting for anything. And writing one whole.

#include <QByteArray>
#include <QString>

namespace Vandeck {

enum class Links { Follow, Refuse };

struct SmallFile {
    enum Outcome { Read, Missing, Failed };
    Outcome outcome = Missing;
    QByteArray content;  // the whole file, where it was read
    QString why;         // where it failed: what the path is, or why it cannot be read
};

SmallFile readSmallFile(const QString& path, qint64 limit, Links links = Links::Follow);

// Writes all of bytes to fd; false where the file takes no more (errno says why).
bool writeAll(int fd, const QByteArray& bytes);

// What a path that is not a regular file is, for a message: "a folder", "a pipe", "a device", "a socket".
QString kindOfFile(unsigned mode);

}  // namespace Vandeck
