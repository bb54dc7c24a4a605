// The lab's hostile printer (scripts/printlab.d/hostile), as an IPP Everywhere queue and as a PPD queue:
// 1,000 media up to 10 m, 100 sources with keywords twice, and on the PPD queue texts with control
// characters, right-to-left script, direction overrides and marks, and zero-width spaces (cupsd names an IPP
// Everywhere queue's sources and sizes itself). The component lists it within its tables, shows clean
// names, keeps absurd sizes out of the device mode, and prints on it. (cupsd itself drops sizes of 0 and
// resolutions of 0 dpi: the capability fuzzer feeds those to the reader.)
#include "printlab.h"
#include "simfixtures.h"

#include "component/printerdefinition.h"
#include "core/sysutils.h"

#include <QComboBox>
#include <QDateTime>
#include <QSet>

namespace Vandeck {
namespace {

struct HostileQueue {
    const char* queue;
    const char* printer;  // the simulated printer that receives its jobs, or the PPD queue's output file
    bool ppd;
};

void PrintTo(const HostileQueue& q, std::ostream* os)
{
    *os << q.queue;
}

class CupsHostile : public CupsTest, public ::testing::WithParamInterface<HostileQueue> {};

// A name as a list shows it: no control characters, and no invisible ones (direction overrides and marks,
// zero-width spaces) that turn the rest of the line around or make two names look alike.
::testing::AssertionResult clean(const QString& name)
{
    if (name.trimmed().isEmpty())
        return ::testing::AssertionFailure() << "an empty name";
    for (const uint c : name.toUcs4())
        if (QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format ||
            c == QChar::ReplacementCharacter)
            return ::testing::AssertionFailure()
                   << "U+" << QString::number(c, 16).toStdString() << " in " << name.toStdString();
    return ::testing::AssertionSuccess();
}

TEST_P(CupsHostile, IsListedInBoundedTablesWithCleanNamesAndSaneSizesAndPrints)
{
    const HostileQueue q = GetParam();
    ASSERT_TRUE(Printer()->printers().contains(q.queue));
    FormWithBoxes f;
    TPrinterDefinition d(&f.form);
    d.SetComboPaperSize(f.papers);
    d.SetComboPaperSource(f.bins);
    d.SetComboPrintQuality(f.qualities);
    d.Loaded();
    d.SelectPrinter(q.queue);
    ASSERT_EQ(d.CurrentPrinter(), q.queue);
    EXPECT_EQ(d.unavailableReason(), "");

    // What the reader hands on: every entry named cleanly within a bound, every size one a device mode holds.
    const DriverCapabilities caps = cups().capabilities(q.queue, QString(), nullptr);
    EXPECT_GE(caps.paperNames.size(), 900) << "the printer's papers are read, not cut off";
    EXPECT_GE(caps.binNames.size(), 20);
    for (const QString& name : caps.binNames + caps.paperNames) {
        EXPECT_TRUE(clean(name));
        EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
    }
    EXPECT_EQ(QSet<QString>(caps.binNames.begin(), caps.binNames.end()).size(), caps.binNames.size())
        << "each source can be chosen by its name: " << caps.binNames.join(", ").left(600).toStdString();
    for (const QPoint& size : caps.paperSizes) {
        EXPECT_GT(size.x(), 0);
        EXPECT_GT(size.y(), 0);
        EXPECT_LE(size.x(), INT16_MAX) << "tenths of a millimetre, as a device mode holds them";
        EXPECT_LE(size.y(), INT16_MAX);
    }
    for (const QPoint& r : caps.resolutions)
        EXPECT_GT(r.x(), 0) << "no resolution of 0 dpi";

    // The component's tables stay within their sizes; its boxes offer every paper and source that was read.
    EXPECT_LE(d.capabilities().papers().count(), 101);
    EXPECT_LE(d.capabilities().bins().count(), 26);
    EXPECT_EQ(f.papers->count(), caps.paperNames.size());
    EXPECT_EQ(f.bins->count(), caps.binNames.size());
    for (const QComboBox* box : {f.papers, f.bins, f.qualities})
        for (const QString& item : FormWithBoxes::items(box))
            EXPECT_TRUE(clean(item)) << box->objectName().toStdString();
    for (const QString& item : FormWithBoxes::items(f.qualities))
        EXPECT_FALSE(item.startsWith("0 x")) << "no quality of 0 dpi";

    // The printer's default (10 m square) is no paper a device mode can hold (cupsd names no default for the
    // IPP Everywhere queue): a fresh component starts on a listed paper or on none.
    TPrinterSettings* s = d.PrinterSettings();
    EXPECT_TRUE(s->PaperSize().isEmpty() || FormWithBoxes::items(f.papers).contains(s->PaperSize()))
        << s->PaperSize().toStdString();

    // A job with the third source and a paper further down the list arrives whole.
    const QString bin = f.bins->itemText(2), paper = f.papers->itemText(f.papers->count() / 2);
    s->SetBinSource(bin);
    s->SetPaperSize(paper);
    ASSERT_EQ(s->BinSource().toStdString(), bin.toStdString());
    ASSERT_EQ(s->PaperSize().toStdString(), paper.toStdString());
    EXPECT_GT(s->PaperWidth(), 0);
    EXPECT_GT(s->PaperLength(), 0);
    const QStringList before = q.ppd ? QStringList() : PrintLab::jobIds(q.printer);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Front");
    Printer()->newPage();
    Printer()->canvas().textOut(100, 100, "Back");
    Printer()->endDoc();
    if (q.ppd) {
        const QByteArray ps = PrintLab::ppdQueueOutput(q.printer, start);
        EXPECT_TRUE(ps.contains("%%Pages: 2")) << ps.left(2000).toStdString();
        EXPECT_TRUE(ps.contains("*InputSlot Tray")) << ps.left(4000).toStdString();
    } else {
        const CapturedJob job = PrintLab::waitForJob(q.printer, before);
        EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("media-source="))
            << job.ipp.value("IPP_MEDIA_COL").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsHostile,
                         ::testing::Values(HostileQueue{"Vandeck_Hostile", "vandeck-hostile", false},
                                           HostileQueue{"Vandeck_HostilePpd", "hostile", true}),
                         [](const auto& info) { return QString::fromLatin1(info.param.queue).toStdString(); });

}  // namespace
}  // namespace Vandeck
