/*
 * Checks the conversion of texts to integers, the two ways of shortening a text, by UTF-8 bytes
 * and by characters, and the messages of exceptions. The integer tests run through tables and name
 * the failing text. No test needs a print system or shares state with another.
 */
#include "core/sysutils.h"
#include "core/textrules_p.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms)
{
    // Hexadecimal forms fill the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal ones must
    // lie within the signed range.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-4", -4},
        {"   12", 12},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {" $10", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage)
{
    // Spaces may lead but not follow, and a tab is refused even in front. 2147483648 is one past
    // the largest value.
    const char* const cases[] = {"", "   ", "+", "-", "12 ", "1x", "x1", "2147483648", "-2147483649", "$", "$1G",
                                 "$100000000", "-$1", "0x10", "1.5", "\t1",
                                 // beyond 64 bits: a wrapped reading would take them for 1
                                 "18446744073709551617", "$10000000000000001"};
    for (const char* text : cases) {
        // A call that returns reaches ADD_FAILURE; an exception of another type is not caught here
        // and fails the test.
        try {
            StrToInt(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
}

TEST(Utf8Prefix, CutsOnlyBetweenCharactersAndAtAZero)
{
    EXPECT_EQ(utf8Prefix("Upper tray", 24), "Upper tray");
    EXPECT_EQ(utf8Prefix("abcdef", 4), "abcd");
    // "ä" takes two bytes: four bytes hold "aä" and one more byte; the next "ä" does not fit whole.
    EXPECT_EQ(utf8Prefix(QString::fromUtf8("aääb"), 4), QString::fromUtf8("aä"));
    // Each "€" takes three bytes, so five bytes hold one and leave two unused.
    EXPECT_EQ(utf8Prefix(QString::fromUtf8("€€"), 5), QString::fromUtf8("€"));
    // The emoji takes four bytes: with the "x" it needs five, so a limit of four drops it whole.
    EXPECT_EQ(utf8Prefix(QString::fromUtf8("x😀"), 4), "x");
    EXPECT_EQ(utf8Prefix(QString::fromUtf8("x😀"), 5), QString::fromUtf8("x😀"));
    EXPECT_EQ(utf8Prefix(QString("ab") + QChar(0) + "cd", 24), "ab");
}

TEST(LeftCharacters, KeepsWholeCharacters)
{
    EXPECT_EQ(leftCharacters(QString(100, 'p'), 80), QString(80, 'p'));
    EXPECT_EQ(leftCharacters("short", 80), "short");
    // The emoji is two UTF-16 units but counts as one character, so the result holds three QChars.
    EXPECT_EQ(leftCharacters(QString::fromUtf8("a😀b"), 2), QString::fromUtf8("a😀"));
}

TEST(Exceptions, CarryTheirMessages)
{
    EXPECT_EQ(EAbort().message(), "Operation aborted");
    EXPECT_STREQ(EPrinter("Printing in progress").what(), "Printing in progress");
}

}  // namespace
}  // namespace Vandeck
