// The printer zoo: real PPD queues that nobody tuned the component to (scripts/printlab.d/zoo.list). For
// every queue, the component lists every source, size and resolution that CUPS reports, a fresh component
// prints with the queue's defaults, and a job with other settings carries exactly those.
#include "printlab.h"
#include "simfixtures.h"

#include "component/printerdefinition.h"

#include <QFile>
#include <QStringList>

#include <cups/cups.h>
#include <QRegularExpression>

namespace Vandeck {
namespace {

// One option of a PPD: its choices (keyword to text) and its default.
struct PpdOption {
    QMap<QString, QString> texts;
    QString defaultChoice;
};

QMap<QString, PpdOption> readPpd(const QString& path)
{
    QMap<QString, PpdOption> options;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return options;
    static const QRegularExpression choice(QStringLiteral("^\\*(\\w+)\\s+([^/:\\s]+)(?:/([^:]*))?:"));
    static const QRegularExpression fallback(QStringLiteral("^\\*Default(\\w+):\\s*(\\S+)"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw);
        if (const auto m = fallback.match(line); m.hasMatch())
            options[m.captured(1)].defaultChoice = m.captured(2);
        else if (const auto c = choice.match(line); c.hasMatch())
            options[c.captured(1)].texts.insert(c.captured(2), c.captured(3).isEmpty() ? c.captured(2) : c.captured(3));
    }
    return options;
}

// What the queue's IPP attribute lists: the values of a *-supported attribute, as CUPS reports them.
QStringList supported(const QString& queue, const char* attribute)
{
    QStringList values;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return values;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, attribute))
            for (int i = 0; i < ippGetCount(a); ++i)
                values << QString::fromUtf8(ippGetString(a, i, nullptr));
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return values;
}

// Whether the PostScript a queue wrote sets the option to the choice.
bool sets(const QByteArray& ps, const QString& option, const QString& choice)
{
    return ps.contains(QStringLiteral("*%1 %2").arg(option, choice).toUtf8());
}

QByteArray printOnePage(const QString& output)
{
    QFile::remove(PrintLab::folder() + "/output/" + output + ".ps");  // so the last job's output is not taken
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, QStringLiteral("Zoo"));
    Printer()->endDoc();
    return PrintLab::ppdQueueOutput(output, start);
}

using CupsZoo = CupsTest;

TEST_F(CupsZoo, EveryQueueListsWhatCupsReportsKeepsItsDefaultsAndPrintsWhatIsChosen)
{
    QFile list(PrintLab::folder() + "/zoo/queues");
    if (!list.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this lab has no zoo (scripts/test starts one with PRINTLAB_ZOO=1)";
    int queues = 0;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QString queue = QString::fromUtf8(line.split(' ').value(0));
        if (queue.isEmpty())
            continue;
        ++queues;
        const QString number = queue.mid(4);
        SCOPED_TRACE(line.toStdString());
        const QMap<QString, PpdOption> ppd = readPpd(PrintLab::folder() + "/zoo/" + number + ".ppd");

        FormWithBoxes f;
        TPrinterDefinition d(nullptr, &f.form);
        d.SetComboPaperSize(f.papers);
        d.SetComboPaperSource(f.bins);
        d.SetComboPrintQuality(f.qualities);
        d.SelectPrinter(queue);
        d.Loaded();
        ASSERT_EQ(d.CurrentPrinter(), queue);

        // The tables hold everything CUPS reports, up to their capacities.
        // A size listed in both orientations (A5 and A5L) is one medium to CUPS, and one paper here.
        QStringList media = supported(queue, "media");
        const bool custom = !media.filter(QStringLiteral("custom_max_")).isEmpty();
        media.removeIf([](const QString& m) { return m.startsWith(QStringLiteral("custom_m")); });
        EXPECT_EQ(f.papers->count(), std::min<int>(int(media.size()) + (custom ? 1 : 0), 101))
            << FormWithBoxes::items(f.papers).join(", ").toStdString() << " / " << media.join(" ").toStdString();
        EXPECT_GE(media.size() + 1, PrintLab::lpoptionsChoices(queue, "PageSize").size() / 2) << "most PPD sizes are media";
        EXPECT_EQ(f.bins->count(), std::min<int>(PrintLab::lpoptionsChoices(queue, "InputSlot").size(), 26));
        EXPECT_GE(f.qualities->count(), 4 + std::min<int>(PrintLab::lpoptionsChoices(queue, "Resolution").size(), 26));
        // The sources carry the PPD's own texts.
        for (int i = 0; i < f.bins->count(); ++i)
            EXPECT_TRUE(ppd["InputSlot"].texts.values().contains(f.bins->itemText(i))) << f.bins->itemText(i).toStdString();

        // A fresh component prints with the queue's defaults.
        const QString output = "zoo-" + number;
        QByteArray ps = printOnePage(output);
        const QString defaultSize = ppd["PageSize"].defaultChoice;
        EXPECT_TRUE(sets(ps, "PageSize", defaultSize) || sets(ps, "PageRegion", defaultSize)) << defaultSize.toStdString();
        if (!ppd["InputSlot"].defaultChoice.isEmpty() && f.bins->count() > 0) {
            EXPECT_TRUE(sets(ps, "InputSlot", ppd["InputSlot"].defaultChoice)) << ppd["InputSlot"].defaultChoice.toStdString();
        }

        // Another paper, source, copies and duplex reach the printer.
        TPrinterSettings* s = d.PrinterSettings();
        const QString paper = defaultSize == "A4" ? "Letter" : "A4";
        const QString paperName = paper == "A4" ? "A4" : "US Letter";
        const bool hasPaper = f.papers->findText(paperName) >= 0;
        if (hasPaper)
            s->SetPaperSize(paperName);
        QString slot;
        for (auto it = ppd["InputSlot"].texts.cbegin(); it != ppd["InputSlot"].texts.cend() && slot.isEmpty(); ++it)
            if (it.key() != ppd["InputSlot"].defaultChoice && f.bins->findText(it.value()) >= 0) {
                s->SetBinSource(it.value());
                slot = it.key();
            }
        s->SetCopies(2);
        // Two-sided printing where the queue offers it (a PPD's duplexer may be an option not installed).
        const bool duplex = supported(queue, "sides").contains("two-sided-long-edge");
        if (duplex)
            s->SetDuplex(LongEdge);
        ps = printOnePage(output);
        if (hasPaper) {
            EXPECT_TRUE(sets(ps, "PageSize", paper) || sets(ps, "PageRegion", paper)) << paper.toStdString();
        }
        if (!slot.isEmpty()) {
            EXPECT_TRUE(sets(ps, "InputSlot", slot)) << slot.toStdString();
        }
        if (duplex) {
            EXPECT_TRUE(sets(ps, "Duplex", "DuplexNoTumble"));
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(/NumCopies|/#copies|Copies)[ =]*2\\b"))
                        .match(QString::fromLatin1(ps))
                        .hasMatch());
    }
    EXPECT_GE(queues, 40);
}

}  // namespace
}  // namespace Vandeck
