/*
 * Exercises an editor for INI text that keeps the file's bytes as they are, apart from the lines
 * it has to change. The tests parse a byte string, read values by section and key, set a value or
 * remove a section, and compare the whole content with the expected bytes. Line ends, comments,
 * duplicates and damaged input are therefore checked together with the values. A write that would
 * alter the structure is expected to be refused with a reason and without touching the text.
 */
#include "core/initext_p.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

TEST(IniText, FindsSectionsAndKeysWithoutRegardToAsciiCase)
{
    // Blanks around a value are dropped on reading, so " 2 " is read as "2". A key that is absent
    // gives nullopt, which is not the same as a key whose value is empty.
    const IniText ini("; comment\n[DemoPrinter1]\nCopies = 2 \nPaperSize=A4\n\n[Other]\nCopies=9\n");
    EXPECT_EQ(ini.value("demoprinter1", "COPIES"), QByteArray("2"));
    EXPECT_EQ(ini.value("DemoPrinter1", "PaperSize"), QByteArray("A4"));
    EXPECT_EQ(ini.value("Other", "Copies"), QByteArray("9"));
    EXPECT_EQ(ini.value("DemoPrinter1", "Duplex"), std::nullopt);
    EXPECT_EQ(ini.value("Missing", "Copies"), std::nullopt);
    EXPECT_EQ(IniText("[\xc3\x89t\xc3\xa9]\nk=v\n").value("\xc3\xa9t\xc3\xa9", "k"), std::nullopt)
        << "only ASCII letters fold";
}

TEST(IniText, UpdatesChangeOnlyTheLineConcerned)
{
    // A replaced line keeps its bytes up to and including the equals sign, so "KEY = old" becomes
    // "KEY =new". An added line takes the line end the file uses, and a last line without one is
    // ended first.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray section, key, value;
        QByteArray after;
    } cases[] = {
        {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
        {"replace in place, keeping the key's spelling", "a=1\n[s]\n; note\nKEY = old\nz=2\n", "S", "key", "new",
         "a=1\n[s]\n; note\nKEY =new\nz=2\n"},
        {"new key after the section's last line, before blank lines", "[A]\nx=1\n\n[B]\ny=2\n", "a", "k", "v",
         "[A]\nx=1\nk=v\n\n[B]\ny=2\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"no final newline", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        {"CRLF line ends", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"CRLF, the last line without one", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"mixed line ends stay", "[A]\r\nx=1\ny=2\r\n", "A", "x", "3", "[A]\r\nx=3\ny=2\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF[A]\nx=1\n", "a", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        {"duplicates: the first wins", "[A]\nx=1\nx=2\n[A]\nx=3\n", "A", "X", "9", "[A]\nx=9\nx=2\n[A]\nx=3\n"},
        {"binary bytes elsewhere", QByteArray("\x01\xff\0junk\n[A]\nx=1\n", 15), "A", "x", "2",
         QByteArray("\x01\xff\0junk\n[A]\nx=2\n", 15)},
        {"a section name with a leading blank", "[Demo]\nk=1\n", " Demo", "k", "2", "[Demo]\nk=1\n[ Demo]\nk=2\n"},
    };
    for (const auto& c : cases) {
        IniText ini(c.before);
        ini.setValue(c.section, c.key, c.value);
        EXPECT_EQ(ini.content(), c.after) << c.name;
        // Reading back must find the line just written. With duplicates this means that reading
        // and writing settle on the same entry, the first one: x becomes 9 there, and the later 2
        // and 3 stay.
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.name;
    }
}

TEST(IniText, RemovingASectionLeavesEveryOtherLine)
{
    // A section runs from its header to the next header or the end of the text, so the notes and
    // blank lines in between go with it, while a comment above the first header stays. The result
    // says whether any section matched.
    const struct {
        const char* name;
        QByteArray before;
        bool removed;
        QByteArray after;
    } cases[] = {
        {"the middle one, with its comments and blank lines",
         "; top\n[A]\nx=1\n\n[Gone]\n; its note\ny=2\n\n[B]\nz=3\n", true, "; top\n[A]\nx=1\n\n[B]\nz=3\n"},
        {"the last one, without a final newline", "[A]\r\nx=1\r\n[gone]\r\ny=2", true, "[A]\r\nx=1\r\n"},
        {"every one of that name", "[Gone]\na=1\n[A]\nx=1\n[GONE]\nb=2\n", true, "[A]\nx=1\n"},
        {"none of that name", "[A]\nx=1", false, "[A]\nx=1"},
        {"the only one, after a byte-order mark", "\xEF\xBB\xBF[Gone]\nx=1\n", true, ""},
    };
    for (const auto& c : cases) {
        IniText ini(c.before);
        EXPECT_EQ(ini.removeSection("Gone"), c.removed) << c.name;
        EXPECT_EQ(ini.content(), c.after) << c.name;
        EXPECT_EQ(ini.value("Gone", "y"), std::nullopt) << c.name;
    }
}

TEST(IniText, ReadsDamagedFilesWithoutFault)
{
    // A single line of 1,048,576 bytes, used once as a line without an equals sign and once as a
    // header that is never closed.
    const QByteArray longLine(1 << 20, 'x');
    const QByteArray cases[] = {
        QByteArray("\0\0\0\xff\xfe[A\n=\n==\n[\n]\n", 17),
        "[A]\n" + longLine + "\nk=v\n",
        "[A" + longLine,
        "k=v\n[A]k=w\nk=u",
        "\r\r\n\r[A]\r\nk=\r\n",
    };
    for (const QByteArray& damaged : cases) {
        IniText ini(damaged);
        EXPECT_EQ(ini.content(), damaged) << "parsing alone changes nothing";
        ini.setValue("New", "k", "v");
        // Compared as a prefix, because the new section, and a line end where the last line lacks
        // one, may follow the old bytes.
        EXPECT_TRUE(ini.content().startsWith(damaged)) << "a later write keeps the rest";
        EXPECT_EQ(ini.value("New", "k"), QByteArray("v"));
    }
    EXPECT_EQ(IniText("[A]\r\nk=\r\n").value("A", "k"), QByteArray("")) << "a key with an empty value is present";
    // Text behind the closing bracket is not read as a key: "k=w" on the header line is passed
    // over, and the next line supplies "u".
    EXPECT_EQ(IniText("[A]k=w\nk=u").value("A", "k"), QByteArray("u"));
}

TEST(IniText, RefusesTextsThatWouldChangeTheStructure)
{
    // A line break in a value would start a new line, where "[Evil]" would be read as a header. An
    // equals sign in a key would move the point where the line is split, and a key that begins
    // with a bracket would look like a section. A value may contain both characters, since the
    // first equals sign has already ended the key.
    const struct {
        QByteArray section, key, value;
        bool refused;
    } cases[] = {
        {"Demo", "Copies", "2", false},
        {" Demo", "Copies", "", false},
        {"Demo", "PaperSize", "A4 = 210 x 297 [mm]", false},
        {"Demo]x", "Copies", "2", true},
        {"De\nmo", "Copies", "2", true},
        {"Demo", "Cop=ies", "2", true},
        {"Demo", "Copies", "2\r\n[Evil]", true},
        {"Demo", "Copies", QByteArray("2\0", 2), true},
        {"Demo", "", "2", true},
        {"Demo", " Copies", "2", true},
        {"Demo", "[Copies", "2", true},
    };
    // The file already holds Copies=1 under Demo, so a refused write that had got as far as
    // replacing the value would show in the content.
    const QByteArray file = "[Demo]\r\nCopies=1\r\n";
    for (const auto& c : cases) {
        IniText text(file);
        const bool written = text.setValue(c.section, c.key, c.value);
        EXPECT_EQ(!written, c.refused) << c.section.toStdString() << "/" << c.key.toStdString() << "/"
                                       << c.value.toStdString();
        EXPECT_EQ(text.lastError().isEmpty(), written) << "a refusal says why, a write does not";
        if (!written) {
            EXPECT_EQ(text.content(), file) << "a refused write changes nothing";
        }
    }
}

}  // namespace
}  // namespace Vandeck
