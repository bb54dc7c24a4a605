#pragma once
// File names as Linux keeps them: bytes, which need not be UTF-8. A name that is not UTF-8 is carried in a
// QString with each byte that is no part of a UTF-8 character as the code unit U+DC80 + (byte - 0x80), a
// lone surrogate that no UTF-8 text holds (as Python keeps such names), so that it names that file and no
// other; a name that is UTF-8 is its text. The printer object's file operations take names in this form.

#include <vandeck/vandeck_export.h>

#include <QByteArray>
#include <QString>

namespace Vandeck {

VANDECK_EXPORT QString fileNameFromBytes(const QByteArray& bytes);
VANDECK_EXPORT QByteArray fileNameToBytes(const QString& name);

}  // namespace Vandeck
