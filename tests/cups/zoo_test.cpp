// The printer zoo: real PPD queues that nobody tuned the component to (scripts/printlab.d/zoo.list), one test
// per queue. The component lists every source, size and resolution that CUPS reports, a fresh component
// prints with the queue's defaults, and a job with other settings carries exactly those.
//
// What a job carried is read from what the queue wrote: a PostScript driver marks each feature
// ("%%BeginFeature: *InputSlot Tray2") or writes the choice's code, a PDF or PCL driver writes its job
// language ("@PJL SET DUPLEX=ON"). Where the output shows no trace of an option at all (settings encoded in
// PCL XL), the PPD options that cupsd handed the driver are read from its log instead.
#include "printlab.h"
#include "simfixtures.h"

#include "component/printerdefinition.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>

#include <cups/cups.h>

namespace Vandeck {
namespace {

// One option of a PPD: its choices' texts and codes, in the PPD's order, and its default.
struct PpdOption {
    QStringList choices;
    QMap<QString, QString> texts;
    QMap<QString, QByteArray> codes;
    QString defaultChoice;

    bool has(const QString& choice) const { return choices.contains(choice); }
};

// Runs of white space as one space, and hexadecimal substrings of job-language codes ("<0A>") as their bytes:
// a choice's code and a driver's output compare alike.
QByteArray normalized(QByteArray text)
{
    static const QRegularExpression hex(QStringLiteral("<((?:[0-9A-Fa-f]{2})+)>"));
    QString latin = QString::fromLatin1(text);
    for (auto m = hex.match(latin); m.hasMatch(); m = hex.match(latin, m.capturedStart()))
        latin.replace(m.capturedStart(), m.capturedLength(),
                      QString::fromLatin1(QByteArray::fromHex(m.captured(1).toLatin1())));
    return latin.toLatin1().simplified();
}

QMap<QString, PpdOption> readPpd(const QString& path)
{
    QMap<QString, PpdOption> options;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return options;
    static const QRegularExpression choice(QStringLiteral("^\\*(\\w+)\\s+([^/:\\s]+)(?:/([^:]*))?:\\s*(.*)$"));
    static const QRegularExpression fallback(QStringLiteral("^\\*Default(\\w+):\\s*(\\S+)"));
    QByteArray encoding = "UTF-8";
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]).trimmed();
        if (line.startsWith(QLatin1String("*LanguageEncoding:")))
            encoding = line.section(u' ', 1).trimmed() == "ISOLatin1" ? "ISO-8859-1" : "UTF-8";
        if (const auto m = fallback.match(line); m.hasMatch()) {
            options[m.captured(1)].defaultChoice = m.captured(2);
        } else if (const auto c = choice.match(line); c.hasMatch()) {
            PpdOption& option = options[c.captured(1)];
            const QString text = c.captured(3).isEmpty() ? c.captured(2) : c.captured(3);
            option.choices << c.captured(2);
            option.texts.insert(c.captured(2), QStringDecoder(encoding.constData())(normalized(text.toLatin1())));
            // A quoted code may go on over lines, up to its closing quote.
            QByteArray code = c.captured(4).toLatin1();
            if (code.startsWith('"')) {
                code.remove(0, 1);
                while (!code.contains('"') && i + 1 < lines.size())
                    code += '\n' + lines[++i];
                code.truncate(code.indexOf('"'));
            }
            option.codes.insert(c.captured(2), normalized(code));
        }
    }
    return options;
}

// The PPD's option that sets the resolution ("Resolution", or a maker's own: "LXResolution"), and its
// choices that name one ("1200x600dpi") with the names the quality box gives them ("1200 x 600 dpi").
QString resolutionOption(const QMap<QString, PpdOption>& ppd, QMap<QString, QString>* names = nullptr)
{
    static const QRegularExpression dpi(QStringLiteral("^(\\d+)(?:x(\\d+))?dpi$"));
    QStringList options = ppd.keys().filter(QRegularExpression(QStringLiteral("Resolution$")));
    if (options.removeOne("Resolution"))
        options.prepend("Resolution");
    for (const QString& option : options)
        for (const QString& choice : ppd[option].choices)
            if (const auto m = dpi.match(choice); m.hasMatch()) {
                if (!names)
                    return option;
                names->insert(choice, QStringLiteral("%1 x %2 dpi")
                                          .arg(m.captured(1), m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)));
            }
    return names && !names->isEmpty() ? resolutionOption(ppd) : QString();
}

// What the queue did with one job: its output and the PPD options and copies cupsd handed its driver.
struct FinishedJob {
    QByteArray output;
    QByteArray normalizedOutput;
    QMap<QString, QString> options;
    QString copies;
};

// The newest job of a queue, once the queue has no job left to do.
int newestJobWhenIdle(const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        if (count == 0) {
            count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_COMPLETED);
            int newest = 0;
            for (int i = 0; i < count; ++i)
                newest = std::max(newest, jobs[i].id);
            cupsFreeJobs(count, jobs);
            return newest;
        }
        QThread::msleep(50);
    }
    ADD_FAILURE() << queue.toStdString() << " did not finish its job";
    return 0;
}

FinishedJob printTwoPages(const QString& queue, const QString& output)
{
    const QString path = PrintLab::folder() + "/output/" + output + ".ps";
    QFile::remove(path);  // so the last job's output is not taken
    QFile log(PrintLab::folder() + "/log/error_log");
    const qint64 logStart = QFileInfo(log).size();
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, QStringLiteral("Zoo"));
    Printer()->newPage();  // a driver prints a job of one page on one side, whatever was asked
    Printer()->canvas().textOut(100, 100, QStringLiteral("Zoo, page 2"));
    Printer()->endDoc();
    const int id = newestJobWhenIdle(queue);

    FinishedJob job;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        job.output = file.readAll();
    EXPECT_FALSE(job.output.isEmpty()) << queue.toStdString() << " wrote nothing";
    job.normalizedOutput = normalized(job.output);
    // cupsd logs the arguments of a job's filters at the debug level (which the zoo's lab uses).
    if (log.open(QIODevice::ReadOnly) && log.seek(logStart)) {
        const QByteArray tag = "[Job " + QByteArray::number(id) + "] argv[";
        for (const QByteArray& line : log.readAll().split('\n')) {
            const qsizetype at = line.indexOf(tag);
            if (at < 0)
                continue;
            const QByteArray argument = line.mid(at + tag.size());
            const QByteArray value = argument.mid(argument.indexOf("=\"") + 2).chopped(1);
            if (argument.startsWith("4]"))
                job.copies = QString::fromUtf8(value);
            if (argument.startsWith("5]")) {
                cups_option_t* parsed = nullptr;
                const int n = cupsParseOptions(value.constData(), 0, &parsed);
                for (int i = 0; i < n; ++i)
                    job.options.insert(QString::fromUtf8(parsed[i].name), QString::fromUtf8(parsed[i].value));
                cupsFreeOptions(n, parsed);
            }
        }
    }
    return job;
}

// The choice of an option that a job's output shows: its feature mark, else the choice whose code it holds
// (the longest such code: "TRAY=10" over "TRAY=1"); empty when the output shows none.
QString shownChoice(const FinishedJob& job, const QString& option, const PpdOption& ppd)
{
    const QByteArray mark = "%%BeginFeature: *" + option.toLatin1() + ' ';
    if (const qsizetype at = job.output.indexOf(mark); at >= 0) {
        const qsizetype start = at + mark.size();
        return QString::fromLatin1(job.output.mid(start, job.output.indexOf('\n', start) - start)).trimmed();
    }
    QString shown;
    for (const QString& choice : ppd.choices) {
        const QByteArray& code = ppd.codes[choice];
        if (code.size() > 2 && job.normalizedOutput.contains(code) && code.size() > ppd.codes.value(shown).size())
            shown = choice;
    }
    return shown;
}

// Whether a job carried the choice: in its output, or where the output shows nothing of the option, in the
// options its driver was given (when `orAbsent`, giving none is the queue's default too).
::testing::AssertionResult carried(const FinishedJob& job, const QString& option, const PpdOption& ppd,
                                   const QString& choice, bool orAbsent = false)
{
    const QString shown = shownChoice(job, option, ppd);
    if (shown == choice)
        return ::testing::AssertionSuccess();
    if (!shown.isEmpty())
        return ::testing::AssertionFailure() << option.toStdString() << ": the output has " << shown.toStdString()
                                             << ", not " << choice.toStdString();
    const QString given = job.options.value(option);
    if (given == choice || (orAbsent && given.isEmpty()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << option.toStdString() << ": the driver was given \"" << given.toStdString()
                                         << "\", not " << choice.toStdString();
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

// The zoo's queues, Zoo_01 on, one for each line of the running lab's list (scripts/zoo may give it a longer
// one), else of the list that scripts/test runs.
int zooSize()
{
    const QString lab = qEnvironmentVariable("VANDECK_PRINTLAB");
    QFile list(!lab.isEmpty() && QFile::exists(lab + "/zoo/list") ? lab + "/zoo/list" : QStringLiteral(ZOO_LIST));
    return list.open(QIODevice::ReadOnly) ? int(list.readAll().trimmed().split('\n').size()) : 0;
}

// Whether the lab holds the zoo; where the test run asks for it (scripts/test does), it must.
bool hasZoo()
{
    const bool has = QFile::exists(PrintLab::folder() + "/zoo/queues");
    if (!has && qEnvironmentVariableIsSet("VANDECK_ZOO_REQUIRED"))
        ADD_FAILURE() << "the lab has no printer zoo";
    return has;
}

QString queueName(int number)
{
    return QStringLiteral("Zoo_%1").arg(number, 2, 10, QLatin1Char('0'));
}

class CupsZoo : public CupsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CupsZoo, ListsWhatCupsReportsKeepsTheQueuesDefaultsAndPrintsWhatIsChosen)
{
    if (!hasZoo())
        GTEST_SKIP() << "this lab has no zoo (scripts/printlab add-zoo adds it)";
    const QString queue = queueName(GetParam());
    const QString number = queue.mid(4);
    QMap<QString, PpdOption> ppd = readPpd(PrintLab::folder() + "/zoo/" + number + ".ppd");
    ASSERT_FALSE(ppd.isEmpty());

    // Made in code, with nothing written: paper, source, duplex and quality are the queue's.
    FormWithBoxes f;
    TPrinterDefinition d(nullptr, &f.form);
    d.SetComboPaperSize(f.papers);
    d.SetComboPaperSource(f.bins);
    d.SetComboPrintQuality(f.qualities);
    d.SelectPrinter(queue);
    d.Loaded();
    ASSERT_EQ(d.CurrentPrinter(), queue);

    // The boxes offer everything CUPS reports, and the PPD's sizes that are a medium of the same size under
    // another choice (A5L beside A5), which CUPS folds into one.
    QStringList media = supported(queue, "media");
    const bool custom = !media.filter(QStringLiteral("custom_max_")).isEmpty();
    media.removeIf([](const QString& m) { return m.startsWith(QStringLiteral("custom_m")); });
    EXPECT_GE(f.papers->count(), int(media.size()) + (custom ? 1 : 0))
        << FormWithBoxes::items(f.papers).join(", ").toStdString() << " / " << media.join(" ").toStdString();
    EXPECT_LE(f.papers->count(), int(media.size() + ppd["PageSize"].choices.size()) + (custom ? 1 : 0));
    EXPECT_GE(media.size() + 1, PrintLab::lpoptionsChoices(queue, "PageSize").size() / 2) << "most PPD sizes are media";
    EXPECT_EQ(f.bins->count(), PrintLab::lpoptionsChoices(queue, "InputSlot").size());
    // Every resolution, under a maker's option too ("LXResolution"), each by its own name.
    QMap<QString, QString> resolutions;
    const QString resolution = resolutionOption(ppd, &resolutions);
    EXPECT_GE(f.qualities->count(), 4 + resolutions.size());
    for (const QString& name : resolutions)
        EXPECT_GE(f.qualities->findText(name), 4) << name.toStdString();
    // Each paper and source has a name of its own (a program or profile finds it by name).
    for (QComboBox* box : {f.papers, f.bins}) {
        QStringList names = FormWithBoxes::items(box);
        names.removeDuplicates();
        EXPECT_EQ(names.size(), box->count()) << FormWithBoxes::items(box).join(", ").toStdString();
    }

    // Each size is listed under the PPD's own name, where the PPD gives it more than its dimensions (a long
    // name cut to the table's slot); dimensions are spelt one way.
    static const QRegularExpression justDimensions(
        QStringLiteral("^\\s*\\d+([.,]\\d+)?\\s*(\"|″|in|inch|inches)?\\s*[x×]\\s*\\d+([.,]\\d+)?\\s*(\"|″|in|inch|"
                       "inches|mm|cm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList papers = FormWithBoxes::items(f.papers);
    for (const QString& choice : ppd["PageSize"].choices) {
        const QString text = ppd["PageSize"].texts[choice].simplified();
        if (text.contains(QChar::ReplacementCharacter) || justDimensions.match(text).hasMatch() ||
            !ppd["PaperDimension"].has(choice))
            continue;
        EXPECT_TRUE(std::any_of(papers.begin(), papers.end(),
                                [&](const QString& name) {
                                    return name == text || (text.startsWith(name) && name.toUtf8().size() >= 60) ||
                                           name.startsWith(text + " (");  // told apart from a size CUPS names alike
                                }))
            << choice.toStdString() << " " << text.toStdString() << " in " << papers.join(", ").toStdString();
    }
    static const QRegularExpression oddlySpelt(QStringLiteral("\\d\\s*(\"|in)\\s*$|\\d\\s+\"|\\dmm$"));
    for (const QString& name : papers)
        EXPECT_FALSE(justDimensions.match(name).hasMatch() && oddlySpelt.match(name).hasMatch()) << name.toStdString();

    // The sources carry the PPD's own texts, where they are readable (a long one cut to the table's slot).
    const PpdOption& sources = ppd["InputSlot"];
    const auto listedAs = [&](const QString& text) {
        for (int i = 0; i < f.bins->count(); ++i)
            if (f.bins->itemText(i) == text ||
                (text.startsWith(f.bins->itemText(i)) && f.bins->itemText(i).toUtf8().size() >= 20))
                return i;
        return -1;
    };
    for (int i = 0; i < f.bins->count() && i < sources.choices.size(); ++i) {
        const QString text = sources.texts[sources.choices[i]];
        if (!text.contains(QChar::ReplacementCharacter))
            EXPECT_EQ(listedAs(text), i) << f.bins->itemText(i).toStdString() << " / " << text.toStdString();
        else
            EXPECT_FALSE(f.bins->itemText(i).contains(QChar::ReplacementCharacter))
                << f.bins->itemText(i).toStdString();
    }

    // A fresh component prints with the queue's defaults.
    const QString output = "zoo-" + number;
    FinishedJob job = printTwoPages(queue, output);
    const QString defaultSize = ppd["PageSize"].defaultChoice;
    // (cupsd hands a driver PageSize, never PageRegion: a region counts where the output shows it.)
    if (ppd["PageSize"].has(defaultSize)) {
        EXPECT_TRUE(carried(job, "PageSize", ppd["PageSize"], defaultSize, true) ||
                    shownChoice(job, "PageRegion", ppd["PageRegion"]) == defaultSize);
    }
    for (const QString& option : {QStringLiteral("InputSlot"), QStringLiteral("Duplex"), resolution})
        if (!option.isEmpty() && ppd[option].has(ppd[option].defaultChoice)) {
            EXPECT_TRUE(carried(job, option, ppd[option], ppd[option].defaultChoice, true));
        }
    // A PPD whose default size is "Unknown" prints on the size its driver's page then has.
    const QString dimension = ppd["PaperDimension"].defaultChoice;
    if (!ppd["PageSize"].has(defaultSize) && ppd["PageSize"].has(dimension)) {
        EXPECT_TRUE(carried(job, "PageSize", ppd["PageSize"], dimension, true) ||
                    shownChoice(job, "PageRegion", ppd["PageRegion"]) == dimension);
        EXPECT_EQ(d.PrinterSettings()->PaperSize(), ppd["PageSize"].texts[dimension].simplified());
    }
    // A queue that names no default source leaves the choice to the printer: the job asks for none.
    if (!sources.choices.isEmpty() && !sources.has(sources.defaultChoice)) {
        EXPECT_EQ(job.options.value("InputSlot"), "") << "default " << sources.defaultChoice.toStdString();
    }

    // Another paper, source, copies and duplex reach the printer.
    TPrinterSettings* s = d.PrinterSettings();
    const QString paper = defaultSize == "A4" ? "Letter" : "A4";
    // By the PPD's name of it ("A4 (Borderless)" where the queue's papers all are).
    const QString paperName = ppd["PageSize"].texts.value(paper).simplified();
    const bool hasPaper = ppd["PageSize"].has(paper) && f.papers->findText(paperName, Qt::MatchStartsWith) >= 0;
    if (hasPaper)
        s->SetPaperSize(paperName);
    // A source other than the default; one that shares its IPP keyword with another where there is one.
    QString slot;
    const QStringList keywords = supported(queue, "media-source");
    for (qsizetype i = 0; i < sources.choices.size(); ++i) {
        const QString& choice = sources.choices[i];
        const bool shared = keywords.size() == sources.choices.size() && keywords.count(keywords[i]) > 1;
        if ((slot.isEmpty() || shared) && choice != sources.defaultChoice && listedAs(sources.texts[choice]) >= 0)
            slot = choice;
    }
    if (!slot.isEmpty())
        s->SetBinSource(sources.texts[slot]);
    s->SetCopies(2);
    // A resolution other than the default, one whose name no other has.
    QString dots;
    for (auto it = resolutions.begin(); it != resolutions.end(); ++it)
        if (it.key() != ppd[resolution].defaultChoice && resolutions.values().count(it.value()) == 1)
            dots = it.key();
    if (!dots.isEmpty())
        d.SelectQuality(resolutions[dots]);
    // Two-sided printing where the queue offers it (a PPD's duplexer may be an option not installed).
    const bool duplex =
        supported(queue, "sides").contains("two-sided-long-edge") && ppd["Duplex"].has("DuplexNoTumble");
    if (duplex)
        s->SetDuplex(LongEdge);
    job = printTwoPages(queue, output);
    if (hasPaper) {
        EXPECT_TRUE(carried(job, "PageSize", ppd["PageSize"], paper) ||
                    shownChoice(job, "PageRegion", ppd["PageRegion"]) == paper);
    }
    if (!slot.isEmpty()) {
        EXPECT_TRUE(carried(job, "InputSlot", sources, slot));
    }
    if (duplex) {
        EXPECT_TRUE(carried(job, "Duplex", ppd["Duplex"], "DuplexNoTumble"));
    }
    if (!dots.isEmpty()) {
        EXPECT_TRUE(carried(job, resolution, ppd[resolution], dots)) << dots.toStdString();
    }
    // The copies, where the output says how many (a document requirement, a page device setting, a job
    // language command); otherwise as cupsd handed them on.
    static const QRegularExpression copies(QStringLiteral(
        "numcopies\\((\\d+)\\)|BeginNonPPDFeature:\\s*\\*?NumCopies\\s+(\\d+)|@PJL SET (?:COPIES|QTY)\\s*=\\s*(\\d+)"));
    QStringList counts;
    for (auto it = copies.globalMatch(QString::fromLatin1(job.output)); it.hasNext();) {
        const auto m = it.next();
        counts << m.captured(m.lastCapturedIndex());
    }
    counts.removeDuplicates();
    EXPECT_EQ(counts.isEmpty() ? QStringList{job.copies} : counts, QStringList{"2"});

    // A5 fed long edge first is a paper of its own, and the job asks for it by its choice.
    if (ppd["PageSize"].has("A5L")) {
        const QString a5l = ppd["PageSize"].texts["A5L"];
        ASSERT_GE(f.papers->findText(a5l), 0) << FormWithBoxes::items(f.papers).join(", ").toStdString();
        s->SetPaperSize(a5l);
        job = printTwoPages(queue, output);
        EXPECT_TRUE(carried(job, "PageSize", ppd["PageSize"], "A5L") ||
                    shownChoice(job, "PageRegion", ppd["PageRegion"]) == "A5L");
    }

    // A custom size has the margins the PPD gives every custom size (*HWMargins: left, bottom, right, top).
    QFile file(PrintLab::folder() + "/zoo/" + number + ".ppd");
    static const QRegularExpression hwMargins(
        QStringLiteral("\\*HWMargins:\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"));
    const auto margins = file.open(QIODevice::ReadOnly) ? hwMargins.match(QString::fromLatin1(file.readAll()))
                                                        : QRegularExpressionMatch();
    if (custom && margins.hasMatch()) {
        s->SetOrientation(Portrait);
        s->SetPaperSize(f.papers->itemText(f.papers->count() - 1));
        ASSERT_EQ(f.papers->currentIndex(), f.papers->count() - 1);
        const QMarginsF got = Printer()->canvas().paintDevice()->pageLayout().margins(QPageLayout::Millimeter);
        const auto mm = [&](int i) { return margins.captured(i).toDouble() * 25.4 / 72; };
        EXPECT_NEAR(got.left(), mm(1), 0.01);
        EXPECT_NEAR(got.bottom(), mm(2), 0.01);
        EXPECT_NEAR(got.right(), mm(3), 0.01);
        EXPECT_NEAR(got.top(), mm(4), 0.01);
    }
}

using CupsZooNames = CupsTest;

TEST_F(CupsZooNames, QueuesWithOddNamesAreListedChosenExactlyAndPrintedOn)
{
    if (!hasZoo())
        GTEST_SKIP() << "this lab has no zoo (scripts/printlab add-zoo adds it)";
    QFile list(PrintLab::folder() + "/zoo/oddnames");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList names = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(names.size(), 5);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        FormWithBoxes f;
        TPrinterDefinition d(nullptr, &f.form);
        d.SetComboPaperSize(f.papers);
        d.SetComboPaperSource(f.bins);
        d.SelectPrinter(name);
        d.Loaded();
        ASSERT_EQ(d.CurrentPrinter(), name);
        EXPECT_EQ(d.findText(name, Qt::MatchExactly), d.currentIndex()) << "listed under its own name";
        // The printer behind: 40 sources and 122 media, more than the tables hold; all are offered, and the
        // last of each, beyond the tables, prints.
        EXPECT_EQ(f.papers->count(), 122);
        EXPECT_EQ(f.bins->count(), 40);
        const auto choose = [](QComboBox* box, const QString& text) {
            const int index = box->findText(text);
            ASSERT_GE(index, 0) << text.toStdString();
            box->setCurrentIndex(index);
            emit box->activated(index);
        };
        // ("Tray 19" as CUPS names tray-19, "Tray19" as the queue's PPD does.)
        const QString tray19 = FormWithBoxes::items(f.bins).filter(QRegularExpression("^Tray ?19$")).value(0);
        choose(f.papers, "167 x 217 mm");
        choose(f.bins, tray19);
        TPrinterSettings* s = d.PrinterSettings();
        s->SetCopies(2);
        EXPECT_EQ(s->PaperSize(), "167 x 217 mm");
        EXPECT_EQ(s->BinSource(), tray19);
        const QStringList before = PrintLab::jobIds("vandeck-roll");
        const int lastJob = newestJobWhenIdle(name);
        Printer()->beginDoc();
        Printer()->canvas().textOut(100, 100, name);
        Printer()->endDoc();
        EXPECT_GT(newestJobWhenIdle(name), lastJob) << "the job went through this queue";
        const CapturedJob job = PrintLab::waitForJob("vandeck-roll", before);
        EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=16700 y-dimension=21700"))
            << job.ipp.value("IPP_MEDIA_COL").toStdString();
        EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("media-source=tray-19"));
        EXPECT_EQ(job.ipp.value("IPP_COPIES"), "2");
    }
}

TEST_F(CupsZooNames, ChoicesSavedWithLpoptionsUnderTheirPpdNamesAreTheComponentsDefaults)
{
    if (!hasZoo())
        GTEST_SKIP() << "this lab has no zoo (scripts/printlab add-zoo adds it)";
    struct Saved {
        const char* queue;
        const char* option;
        const char* choice;
        const char* listedAs;
    };
    const Saved cases[] = {{"Zoo_06", "InputSlot", "Upper", "Cassette 1"}, {"Zoo_01", "PageSize", "A4Long", "A4 Long"}};
    // Saved before the print system first reads the files (it reads them again when the watcher says so).
    for (const Saved& saved : cases) {
        ASSERT_TRUE(readPpd(PrintLab::folder() + "/zoo/" + QString(saved.queue).mid(4) + ".ppd")[saved.option].has(
            saved.choice));
        PrintLab::run("lpoptions", {"-p", saved.queue, "-o", QStringLiteral("%1=%2").arg(saved.option, saved.choice)});
    }
    for (const Saved& saved : cases) {
        SCOPED_TRACE(saved.queue);
        {
            FormWithBoxes f;
            TPrinterDefinition d(nullptr, &f.form);
            d.SetComboPaperSize(f.papers);
            d.SetComboPaperSource(f.bins);
            d.SelectPrinter(saved.queue);
            d.Loaded();
            const QString setting = QString(saved.option) == "InputSlot" ? d.PrinterSettings()->BinSource()
                                                                         : d.PrinterSettings()->PaperSize();
            EXPECT_EQ(setting, saved.listedAs);
            const FinishedJob job = printTwoPages(saved.queue, "zoo-" + QString(saved.queue).mid(4));
            EXPECT_EQ(job.options.value(saved.option), saved.choice);
        }
        PrintLab::run("lpoptions", {"-p", saved.queue, "-r", saved.option});
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsZoo, ::testing::Range(1, zooSize() + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return queueName(info.param).toStdString(); });

}  // namespace
}  // namespace Vandeck
