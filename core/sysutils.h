#pragma once
// The platform's exception classes and its text-to-integer conversion. Every error the printing layer
// reports is one of these classes, carrying the message that the user sees in the application's error box.

#include <vandeck/vandeck_export.h>

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

namespace Vandeck {

class ExceptionPrivate;

class VANDECK_EXPORT Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& message() const noexcept;
    const char* what() const noexcept override;

private:
    // Shared and never changed, so that copying an exception cannot fail, as copying must not.
    std::shared_ptr<const ExceptionPrivate> d;
};

// A text that is no valid integer.
class VANDECK_EXPORT EConvertError : public Exception {
    using Exception::Exception;
};

// The printer object refused an operation ("Printing in progress", ...).
class VANDECK_EXPORT EPrinter : public Exception {
    using Exception::Exception;
};

// An object was not of the class an operation needs ("Invalid class typecast").
class VANDECK_EXPORT EInvalidCast : public Exception {
    using Exception::Exception;
};

// A system resource could not be had.
class VANDECK_EXPORT EOutOfResources : public Exception {
    using Exception::Exception;
};

// The silent abort: it ends an operation without ever being shown to the user.
class VANDECK_EXPORT EAbort : public Exception {
public:
    EAbort();
};

// Converts a text to a 32-bit integer: leading blanks, then an optional sign and decimal digits that fit a
// signed 32-bit integer, or '$' and hexadecimal digits that fit 32 bits (taken as that bit pattern). Nothing
// may follow. Anything else raises EConvertError "'<text>' is not a valid integer value".
VANDECK_EXPORT int32_t StrToInt(const QString& text);

}  // namespace Vandeck
