#include "model/findbestmatch.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

TEST(FindBestMatch, ChoosesTheDocumentedEntry)
{
    const struct {
        const char* name;
        QStringList list;
        int expected;
    } cases[] = {
        {"anything", {}, -1},
        {"office laser", {"Office Laser"}, 0},
        {"office laser", {"Office Laser", "Other", "OFFICE LASER"}, 2},  // the last equal entry
        {"Bx", {"Alpha", "Beta"}, 1},                                    // 99 against 181
        {"Laser 4", {"Laser 4 on LPT1:", "Laser 4Si on LPT2:"}, 1},      // both begin with it
        {"Jet Mono", {"Jet Color", "Jet"}, 1},                           // a prefix always takes over
        {"Jet Mono", {"Jet", "Jet Color"}, 1},                           // 490 beats the prefix's 300
        {"", {"First", "Second"}, 1},                                    // empty matches the last
        {"zeta", {"Alpha", "Beta"}, 1},                                  // 100 - 24 beats 100 - 25
        {"A4 Transverse", {"A3", "A4", "A5"}, 1},
        {"Letter Small", {"Letter", "Legal"}, 0},
        {"a5", {"A3", "A4", "A5"}, 2},
        {"zebra", {"Zebra ZT", "Zebra"}, 1},  // z folds like every other letter: equal, not a prefix
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindBestMatch(QString::fromUtf8(c.name), c.list), c.expected) << c.name;
}

TEST(FindBestMatch, ScoresATieInFavourOfTheFirstEntry)
{
    // 'B' and 'D' are both one away from 'C' at position 1: the second is not strictly better.
    EXPECT_EQ(FindBestMatch("C", {"B", "D"}), 0);
}

TEST(FindBestMatch, NameFarFromEveryFirstCharacterFindsNothing)
{
    // Position 1 scores 100 minus the distance: at 100 or more, nothing beats the starting score of 0.
    EXPECT_EQ(FindBestMatch("\xc3\xbf", {"A", "B"}), -1);  // 0xC3 is 130 and 129 away from 'A' and 'B'
}

TEST(FindBestMatch, FoldsOnlyAsciiLetters)
{
    // "é" is not equal to "É", so the entry that begins with "é" wins the prefix pass.
    EXPECT_EQ(FindBestMatch("\xc3\xa9", {"\xc3\x89", "\xc3\xa9x"}), 1);
}

// Which printer a name chooses: only one whose name is like it, never whichever scores best.
TEST(FindPrinter, ChoosesOnlyAPrinterWhoseNameIsLikeIt)
{
    const QStringList printers{"Vandeck_Laser", "Vandeck_Laser/draft", "Vandeck_Lexmark", "Late_Queue", "Büro", "BÜRO"};
    const struct {
        const char* name;
        int chosen;
    } cases[] = {
        {"Vandeck_Laser", 0},
        {"VANDECK_laser", 0},
        {"Vandeck_Laser\n", 0},
        {" Vandeck_Laser\t", 0},
        {"Vandeck_Laser/draft", 1},
        {"vandeck_laser/DRAFT", 1},
        {"Vandeck_Laser/gone", 0},
        {"Late", 3},
        {"Vandeck_Lex", 2},
        {"Vandeck_L", -1},
        {"Late_Queue2", -1},
        {"zzz", -1},
        {"", -1},
        {"\n", -1},
        {"/draft", -1},
        {"Büro", 4},
        {"BÜRO", 5},
        {"bÜro", 5},
        {"büro", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPrinter(QString::fromUtf8(c.name), printers), c.chosen) << c.name;
}

}  // namespace
}  // namespace Vandeck
