#include "component/findbestmatch.h"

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

}  // namespace
}  // namespace Vandeck
