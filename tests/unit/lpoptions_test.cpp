#include "backends/cups/lpoptions_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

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
    // The user's file, read second, adds to the system's and wins over it (as `lpoptions -p` shows); so do two
    // lines of one destination.
    options.parse("Dest laser sides=two-sided-long-edge copies=2\n"
                  "Dest Laser copies=3\n");
    EXPECT_EQ(options.defaultDestination, "Laser/draft");
    ASSERT_EQ(options.destinations.size(), 3);
    const LpDestination* laser = options.find("LASER");
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(optionValue(laser->options, "sides"), "two-sided-long-edge");
    EXPECT_EQ(optionValue(laser->options, "media"), "iso_a4_210x297mm");
    EXPECT_EQ(optionValue(laser->options, "copies"), "3");
    EXPECT_EQ(laser->options.size(), 3);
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

// As libcups reads a configuration line: a '#' that no backslash escapes begins a comment, wherever it stands.
TEST(LpOptions, ReadsCommentsAsLibcupsDoes)
{
    LpOptions options;
    options.parse("# Dest Commented copies=9\n"
                  "Dest Laser/Let#ters copies=2\n"
                  "Dest Photo copies=3 # the photo paper\n"
                  "Dest Roll job-name=a\\#b\n");
    EXPECT_EQ(options.find("Commented"), nullptr);
    ASSERT_NE(options.find("Laser/Let"), nullptr) << "the name is cut where libcups cuts it";
    EXPECT_EQ(options.find("Laser/Let")->options, CupsOptions());
    EXPECT_EQ(options.find("Photo")->options, CupsOptions({{"copies", "3"}}));
    EXPECT_EQ(optionValue(options.find("Roll")->options, "job-name"), "a#b");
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

// What is written reads back as written, through libcups's own option parser.
TEST(LpOptions, WrittenOptionsReadBackAsTheyWere)
{
    const CupsOptions options{{"media-col", "{media-size={x-dimension=14800 y-dimension=21000} media-source=tray-2}"},
                              {"copies", "2"},
                              {"job-name", "it's a \\ \"test\""},
                              {"Resolution", "600x300dpi"},
                              {"number-up", "2"}};
    const QByteArray line = lpOptionsLine("Dest", "Laser/Letters", options);
    LpOptions read;
    read.parse(line + '\n');
    ASSERT_NE(read.find("Laser/Letters"), nullptr) << line.constData();
    CupsOptions readBack = read.find("Laser/Letters")->options;
    CupsOptions written = options;
    std::sort(readBack.begin(), readBack.end());  // libcups keeps options sorted by name
    std::sort(written.begin(), written.end());
    EXPECT_EQ(readBack, written) << line.constData();
    const CupsOptions col = collectionMembers(optionValue(options, "media-col"));
    EXPECT_EQ(optionValue(col, "media-source"), "tray-2");
    EXPECT_EQ(optionValue(collectionMembers(optionValue(col, "media-size")), "y-dimension"), "21000");

    for (const auto& [name, unwritable] :
         {std::pair{QString("Laser/Two words"), CupsOptions()}, std::pair{QString("Laser/Let#ters"), CupsOptions()},
          std::pair{QString("Laser/x"), CupsOptions{{"job-name", "#1"}}},
          std::pair{QString("Laser/x"), CupsOptions{{"a\nb", "1"}}},
          std::pair{QString("Laser/x"), CupsOptions{{"k", "line\nbreak"}}},
          std::pair{QString("Laser/x"), CupsOptions{{"k=v", "1"}}}})
        EXPECT_EQ(lpOptionsLine("Dest", name, unwritable), QByteArray()) << name.toStdString();
}

// A file that is no file (a pipe, which would block the reader) or far larger than any is passed over, as if
// it were not there.
TEST(LpOptions, APipeOrAHugeFileIsNotRead)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.cups"));
    const QString file = home.path() + "/.cups/lpoptions";
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_TRUE(LpOptions::read().destinations.isEmpty());
    QFile::remove(file);
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("Dest Laser copies=2\n" + QByteArray(2 << 20, '#'));
    huge.close();
    EXPECT_TRUE(LpOptions::read().destinations.isEmpty());
    qputenv("HOME", savedHome);
}

// The user's file keeps every other line byte for byte: another instance, a comment, a CR line end, the
// default line (which stays the default), a missing last line end.
TEST(LpOptions, SavingADestinationReplacesOnlyItsLine)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString file = home.path() + "/.cups/lpoptions";
    const struct {
        const char* name;
        QByteArray before;
        const char* destination;
        QByteArray after;
    } cases[] = {
        {"no file yet", QByteArray(), "Laser/New", "Dest Laser/New copies=2\n"},
        {"added after the others", "# mine\nDest Photo/glossy media=na_index-4x6_4x6in\r\nDefault Laser", "Laser/New",
         "# mine\nDest Photo/glossy media=na_index-4x6_4x6in\r\nDefault Laser\nDest Laser/New copies=2\n"},
        {"replaced where it stands", "Dest Laser/new copies=9 sides=one-sided\r\nDest Photo\n", "Laser/New",
         "Dest Laser/New copies=2\r\nDest Photo\n"},
        {"the default stays the default, a later repeat goes", "Default Laser/New copies=9\nDest Laser/NEW x=1\nDest Z",
         "Laser/New", "Default Laser/New copies=2\nDest Z"},
    };
    for (const auto& c : cases) {
        QFile::remove(file);
        if (!c.before.isNull()) {
            ASSERT_TRUE(QDir().mkpath(home.path() + "/.cups"));
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.before);
        }
        QString why;
        ASSERT_TRUE(LpOptions::saveUserDestination(c.destination, {{"copies", "2"}}, &why)) << why.toStdString();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.after) << c.name;
    }
    QString why;
    EXPECT_FALSE(LpOptions::saveUserDestination("Laser/Two words", {}, &why));
    EXPECT_FALSE(why.isEmpty());
    qputenv("HOME", savedHome);
}

}  // namespace
}  // namespace Vandeck
