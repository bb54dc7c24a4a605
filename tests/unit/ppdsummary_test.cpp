// The sources of a PPD: choices in order, texts decoded from the PPD's declared encoding (or left out where
// its bytes cannot be decoded), and the default.
#include "backends/cups/ppdsummary_p.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

// The texts pair with the choices by index; an empty defaultChoice means the PPD declares no
// default source.
struct Case {
    const char* what;
    QByteArray ppd;
    QStringList choices, texts;
    QString defaultChoice;
};

TEST(PpdSummary, ReadsSourcesTextsAndDefaultInTheFilesEncoding)
{
    // The quote rows test where a quoted value begins and ends. "Fake" stands inside a value that
    // closes two lines later, so it is no choice. The inch mark in "14\"" belongs to the text
    // before the colon: counted as an opening quote, it would shift the pairing, and the line of
    // Lower would fall inside a value. The odd quote in the *% comment would likewise hide the
    // lines after it, up to the quote that follows Upper.
    const Case cases[] = {
        {"Latin-1 texts, a choice without one, a multi-line invocation",
         "*LanguageEncoding: ISOLatin1\n*OpenUI *InputSlot/Source: PickOne\n*DefaultInputSlot: Auto\n"
         "*InputSlot Tray1/Bandeja \xe9 1: \"<</MediaPosition 1>>\n setpagedevice\"\n*End\n"
         "*InputSlot Auto: \"\"\n*?InputSlot: \"query\"\n*InputSlotX Other/Other: \"\"\n*CloseUI: *InputSlot\n",
         {"Tray1", "Auto"},
         {QStringLiteral("Bandeja \u00e9 1"), "Auto"},
         "Auto"},
        {"hex substrings in a declared encoding",
         "*LanguageEncoding: WindowsANSI\n*DefaultInputSlot: Manual\n*InputSlot Manual/Alimenta<E7E3>o: \"\"\n",
         {"Manual"},
         {QStringLiteral("Alimenta\u00e7\u00e3o")},
         "Manual"},
        {"bytes that the declared encoding (none) cannot decode are no text",
         "*LanguageEncoding: None\n*DefaultInputSlot: Tray1\n*InputSlot Tray1/<D6BDC5CC>1: \"\"\n"
         "*InputSlot LCT/LCT: \"\"\n",
         {"Tray1", "LCT"},
         {"", "LCT"},
         "Tray1"},
        {"CR line ends, and a line of a quoted value that looks like an entry",
         "*DefaultInputSlot: Lower\r*InputSlot Upper/Upper: \"\r*InputSlot Fake/Fake: no entry\r\"\r"
         "*PageSize Computer/Computer (10 1/8 x 14\"): \"\r<</PageSize [729 1008]>>\r\"\r"
         "*InputSlot Lower/Lower: \"\"\r",
         {"Upper", "Lower"},
         {"Upper", "Lower"},
         "Lower"},
        {"a comment with an odd number of quotes",
         "*% Tray for 8.5\" paper\n*DefaultInputSlot: Upper\n*InputSlot Upper/Upper: \"\"\n",
         {"Upper"},
         {"Upper"},
         "Upper"},
        {"no sources", "*PPD-Adobe: \"4.3\"\n*DefaultPageSize: A4\n", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PpdSummary sources = PpdSummary::parse(c.ppd);
        EXPECT_EQ(sources.sources, c.choices);
        EXPECT_EQ(sources.texts, c.texts);
        EXPECT_EQ(sources.defaultSource, c.defaultChoice);
    }
}

TEST(PpdSummary, FindsTheNearestSizeInEitherOrientationEachOnce)
{
    // Each *PageSize line makes a size, and *PaperDimension supplies its points, matched by the
    // choice name whether or not a text follows it. T4X7 and T4X7.Borderless share 288 x 512 on
    // purpose, and Odd has no dimension at all.
    const PpdSummary ppd =
        PpdSummary::parse("*LanguageEncoding: ISOLatin1\n*PageSize 16K/16K: \"<</PageSize [552 765]>>setpagedevice\"\n"
                          "*PageSize hs8.8/8.8mm Tube: \"\"\n*PageSize tz9/9mm Tape: \"\"\n"
                          "*PageSize T4X7/16:9 wide: \"\"\n*PageSize T4X7.Borderless/16:9 wide (Borderless): \"\"\n"
                          "*PageSize Odd/Format \xe9trange: \"\"\n"
                          "*PaperDimension 16K/16K: \"552 765\"\n*PaperDimension hs8.8: \"24.94 100\"\n"
                          "*PaperDimension tz9: \"25.51 100\"\n*PaperDimension T4X7: \"288 512\"\n"
                          "*PaperDimension T4X7.Borderless: \"288 512\"\n");
    // This has to be an ASSERT, because sizes[5] is read below and would lie past the end of a
    // shorter list.
    ASSERT_EQ(ppd.sizes.size(), 6);
    const auto choice = [&](QSizeF points, const QSet<QString>& taken = {}) {
        // sizeNear() returns null when no size fits; the helper turns that into an empty string,
        // so "" below means no match.
        const PpdSize* size = ppd.sizeNear(points, taken);
        return size ? size->choice : QString();
    };
    // Off by 0.2 and 0.1 points, so the match must tolerate small rounding differences.
    EXPECT_EQ(choice(QSizeF(552.2, 764.9)), "16K");
    EXPECT_EQ(choice(QSizeF(765, 552)), "16K") << "landscape";
    EXPECT_EQ(choice(QSizeF(25.5, 100)), "tz9") << "the nearest, not the first within reach";
    // With T4X7 in the taken set, the other size of the same dimensions has to be found instead.
    EXPECT_EQ(choice(QSizeF(288, 512), {"T4X7"}), "T4X7.Borderless") << "each size names one paper";
    // The width is 8 points away from the 552 of 16K, and the exact height does not make up for
    // it.
    EXPECT_EQ(choice(QSizeF(560, 765)), "") << "nothing within half a point";
    EXPECT_EQ(ppd.sizes[5].text, QStringLiteral("Format \u00e9trange"));
    EXPECT_TRUE(ppd.sizes[5].points.isEmpty()) << "no *PaperDimension";
}

// Which way CUPS lays a landscape page on the sheet, which the printer's margins turn with.
TEST(PpdSummary, TellsAPpdTheServerMadeFromOneOfADriver)
{
    // The two PPDs differ only in *PCFileName, so that entry alone decides here. Inside a *%
    // comment the same entry must not count.
    EXPECT_TRUE(PpdSummary::parse("*PPD-Adobe: \"4.3\"\n*PCFileName: \"ippeve.ppd\"\n").madeByCups);
    EXPECT_FALSE(PpdSummary::parse("*PPD-Adobe: \"4.3\"\n*PCFileName: \"BR901D_2.PPD\"\n").madeByCups);
    EXPECT_FALSE(PpdSummary::parse("*% *PCFileName: \"ippeve.ppd\"\n").madeByCups) << "a comment";
}

TEST(PpdSummary, FindsTheResolutionOptionEvenUnderAMakersName)
{
    // An option named like a resolution counts once one of its choices is a resolution: Resolution
    // is taken for 720x360dpi although Best is dropped. With only Draft it is not taken. An option
    // by another name needs every choice to be a resolution, so Draft rules out EPMode and Quality
    // wins. The default is kept as declared, even when, like Best, it is not among the choices
    // listed. Entries inside a quoted value and translated ones such as *fr.LXResolution add
    // nothing.
    const struct {
        const char* what;
        QByteArray ppd;
        QString option;
        QStringList choices;
        QString defaultChoice;
    } cases[] = {
        {"a maker's option, its non-square choices and a multi-line one",
         "*OpenUI *LXResolution/Resolution: PickOne\n*DefaultLXResolution: 1200dpi\n"
         "*LXResolution 1200dpi/1200 dpi: \"<< /HWResolution [1200 1200] >> setpagedevice\"\n"
         "*LXResolution 604x600dpi/2400 Image Quality: \"\n*LXResolution 9dpi/fake: inside a value\n\"\n"
         "*LXResolution 600dpi/600 dpi: \"\"\n*CloseUI: *LXResolution\n*fr.LXResolution 300dpi/300 ppp: \"\"\n",
         "LXResolution",
         {"1200dpi", "604x600dpi", "600dpi"},
         "1200dpi"},
        {"CUPS's own name before a maker's; choices that name no resolution left out",
         "*OpenUI *EPResolution: PickOne\n*EPResolution 300dpi: \"\"\n*CloseUI: *EPResolution\n"
         "*OpenUI *Resolution: PickOne\n*DefaultResolution: Best\n*Resolution Best/Best: \"\"\n"
         "*Resolution 720x360dpi: \"\"\n*CloseUI: *Resolution\n",
         "Resolution",
         {"720x360dpi"},
         "Best"},
        {"a job-language option",
         "*JCLOpenUI *JCLResolution: PickOne\n*JCLResolution 600dpi: \"@PJL\"\n",
         "JCLResolution",
         {"600dpi"},
         ""},
        {"an option that only sounds like one, and choices without one",
         "*OpenUI *Resolution: PickOne\n"
         "*Resolution Draft: \"\"\n*OpenUI *MaxResolutionX: Boolean\n",
         "",
         {},
         ""},
        {"a maker's option by another name whose every choice is a resolution, after one with other choices",
         "*OpenUI *EPMode: PickOne\n*EPMode 600dpi: \"\"\n*EPMode Draft: \"\"\n*CloseUI: *EPMode\n"
         "*OpenUI *Quality/Quality: PickOne\n*DefaultQuality: 600dpi\n*Quality 1200dpi/Fine: \"\"\n"
         "*Quality 600dpi/Normal: \"\"\n*CloseUI: *Quality\n",
         "Quality",
         {"1200dpi", "600dpi"},
         "600dpi"},
    };
    for (const auto& c : cases) {
        const PpdSummary summary = PpdSummary::parse(c.ppd);
        // The choice names are gathered in file order, so the comparison checks their order as
        // well.
        QStringList choices;
        for (const PpdResolution& r : summary.resolutions)
            choices << r.choice;
        EXPECT_EQ(summary.resolutionOption, c.option) << c.what;
        EXPECT_EQ(choices, c.choices) << c.what;
        EXPECT_EQ(summary.defaultResolution, c.defaultChoice) << c.what;
    }
    // Parses the first row again for the parsed numbers: 604x600dpi is its second choice, and the
    // x value comes first. The ASSERT guards the index.
    const PpdSummary nonSquare = PpdSummary::parse(cases[0].ppd);
    ASSERT_EQ(nonSquare.resolutions.size(), 3);
    EXPECT_EQ(nonSquare.resolutions[1].dotsPerInch, QPoint(604, 600));
}

TEST(PpdSummary, ADefaultSizeThatIsUnknownIsTheDriversPageSize)
{
    const QByteArray sizes = "*PageSize Letter: \"\"\n*PageSize A4: \"\"\n";
    // *DefaultPageSize wins while it names a size. Only Unknown passes the question on to
    // *DefaultPaperDimension, which is read even without a space after its colon; with neither,
    // the result is empty.
    EXPECT_EQ(PpdSummary::parse(sizes + "*DefaultPageSize: A4\n*DefaultPaperDimension: Letter\n").defaultSize, "A4");
    EXPECT_EQ(PpdSummary::parse(sizes + "*DefaultPageSize: Unknown\n*DefaultPaperDimension:Letter\n").defaultSize,
              "Letter");
    EXPECT_EQ(PpdSummary::parse(sizes + "*DefaultPageSize: Unknown\n").defaultSize, "");
}

TEST(PpdSummary, ReadsTheMarginsOfACustomSize)
{
    // The PPD lists left, bottom, right, top, but QMarginsF takes left, top, right, bottom, so
    // 12.5 moves to the last place and 10 to the second.
    EXPECT_EQ(PpdSummary::parse("*HWMargins: 13 12.5 11 10\n").customMargins, QMarginsF(13, 10, 11, 12.5))
        << "left, bottom, right, top";
    // isNull() holds when all four margins are zero, which is what a PPD without *HWMargins must
    // leave.
    EXPECT_TRUE(PpdSummary::parse("*PPD-Adobe: \"4.3\"\n").customMargins.isNull());
}

}  // namespace
}  // namespace Vandeck
