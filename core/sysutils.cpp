/*
 * Gives an exception its text and converts text strictly to a 32-bit integer. The message is
 * stored in UTF-16 and UTF-8 once, at construction, so both accessors merely hand out stored data.
 * StrToInt leaves the scan to parseInt and parseDigits, which report failure as an empty optional,
 * and turns that into a single EConvertError.
 */
#include "core/sysutils.h"

#include <QCoreApplication>

#include <optional>
#include <utility>

namespace Vandeck {

class ExceptionPrivate {
public:
    // message must stay declared above utf8, which is derived from it, since members initialize in
    // declaration order.
    explicit ExceptionPrivate(QString text) : message(std::move(text)), utf8(message.toUtf8()) {}
    const QString message;
    const QByteArray utf8;
};

Exception::Exception(QString message) : d(std::make_shared<const ExceptionPrivate>(std::move(message)))
{
}

const QString& Exception::message() const noexcept
{
    return d->message;
}

const char* Exception::what() const noexcept
{
    return d->utf8.constData();
}

EAbort::EAbort() : Exception(QCoreApplication::translate("Vandeck", "Operation aborted"))
{
}

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    // Letters give 10 to 15 and so fail in base 10; a character in none of the ranges stays -1.
    return value < base ? value : -1;
}

// Digits from position i to the end in the given base; nullopt when there are none, when a character is no
// digit or when the value exceeds limit.
std::optional<uint64_t> parseDigits(const QString& text, qsizetype i, int base, uint64_t limit)
{
    if (i >= text.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        // The limit is checked after each digit and is at most 32 bits wide here, so value cannot
        // wrap.
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> parseInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'$') {
        const auto bits = parseDigits(text, i + 1, 16, UINT32_MAX);
        if (!bits)
            return std::nullopt;
        // "$FFFFFFFF" becomes -1.
        return static_cast<int32_t>(static_cast<uint32_t>(*bits));
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // "-2147483648" passes and "2147483648" does not, as the negative range reaches one further.
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    const auto magnitude = parseDigits(text, i, 10, limit);
    if (!magnitude)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude));
}

}  // namespace

int32_t StrToInt(const QString& text)
{
    if (const auto value = parseInt(text))
        return *value;
    throw EConvertError(QCoreApplication::translate("Vandeck", "'%1' is not a valid integer value").arg(text));
}

}  // namespace Vandeck
