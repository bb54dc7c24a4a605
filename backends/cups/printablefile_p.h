#pragma once
// A file given to print, opened once, so that what is checked is what is sent. Its name is in the form of
// filenames.h (any bytes). Only a file is printed: a pipe or a device would never end, or block the program
// until something writes to it. A file that says it is empty and is not (one of the kernel's in /proc) is
// read whole and printed as read.

#include <QIODevice>
#include <QString>

#include <memory>

namespace Vandeck {

class PrintableFile {
public:
    explicit PrintableFile(const QString& fileName);

    // Why the file cannot be printed ("there is no such file", "it is a pipe, not a file", "it is empty"...);
    // empty where it can.
    const QString& whyNot() const { return m_whyNot; }
    // The file's content, read from the start; nothing where it cannot be printed.
    QIODevice* device() const { return m_device.get(); }
    qint64 size() const { return m_size; }

private:
    QString m_whyNot;
    std::unique_ptr<QIODevice> m_device;
    qint64 m_size = 0;
};

}  // namespace Vandeck
