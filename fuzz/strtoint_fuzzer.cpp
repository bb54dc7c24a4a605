// The text-to-integer rules against a plain reference of the same rules: leading spaces, then an optional
// sign and decimal digits within the signed 32-bit range, or '$' and at most 32 bits of hexadecimal digits
// (that bit pattern); nothing may follow.
#include "core/sysutils.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<int64_t> reference(const std::u16string& text)
{
    size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string::npos)
        return std::nullopt;
    const bool hex = text[i] == u'$';
    bool negative = false;
    if (hex)
        ++i;
    else if (text[i] == u'+' || text[i] == u'-')
        negative = text[i++] == u'-';
    const std::u16string digits = text.substr(i);
    if (digits.empty())
        return std::nullopt;
    const std::u16string allowed = hex ? u"0123456789abcdefABCDEF" : u"0123456789";
    if (digits.find_first_not_of(allowed) != std::u16string::npos)
        return std::nullopt;
    const size_t significant = digits.find_first_not_of(u'0');
    const std::u16string value = significant == std::u16string::npos ? u"0" : digits.substr(significant);
    if (value.size() > (hex ? 8u : 10u))
        return std::nullopt;
    const std::string ascii(value.begin(), value.end());
    const int64_t magnitude = std::strtoll(ascii.c_str(), nullptr, hex ? 16 : 10);
    if (hex)
        return int64_t(int32_t(uint32_t(magnitude)));
    const int64_t result = negative ? -magnitude : magnitude;
    if (result < INT32_MIN || result > INT32_MAX)
        return std::nullopt;
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<int64_t> expected = reference(text.toStdU16String());
    try {
        const int32_t value = Vandeck::StrToInt(text);
        if (!expected || *expected != value)
            std::abort();
    } catch (const Vandeck::EConvertError&) {
        if (expected)
            std::abort();
    }
    return 0;
}
