#pragma once
// The platform's exception classes and its text-to-integer conversion. Every error the printing layer
// reports is one of these classes, carrying the message that the user sees in the application's error box.

#include <QString>

#include <cstdint>
#include <exception>

namespace Vandeck {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is no valid integer.
class EConvertError : public Exception {
    using Exception::Exception;
};

// The printer object refused an operation ("Printing in progress", ...).
class EPrinter : public Exception {
    using Exception::Exception;
};

// An object was not of the class an operation needs ("Invalid class typecast").
class EInvalidCast : public Exception {
    using Exception::Exception;
};

// A system resource could not be had.
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// The silent abort: it ends an operation without ever being shown to the user.
class EAbort : public Exception {
public:
    EAbort();
};

// Converts a text to a 32-bit integer: leading blanks, then an optional sign and decimal digits that fit a
// signed 32-bit integer, or '$' and hexadecimal digits that fit 32 bits (taken as that bit pattern). Nothing
// may follow. Anything else raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& text);

// The longest prefix of text whose UTF-8 form fits maxBytes bytes, never cutting a character in half.
// A zero character ends the text, as it would in a zero-terminated buffer.
QString utf8Prefix(const QString& text, int maxBytes);

// The first count characters of text (whole characters: a surrogate pair is never split).
QString leftCharacters(const QString& text, int count);

// The case rule of names in profile files and printer lists: the ASCII letters compare in upper case, every
// other byte (UTF-8 included) as it is.
unsigned char asciiUpper(char c);
bool sameIgnoringAsciiCase(const QByteArray& a, const QByteArray& b);

}  // namespace Vandeck
