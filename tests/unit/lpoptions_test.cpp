#include "platform/cups/lpoptions.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

TEST(LpOptions, ReadsDefaultsInstancesAndOptions)
{
    LpOptions options;
    options.parse("Dest Laser media=iso_a4_210x297mm\n"
                  "Default Laser/draft print-quality=3 job-name=\"a b\"\n"
                  "Dest Photo/glossy media=na_index-4x6_4x6in print-color-mode=color\n"
                  "garbage line\n"
                  "Dest\n");
    options.parse("Dest laser sides=two-sided-long-edge\n");  // the user's file, read second, wins
    EXPECT_EQ(options.defaultDestination, "Laser/draft");
    ASSERT_EQ(options.destinations.size(), 3);
    const LpDestination* laser = options.find("LASER");
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(optionValue(laser->options, "sides"), "two-sided-long-edge");
    EXPECT_EQ(optionValue(laser->options, "media"), "") << "replaced whole";
    const LpDestination* draft = options.find("Laser/draft");
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(optionValue(draft->options, "job-name"), "a b");
    EXPECT_EQ(optionValue(options.find("Photo/glossy")->options, "PRINT-COLOR-MODE"), "color");
    EXPECT_EQ(options.find("Photo"), nullptr);
}

// libcups splits an lpoptions line at any white space: tabs as well as spaces, and runs of either.
TEST(LpOptions, ReadsLinesSplitByTabs)
{
    LpOptions options;
    options.parse("Dest\tLaser\tmedia=iso_a5_148x210mm  copies=2\n"
                  "Default \t Photo/glossy\t\n");
    ASSERT_NE(options.find("Laser"), nullptr) << "not a printer named after its first option";
    EXPECT_EQ(optionValue(options.find("Laser")->options, "media"), "iso_a5_148x210mm");
    EXPECT_EQ(optionValue(options.find("Laser")->options, "copies"), "2");
    EXPECT_EQ(options.defaultDestination, "Photo/glossy");
    EXPECT_EQ(options.destinations.size(), 2);
}

// As libcups reads them: the keywords in any case, names without regard to ASCII case only.
TEST(LpOptions, ComparesKeywordsAndNamesAsLibcupsDoes)
{
    LpOptions options;
    options.parse("dest Laser copies=2\n"
                  "DEFAULT Photo\n"
                  "Dest Büro/a copies=3\n"
                  "Dest BÜRO/a copies=4\n");
    ASSERT_NE(options.find("LASER"), nullptr) << "a lower-case keyword is read";
    EXPECT_EQ(optionValue(options.find("LASER")->options, "COPIES"), "2");
    EXPECT_EQ(options.defaultDestination, "Photo");
    ASSERT_NE(options.find("büro/A"), nullptr);
    EXPECT_EQ(optionValue(options.find("büro/A")->options, "copies"), "3") << "Ü is not ü to cupsd";
    EXPECT_EQ(options.destinations.size(), 4);
}

}  // namespace
}  // namespace Vandeck
