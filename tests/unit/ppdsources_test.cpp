// The sources of a PPD: choices in order, texts decoded from the PPD's declared encoding (or left out where
// its bytes cannot be decoded), and the default.
#include "platform/cups/ppdsources.h"

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

// The two lists run in parallel: texts[i] belongs to choices[i], so a row needs as many texts as
// choices.
struct Case {
    const char* what;
    QByteArray ppd;
    QStringList choices, texts;
    QString defaultChoice;
};

TEST(PpdSources, ReadsChoicesTextsAndDefaultInTheFilesEncoding)
{
    // A choice without a text of its own gets its name, as Auto does, whereas undecodable bytes
    // give an empty text that keeps its place before LCT. The *?InputSlot and *InputSlotX lines
    // must add no choice. Under WindowsANSI the bytes E7 E3 become ç and ã. In these literals a \x
    // escape swallows every hex digit after it, so the character following \xe9 must not be one.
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
        {"no sources", "*PPD-Adobe: \"4.3\"\n*DefaultPageSize: A4\n", {}, {}, ""},
    };
    for (const Case& c : cases) {
        // The checks below do not stop the loop, so the trace tells which row failed.
        SCOPED_TRACE(c.what);
        const PpdSources sources = PpdSources::parse(c.ppd);
        EXPECT_EQ(sources.choices, c.choices);
        EXPECT_EQ(sources.texts, c.texts);
        EXPECT_EQ(sources.defaultChoice, c.defaultChoice);
    }
}

}  // namespace
}  // namespace Vandeck
