#include "fakeserver.h"
#include "printlab.h"
#include "simfixtures.h"

#include "backends/cups/cupsconnection_p.h"
#include "component/printerdefinition.h"
#include "core/formloading.h"
#include "core/sysutils.h"
#include "widgets/application.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>
#include <thread>

namespace Vandeck {
namespace {

// A form with a component restored from stored properties and its three linked boxes.
struct SetupForm : FormWithBoxes {
    TPrinterDefinition* d;

    // A component that does not watch its form makes no requests of its own in the background.
    enum Watch { Watched, Unwatched };
    explicit SetupForm(const QString& printer, TUseWinDefaults defaults = {}, Watch watch = Watched)
        : d(watch == Watched ? new TPrinterDefinition(&form) : new TPrinterDefinition(nullptr, &form))
    {
        papers->setObjectName("papers");
        bins->setObjectName("bins");
        qualities->setObjectName("qualities");
        d->setObjectName("prtDef");
        FormLoader::load(&form, {{"prtDef", "PrinterName", printer},
                                 {"prtDef", "UseWinDefaults", QVariant::fromValue(defaults)},
                                 {"prtDef", "ComboPrintQuality", QVariant::fromValue(ComponentReference{"qualities"})},
                                 {"prtDef", "ComboPaperSize", QVariant::fromValue(ComponentReference{"papers"})},
                                 {"prtDef", "ComboPaperSource", QVariant::fromValue(ComponentReference{"bins"})}});
    }
};

using CupsQueues = CupsTest;

TEST_F(CupsQueues, ListsTheQueuesAndTheDefault)
{
    const QStringList printers = Printer()->printers();
    for (const char* queue : {"Vandeck_Laser", "Vandeck_Photo", "Vandeck_Lexmark", "Vandeck_Utax", "Vandeck_Roll"})
        EXPECT_TRUE(printers.contains(queue)) << queue;
    EXPECT_EQ(printers.at(Printer()->printerIndex()), "Vandeck_Laser");
}

TEST_F(CupsQueues, ThePpdQueuesTablesHoldWhatLpoptionsReports)
{
    SetupForm f("Vandeck_Lexmark");
    ASSERT_EQ(f.d->CurrentPrinter(), "Vandeck_Lexmark");

    const QStringList inputSlots = PrintLab::lpoptionsChoices("Vandeck_Lexmark", "InputSlot");
    ASSERT_EQ(inputSlots.size(), 8);
    EXPECT_EQ(f.bins->count(), inputSlots.size());
    const QStringList bins = SetupForm::items(f.bins);
    for (const char* name : {"Tray 1", "Tray 5", "Multipurpose Feeder", "Manual Paper", "Manual Envelope"})
        EXPECT_TRUE(bins.contains(name)) << name << " in " << bins.join(", ").toStdString();

    QStringList sizes = PrintLab::lpoptionsChoices("Vandeck_Lexmark", "PageSize");
    ASSERT_TRUE(sizes.removeOne("Custom.WIDTHxHEIGHT"));
    const QStringList papers = SetupForm::items(f.papers);
    EXPECT_EQ(papers.size(), sizes.size() + 1) << "every size, and the custom one";
    // As the PPD names them (CUPS would say "US Letter", "8.5 x 13.4″" and "Foolscap").
    for (const char* name : {"A4", "Letter", "Envelope DL", "Oficio (Mexico)", "Folio", "Custom size"})
        EXPECT_TRUE(papers.contains(name)) << name << " in " << papers.join(", ").toStdString();

    const QStringList resolutions = PrintLab::lpoptionsChoices("Vandeck_Lexmark", "Resolution");
    EXPECT_EQ(f.qualities->count(), 4 + resolutions.size());
    EXPECT_TRUE(SetupForm::items(f.qualities).contains("600 x 600 dpi"));
}

TEST_F(CupsQueues, SizesThatAreNotQuiteStandardCarryTheStandardNames)
{
    SetupForm f("Vandeck_Utax");
    ASSERT_EQ(f.d->CurrentPrinter(), "Vandeck_Utax");
    const QStringList papers = SetupForm::items(f.papers);
    for (const char* name : {"A5", "A6", "A4"})
        EXPECT_TRUE(papers.contains(name)) << name << " in " << papers.join(", ").toStdString();
    EXPECT_FALSE(papers.contains("149 x 210 mm"));
    EXPECT_EQ(papers.size(), PrintLab::lpoptionsChoices("Vandeck_Utax", "PageSize").size())
        << "every size, and the custom one";
}

TEST_F(CupsQueues, AQueueWithMorePapersThanTheTableHoldsKeepsItsDefaultA4AndLetter)
{
    // Its default is its last and largest roll, which CUPS lists after a hundred smaller ones.
    ASSERT_EQ(PrintLab::lpoptionsChoices("Vandeck_Roll", "PageSize").size(), 122);
    FormWithBoxes f;
    TPrinterDefinition d(nullptr, &f.form);
    d.SetComboPaperSize(f.papers);
    d.SetComboPaperSource(f.bins);
    d.SelectPrinter("Vandeck_Roll");
    d.Loaded();
    ASSERT_EQ(d.CurrentPrinter(), "Vandeck_Roll");
    EXPECT_EQ(f.papers->count(), 122) << "every paper is offered";
    const QStringList table = d.capabilities().papers().names();
    EXPECT_EQ(table.size(), 101);
    for (const char* name : {"168 x 218 mm", "A3", "A4", "US Letter"})
        EXPECT_TRUE(table.contains(name)) << name << " in " << table.join(", ").toStdString();
    EXPECT_EQ(d.PrinterSettings()->PaperSize(), "168 x 218 mm") << "the queue's default";
    EXPECT_EQ(f.papers->currentText(), "168 x 218 mm");
    EXPECT_EQ(d.PrinterSettings()->BinSource(), "Main");
    EXPECT_EQ(f.bins->currentText(), "Main");
}

TEST_F(CupsQueues, WithoutALanguageTheNamesAreCupssEnglishOnesWhileOtherThreadsKeepTheProgramsLanguage)
{
    const auto names = [&](const char* queue) {
        cups().invalidate();
        const DriverCapabilities caps = cups().capabilities(queue, QString(), nullptr);
        return caps.paperNames + caps.binNames;
    };
    const char* const queues[] = {"Vandeck_Laser", "Vandeck_Lexmark"};
    QHash<QString, QStringList> english;
    for (const char* queue : queues)
        english[queue] = names(queue);
    ASSERT_TRUE(english["Vandeck_Laser"].contains("A4")) << english["Vandeck_Laser"].join(", ").toStdString();

    // A program without a language: the C locale, and nothing in the environment that names one (CUPS
    // falls back to the environment, and to English where it names nothing).
    const QByteArray saved = std::setlocale(LC_ALL, nullptr);
    const QByteArray lang = qgetenv("LANG");
    qputenv("LANG", "C");
    std::setlocale(LC_ALL, "C");
    // Another thread inside libcups meanwhile (the watch, discovery) goes on in the program's language.
    std::atomic<bool> reading = true;
    std::atomic<int> otherLanguage = 0, asked = 0;
    std::thread other([&] {
        while (reading) {
            cups_lang_t* language = cupsLangDefault();
            otherLanguage += std::strcmp(language->language, "C") != 0;
            ++asked;
            cupsLangFree(language);
        }
    });
    for (const char* queue : queues)
        EXPECT_EQ(names(queue), english[queue]) << queue;
    reading = false;
    other.join();
    EXPECT_EQ(otherLanguage, 0) << "of " << asked << " looks at the language from another thread";
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C") << "the program's locale is left as it was";
    qputenv("LANG", lang);
    std::setlocale(LC_ALL, saved.constData());
}

// Lines in cupsd's access log: one for every request it answered.
int requestsSoFar()
{
    QThread::msleep(300);  // cupsd logs a request as it finishes answering it
    QFile log(PrintLab::folder() + "/log/access_log");
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : -1;
}

TEST_F(CupsQueues, SettingsChangesOnAKnownPrinterAskTheServerNothing)
{
    SetupForm f("Vandeck_Photo", {}, SetupForm::Unwatched);
    const int before = requestsSoFar();
    TPrinterSettings* s = f.d->PrinterSettings();
    for (const char* paper : {"A4", "A6", "4 x 6\""}) {
        s->SetPaperSize(paper);
        s->SetBinSource("Photo");
        s->SetCopies(3);
        s->SetOrientation(Landscape);
        f.d->SelectQuality("High");
        EXPECT_FALSE(s->PaperSize().isEmpty());
    }
    f.d->SelectPrinter("Vandeck_Photo");
    EXPECT_EQ(requestsSoFar(), before);
}

// What cupsd answered since a count of requestsSoFar(): each request with its status ("POST / 200").
std::string requestsSince(int before)
{
    requestsSoFar();
    QFile log(PrintLab::folder() + "/log/access_log");
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(before);
    for (QString& line : lines)
        line =
            line.section(u'"', 1, 1).section(u' ', 0, 1) + u' ' + line.section(u'"', 2).trimmed().section(u' ', 0, 0);
    return lines.join(", ").toStdString();
}

// A queue's files are kept between programs for as long as cupsd's stamp of the queue's configuration and
// the PPD's own time stay as they were; a queue that changed is read anew.
TEST_F(CupsQueues, AQueuesFilesAreKeptUntilTheQueueOrItsPpdChanges)
{
    const QString lab = PrintLab::folder();
    int status = -1;
    PrintLab::run("lpadmin",
                  {"-p", "Vandeck_Kept", "-E", "-v", "file://" + lab + "/output/kept.ps", "-P", lab + "/lexmark.ppd"},
                  &status);
    ASSERT_EQ(status, 0);
    QThread::msleep(1100);  // files read in the second of a change are not kept
    const auto bins = [](CupsPrintSystem& system) { return system.capabilities("Vandeck_Kept", {}, nullptr).binNames; };
    const auto defaultBin = [](CupsPrintSystem& system) {
        const DriverCapabilities capabilities = system.capabilities("Vandeck_Kept", {}, nullptr);
        const auto devMode = system.defaultDevMode("Vandeck_Kept", {});
        const auto at = std::find(capabilities.binIds.begin(), capabilities.binIds.end(), devMode->dmDefaultSource);
        return at == capabilities.binIds.end() ? std::string()
                                               : capabilities.binNames[at - capabilities.binIds.begin()].toStdString();
    };
    // The files of a queue nobody showed for a month go when another queue's are kept.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/vandeck/queues");
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QDateTime monthsAgo = QDateTime::currentDateTimeUtc().addDays(-40);
    const auto age = [&](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(monthsAgo, QFileDevice::FileModificationTime);
    };
    const QString unused = QString(64, u'0');  // the cache's files are named by a digest
    ASSERT_TRUE(age(folder.filePath(unused)));

    CupsPrintSystem first;
    const QStringList lexmarkBins = bins(first);
    ASSERT_TRUE(lexmarkBins.contains("Tray 5")) << lexmarkBins.join(", ").toStdString();
    EXPECT_EQ(defaultBin(first), "Tray 1");
    EXPECT_FALSE(folder.exists(unused));
    const QString kept = folder.entryInfoList(QDir::Files, QDir::Time).value(0).filePath();
    ASSERT_TRUE(age(kept));

    const int before = requestsSoFar();
    CupsPrintSystem later;
    EXPECT_EQ(bins(later), lexmarkBins);
    EXPECT_GT(QFileInfo(kept).lastModified(), monthsAgo.addDays(30)) << "a queue's files are dated by their use";
    EXPECT_EQ(requestsSince(before), "POST / 200, POST /printers/Vandeck_Kept 200, GET /printers/Vandeck_Kept.ppd 304")
        << "another program asks for the list, the queue's attributes, and whether its PPD changed";

    // cupsd rewrites a PPD without a new stamp where a driver reports the printer's defaults, or after an
    // administrator edited it and restarted the server.
    QFile ppd(lab + "/etc/ppd/Vandeck_Kept.ppd");
    ASSERT_TRUE(ppd.open(QIODevice::ReadWrite));
    QByteArray text = ppd.readAll();
    ASSERT_TRUE(text.contains("*DefaultInputSlot: Tray1"));
    text.replace("*DefaultInputSlot: Tray1", "*DefaultInputSlot: Tray5");
    ASSERT_TRUE(ppd.seek(0) && ppd.write(text) == text.size() && ppd.resize(text.size()));
    ppd.close();
    PrintLab::run(QStringLiteral(PRINTLAB_SCRIPT), {"restart-cupsd", lab}, &status);
    ASSERT_EQ(status, 0);
    CupsPrintSystem restarted;
    EXPECT_EQ(defaultBin(restarted), "Tray 5");

    PrintLab::run("lpadmin", {"-p", "Vandeck_Kept", "-P", lab + "/utax.ppd"}, &status);
    ASSERT_EQ(status, 0);
    CupsPrintSystem fresh;
    const QStringList utaxBins = bins(fresh);
    EXPECT_NE(utaxBins, lexmarkBins);
    EXPECT_FALSE(utaxBins.isEmpty());
    PrintLab::run("lpadmin", {"-x", "Vandeck_Kept"}, &status);
}

TEST_F(CupsQueues, InstancesComeFromLpoptionsWithTheirSavedSettings)
{
    int status = -1;
    PrintLab::run("lpoptions", {"-p", "Vandeck_Photo/glossy", "-o", "media=iso_a6_105x148mm", "-o", "ColorModel=RGB"},
                  &status);
    ASSERT_EQ(status, 0);
    SetupForm f("Vandeck_Photo/glossy", DefaultPaperSize);
    EXPECT_EQ(f.d->CurrentPrinter(), "Vandeck_Photo/glossy");
    EXPECT_TRUE(Printer()->printers().contains("Vandeck_Photo")) << "the queue itself stays";
    EXPECT_EQ(f.papers->currentText(), "A6") << "the instance's saved paper is its default";

    const QStringList before = PrintLab::jobIds("vandeck-photo");
    Printer()->beginDoc();
    Printer()->canvas().textOut(10, 10, "Glossy");
    Printer()->endDoc();
    const CapturedJob job = PrintLab::waitForJob("vandeck-photo", before);
    EXPECT_EQ(job.ipp.value("IPP_PRINT_COLOR_MODE"), "color") << "the instance's other options go along";
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=10500 y-dimension=14800"));
}

// cupsd compares printer names without regard to ASCII case, and lpoptions keeps a name as it was typed.
TEST_F(CupsQueues, AnInstanceOrDefaultSpeltInAnotherCaseIsListedUnderItsQueue)
{
    int status = -1;
    PrintLab::run("lpoptions", {"-p", "vandeck_photo/Matte", "-o", "media=iso_a4_210x297mm"}, &status);
    ASSERT_EQ(status, 0);
    PrintLab::run("lpoptions", {"-d", "VANDECK_PHOTO/matte"}, &status);
    ASSERT_EQ(status, 0);
    {
        SetupForm f("", DefaultPrinter | DefaultPaperSize);
        EXPECT_TRUE(Printer()->printers().contains("Vandeck_Photo/Matte"));
        EXPECT_EQ(f.d->CurrentPrinter(), "Vandeck_Photo/Matte") << "the default, not the first printer";
        EXPECT_EQ(f.papers->currentText(), "A4") << "the instance's own paper";
    }
    PrintLab::run("lpoptions", {"-d", "Vandeck_Laser"}, &status);
    PrintLab::run("lpoptions", {"-x", "vandeck_photo/Matte"}, &status);
}

using CupsPrinting = CupsTest;

TEST_F(CupsPrinting, ATwoPageJobArrivesWithTheChosenSettingsAndAPageChange)
{
    SetupForm f("Vandeck_Laser");
    TPrinterSettings* s = f.d->PrinterSettings();
    s->SetPaperSize("A5");
    s->SetBinSource("Alternate");
    s->SetDuplex(LongEdge);
    s->SetCopies(2);
    f.d->SelectQuality("Draft");
    const QStringList before = PrintLab::jobIds("vandeck-laser");

    Printer()->setTitle("Two pages");
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Page one, portrait");
    s->SetOrientation(Landscape);
    f.d->NewPage();
    Printer()->canvas().textOut(100, 100, "Page two, landscape");
    Printer()->endDoc();

    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);
    expectA5AlternateTwoSidedTwoDraftCopies(job);
    EXPECT_EQ(job.ipp.value("IPP_JOB_NAME"), "Two pages");
    // Both pages are A5 sheets; the filters turn the landscape page onto its sheet, so its line of text
    // runs down the sheet instead of across.
    EXPECT_EQ(PrintLab::pageSizes(job.pdf), QStringList({"420x595", "420x595"}));
    const QRectF first = PrintLab::ink(job.pdf, 1);
    const QRectF second = PrintLab::ink(job.pdf, 2);
    EXPECT_GT(first.width(), first.height()) << "portrait";
    EXPECT_GT(second.height(), second.width()) << "landscape";
}

// The setting holds as many copies as a job can ask for; where the queue makes fewer, the job is refused before
// anything is sent, saying how many it makes (cupsd refuses it with "Bad copies value").
TEST_F(CupsPrinting, MoreCopiesThanTheQueueMakesAreRefusedWithItsLimit)
{
    SetupForm f("Vandeck_Laser");
    TPrinterSettings* s = f.d->PrinterSettings();
    s->SetCopies(40000);
    EXPECT_EQ(s->Copies(), 32767) << "what reads back is what the job asks for";
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Too many copies");
    try {
        Printer()->endDoc();
        ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Vandeck_Laser makes at most 9999 copies of a job, not 32767");
    }
    s->SetCopies(2);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Two copies");
    Printer()->endDoc();
    EXPECT_EQ(PrintLab::waitForJob("vandeck-laser", before).ipp.value("IPP_COPIES"), "2");
}

// Each step of a job has its own time: a large document goes whole through a pause of the server shorter
// than that, however long the whole takes.
// A PostScript file of about 16 MB, more than the connection's buffers hold, that prints one page.
QString writeLargePostScript(const QTemporaryDir& folder)
{
    const QString path = folder.path() + "/large.ps";
    QFile large(path);
    if (!large.open(QIODevice::WriteOnly))
        return QString();
    large.write("%!PS\n");
    const QByteArray comment = "% " + QByteArray(1000, 'x') + "\n";
    for (int i = 0; i < 16000; ++i)
        large.write(comment);
    large.write("/Helvetica findfont 20 scalefont setfont 72 720 moveto (Large) show showpage\n");
    return path;
}

pid_t labCupsd()
{
    QFile pidFile(PrintLab::folder() + "/cupsd.pid");
    return pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toInt()) : 0;
}

// Once the send has lasted waitMs and 64 KiB went, the lab's server stops for pauseMs, while the rest of the
// document is more than the connection's buffers hold.
struct ServerPause {
    ServerPause(int waitMs, int pauseMs) : m_waitMs(waitMs), m_pauseMs(pauseMs) {}
    ~ServerPause()
    {
        if (m_resume.joinable())
            m_resume.join();
    }
    SendProgress progress()
    {
        return [this](qint64 sent, qint64) {
            if (m_resume.joinable() || sent < 64 * 1024)
                return;
            QThread::msleep(m_waitMs);
            const pid_t cupsd = labCupsd();
            ::kill(cupsd, SIGSTOP);
            m_resume = std::thread([cupsd, pauseMs = m_pauseMs] {
                QThread::msleep(pauseMs);
                ::kill(cupsd, SIGCONT);
            });
        };
    }

private:
    int m_waitMs, m_pauseMs;
    std::thread m_resume;
};

TEST_F(CupsPrinting, ALargeDocumentIsSentWholeThroughAShortPauseOfTheServer)
{
    SetupForm f("Vandeck_Laser");
    QTemporaryDir folder;
    const QString path = writeLargePostScript(folder);
    ASSERT_GT(labCupsd(), 0);
    int job = 0;
    {
        ServerPause pause(2500, 1000);
        try {
            job = Printer()->printFile(path, "Large", pause.progress());
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_GT(job, 0);
}

TEST_F(CupsPrinting, AJobWhoseSendTimesOutIsCancelledNotLeftHalfSent)
{
    SetupForm f("Vandeck_Laser");
    QTemporaryDir folder;
    const QString path = writeLargePostScript(folder);
    ASSERT_GT(labCupsd(), 0);
    const QString before = PrintLab::run("lpstat", {"-o", "Vandeck_Laser"});
    QString error;
    {
        // Longer than a step may wait: the send fails, and the server is back by the time the job is cancelled.
        ServerPause pause(0, 3000);
        try {
            Printer()->printFile(path, "Timed out", pause.progress());
        } catch (const Exception& e) {
            error = e.message();
        }
    }
    EXPECT_TRUE(error.contains("did not answer within")) << error.toStdString();
    QString waiting;
    for (int i = 0; i < 50 && (waiting = PrintLab::run("lpstat", {"-o", "Vandeck_Laser"})) != before; ++i)
        QThread::msleep(100);
    EXPECT_EQ(waiting, before);
}

TEST_F(CupsPrinting, ACustomSizeReachesThePrinterWithItsDimensions)
{
    SetupForm f("Vandeck_Laser");
    TPrinterSettings* s = f.d->PrinterSettings();
    s->SetPaperSize("Custom size");
    s->SetPaperWidth(100);
    s->SetPaperLength(150.5);  // in force at once
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    Printer()->beginDoc();
    Printer()->canvas().textOut(10, 10, "Custom");
    Printer()->endDoc();
    const CapturedJob job = PrintLab::waitForJob("vandeck-laser", before);
    // CUPS carries a custom size in whole points (1 pt = 35.3 hundredths of a millimetre).
    const QRegularExpression size(QStringLiteral("x-dimension=(\\d+) y-dimension=(\\d+)"));
    const QRegularExpressionMatch match = size.match(job.ipp.value("IPP_MEDIA_COL"));
    ASSERT_TRUE(match.hasMatch()) << job.ipp.value("IPP_MEDIA_COL").toStdString();
    EXPECT_NEAR(match.captured(1).toInt(), 10000, 36);
    EXPECT_NEAR(match.captured(2).toInt(), 15050, 36);
    const QStringList pages = PrintLab::pageSizes(job.pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].section(u'x', 0, 0).toInt(), 283, 1) << "100 mm";
    EXPECT_NEAR(pages[0].section(u'x', 1, 1).toInt(), 427, 1) << "150.5 mm";
}

TEST_F(CupsPrinting, AJobLevelChangeBetweenPagesStartsASecondJobWithIt)
{
    SetupForm f("Vandeck_Laser");
    const QStringList before = PrintLab::jobIds("vandeck-laser");
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "One copy");
    f.d->PrinterSettings()->SetCopies(2);  // copies belong to the whole job: the job's context refuses it
    f.d->NewPage();
    Printer()->canvas().textOut(100, 100, "Two copies");
    f.d->PrinterSettings()->SetOrientation(Landscape);  // the job that followed still turns its pages itself
    f.d->NewPage();
    Printer()->canvas().textOut(100, 100, "Two copies, turned");
    Printer()->endDoc();

    const CapturedJob first = PrintLab::waitForJob("vandeck-laser", before);
    const CapturedJob second =
        PrintLab::waitForJob("vandeck-laser", before + QStringList(first.ipp.value("IPP_JOB_ID")));
    EXPECT_EQ(first.ipp.value("IPP_COPIES", "1"), "1") << "one copy (the default, which need not be sent)";
    EXPECT_EQ(second.ipp.value("IPP_COPIES"), "2");
    EXPECT_EQ(PrintLab::pageSizes(first.pdf).size(), 1);
    EXPECT_EQ(PrintLab::pageSizes(second.pdf).size(), 2);
    QThread::msleep(500);
    EXPECT_EQ(PrintLab::jobIds("vandeck-laser").size(), before.size() + 2) << "no third job";
}

// The PostScript that the PPD queue wrote for its last job, once a job newer than since has finished.
TEST_F(CupsPrinting, ThePpdQueueReceivesTheSourceAndDuplexAsItsOwnOptions)
{
    SetupForm f("Vandeck_Lexmark");
    TPrinterSettings* s = f.d->PrinterSettings();
    s->SetPaperSize("A4");
    s->SetBinSource("Tray 2");
    s->SetDuplex(ShortEdge);
    s->SetCopies(3);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "Front");
    Printer()->newPage();  // the filters print a single page one-sided, whatever was asked
    Printer()->canvas().textOut(100, 100, "Back");
    Printer()->endDoc();
    const QByteArray ps = PrintLab::ppdQueueOutput("lexmark", start);
    EXPECT_TRUE(ps.contains("*InputSlot Tray2")) << ps.left(4000).toStdString();
    EXPECT_TRUE(ps.contains("*Duplex DuplexTumble"));
    EXPECT_TRUE(ps.contains("/NumCopies 3") || ps.contains("/#copies 3"));
    EXPECT_TRUE(ps.contains("*PageSize A4") || ps.contains("*PageRegion A4"));
}

// The Lexmark's resolutions include two that share 1200 dpi across (1200 x 1200 and 1200 x 600) and one beyond
// 1200 (2400 x 600); it has no quality presets of its own, so the presets stand for its resolutions. Each choice
// is drawn and printed at its resolution.
TEST_F(CupsPrinting, EachResolutionAndPresetOfThePpdQueueIsDrawnAndPrintedAsChosen)
{
    SetupForm f("Vandeck_Lexmark");
    const QStringList qualities = SetupForm::items(f.qualities);
    for (const char* name : {"1200 x 1200 dpi", "2400 x 600 dpi", "1200 x 600 dpi", "600 x 600 dpi"})
        EXPECT_EQ(qualities.count(name), 1) << name << " in " << qualities.join(", ").toStdString();
    const struct {
        const char* quality;
        const char* choice;
        int dotsPerInch;
    } cases[] = {{"1200 x 600 dpi", "1200x600dpi", 1200},
                 {"2400 x 600 dpi", "2400x600dpi", 2400},
                 {"Draft", "600dpi", 600},
                 {"High", "1200dpi", 1200},
                 {"Medium", "1200x600dpi", 1200}};  // the queue's default
    for (const auto& c : cases) {
        f.d->SelectQuality(c.quality);
        EXPECT_EQ(f.qualities->currentText(), c.quality);
        EXPECT_EQ(Printer()->canvas().paintDevice()->logicalDpiX(), c.dotsPerInch) << c.quality;
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        Printer()->beginDoc();
        Printer()->canvas().textOut(100, 100, c.quality);
        Printer()->endDoc();
        const QByteArray ps = PrintLab::ppdQueueOutput("lexmark", start);
        EXPECT_TRUE(ps.contains(QByteArray("*Resolution ") + c.choice + '\n')) << c.quality;
    }
}

// cupsd maps a custom size given as a media size to whole points (283 x 566 for 100 x 200 mm): the PPD
// queue's driver gets the size in millimetres instead, to the hundredth.
TEST_F(CupsPrinting, ACustomSizeReachesThePpdDriverExactly)
{
    SetupForm f("Vandeck_Lexmark");
    TPrinterSettings* s = f.d->PrinterSettings();
    s->SetPaperSize("Custom size");
    s->SetPaperWidth(100);
    s->SetPaperLength(200);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "100 x 200 mm");
    Printer()->endDoc();
    const QByteArray ps = PrintLab::ppdQueueOutput("lexmark", start);
    const qsizetype at = ps.indexOf("*CustomPageSize True");
    ASSERT_GE(at, 0) << ps.left(3000).toStdString();
    const QList<QByteArray> size = ps.mid(at).split('\n').mid(1, 2);
    ASSERT_EQ(size.size(), 2);
    EXPECT_NEAR(size[0].toDouble(), 100 * 72 / 25.4, 0.01);
    EXPECT_NEAR(size[1].toDouble(), 200 * 72 / 25.4, 0.01);
}

TEST_F(CupsPrinting, APaperChosenByItsStandardNamePrintsOnThePpdsOwnSize)
{
    SetupForm f("Vandeck_Utax");
    f.d->PrinterSettings()->SetPaperSize("A5");
    ASSERT_EQ(f.d->PrinterSettings()->PaperSize(), "A5");
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    Printer()->beginDoc();
    Printer()->canvas().textOut(100, 100, "A5");
    Printer()->endDoc();
    const QByteArray ps = PrintLab::ppdQueueOutput("utax", start);
    EXPECT_TRUE(ps.contains("/PageSize [421 595]")) << ps.left(3000).toStdString();
}

// Points CUPS clients at another server for one test, with a fresh CUPS print system and printer object.
struct OtherServer {
    ServerInUse use;
    explicit OtherServer(const QByteArray& server) : use(server)
    {
        auto cups = std::make_shared<CupsPrintSystem>();
        setCurrentPrintSystem(cups);
        SetPrinter(std::make_unique<TPrinter>(cups));
    }
    ~OtherServer()
    {
        SetPrinter(nullptr);
        setCurrentPrintSystem(nullptr);
    }
};

// What a server's answer to a file request comes to: largest is 1,000 bytes here.
TEST(CupsFiles, AnAnswerIsTheFileNoFileOrAFailure)
{
    const auto answer = [](const char* status, const QByteArray& body, qsizetype length) {
        return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(length) +
               "\r\nConnection: close\r\n\r\n" + body;
    };
    const struct {
        const char* what;
        QByteArray answer;
        CupsConnection::File::Outcome outcome;
        qsizetype bodySize;
        const char* error;  // a part of lastError()
    } cases[] = {
        {"the file", answer("200 OK", QByteArray(800, 'p'), 800), CupsConnection::File::Fetched, 800, ""},
        {"not modified", answer("304 Not Modified", {}, 0), CupsConnection::File::Unchanged, 0, ""},
        {"no such file", answer("404 Not Found", {}, 0), CupsConnection::File::Absent, 0, ""},
        {"larger than any such file", answer("200 OK", QByteArray(200000, 'p'), 200000), CupsConnection::File::Absent,
         0, ""},
        {"cut short", answer("200 OK", QByteArray(300, 'p'), 900), CupsConnection::File::Failed, 300, "early"},
        {"refused", answer("403 Forbidden", {}, 0), CupsConnection::File::Failed, 0, "Forbidden"},
    };
    for (const auto& c : cases) {
        FakeServer server([&](const FakeRequest&) { return c.answer; });
        const ServerInUse use(server.address());
        CupsConnection connection;
        const CupsConnection::File file = connection.file("/printers/Q.ppd", 1000);
        EXPECT_EQ(file.outcome, c.outcome) << c.what;
        EXPECT_EQ(file.body.size(), c.bodySize) << c.what;
        EXPECT_TRUE(connection.lastError().contains(QLatin1String(c.error)))
            << c.what << ": " << connection.lastError().toStdString();
    }
}

TEST(CupsFailures, AServerThatIsDownGivesClearErrorsInBoundedTime)
{
    OtherServer down("127.0.0.1:1");  // nothing listens there
    QElapsedTimer clock;
    clock.start();
    {
        TPrinterDefinition d;
        EXPECT_TRUE(Printer()->printers().isEmpty());
        try {
            d.CurrentPrinter();
            ADD_FAILURE() << "a printer without a server";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.message(), "Cannot reach the print server 127.0.0.1:1");
        }
        d.PrinterSettings()->SetCopies(2);  // no device mode: stored, nothing else
        EXPECT_EQ(d.PrinterSettings()->Copies(), 2);
        EXPECT_THROW(Printer()->beginDoc(), EPrinter);
    }
    EXPECT_LT(clock.elapsed(), 15000);
}

// How long the user-interface thread was held while its event loop ran for ms: the sum of the gaps of more
// than a tenth of a second between the ticks of a timer that wants to run every 20 ms.
qint64 heldWhileRunning(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 held = 0, last = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = clock.elapsed() - last;
        held += gap > 100 ? gap : 0;
        last += gap;
    });
    tick.start();
    QTest::qWait(ms);
    return held;
}

TEST(CupsFailures, AServerThatNeverAnswersHoldsTheUserInterfaceUnderThreeSecondsInAllAndIsTriedInTheBackground)
{
    // The kernel completes connections to a listening socket: a server that accepts them and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int accepted = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.nextPendingConnection())
            ++accepted;  // and kept open, unanswered, until the server goes
    });
    OtherServer hanging("127.0.0.1:" + QByteArray::number(silent.serverPort()));
    QElapsedTimer clock;
    clock.start();
    qint64 comeUp = 0, running = 0, gone = 0;
    {
        QWidget form;
        auto d = std::make_unique<TPrinterDefinition>(&form);
        d->Loaded();
        comeUp = clock.elapsed();
        EXPECT_EQ(d->count(), 0);
        EXPECT_TRUE(d->unavailableReason().startsWith(
            QStringLiteral("The print server 127.0.0.1:%1 did not answer within 2 s").arg(silent.serverPort())))
            << d->unavailableReason().toStdString();
        EXPECT_THROW(d->SelectPrinter("Vandeck_Laser"), EPrinter);
        EXPECT_THROW(Printer()->beginDoc(), EPrinter);
        // The watch asks the server meanwhile, on its own thread, and ends with the component.
        running = heldWhileRunning(3000);
        clock.restart();
        d.reset();
        gone = clock.elapsed();
    }
    std::printf("the user-interface thread was held %lld ms by a silent server: %lld ms coming up, %lld ms while "
                "running, %lld ms ending the watch\n",
                (long long)(comeUp + running + gone), (long long)comeUp, (long long)running, (long long)gone);
    EXPECT_LT(comeUp + running + gone, 3000);
    EXPECT_GE(accepted, 2) << "the component's connection, and the watch's in the background";
}

// Passes everything on to the lab's cupsd, on a thread of its own, but never one request: a server that
// answers, and then hangs on one queue's file or attributes.
class StallingProxy : public QThread {
public:
    // Stalls the request whose request line starts with stalled ("GET /printers/Q.ppd"): holds it back, or
    // where passed is given, forwards it and passes on only that many bytes of its answer.
    explicit StallingProxy(QByteArray stalled, qint64 passed = -1) : m_stalled(std::move(stalled)), m_passed(passed) {}
    ~StallingProxy() override
    {
        quit();
        wait();
    }
    quint16 start()
    {
        QThread::start();
        m_ready.acquire();
        return m_port;
    }

private:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket* client = server.nextPendingConnection();
            auto* upstream = new QTcpSocket(client);
            upstream->connectToHost(QHostAddress::LocalHost, m_labPort);
            auto stalled = std::make_shared<bool>(false);
            auto budget = std::make_shared<qint64>(-1);  // bytes of the stalled answer still passed on
            QObject::connect(client, &QTcpSocket::readyRead, [this, client, upstream, stalled, budget] {
                const QByteArray data = client->readAll();
                const bool now = !*stalled && data.startsWith(m_stalled);
                *stalled = *stalled || now;
                if (now && m_passed >= 0)
                    *budget = m_passed;
                if (!*stalled || (now && m_passed >= 0))
                    upstream->write(data);
            });
            QObject::connect(upstream, &QTcpSocket::readyRead, [=] {
                QByteArray data = upstream->readAll();
                if (*budget >= 0) {
                    data.truncate(*budget);
                    *budget -= data.size();
                }
                client->write(data);
            });
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        });
        m_ready.release();
        exec();
    }

    QByteArray m_stalled;
    qint64 m_passed;
    const quint16 m_labPort = quint16(qEnvironmentVariable("CUPS_SERVER").section(u':', 1).toUInt());
    quint16 m_port = 0;
    QSemaphore m_ready;
};

// A queue's attributes or file that never come, or a file whose body stops halfway: the queue cannot be
// read, within one wait of the time-out, rather than read in part and kept so.
TEST(CupsFailures, AServerThatHangsOnAQueuesFileFailsThatQueueWithinTheBound)
{
    struct Case {
        const char* what;
        QByteArray request;
        qint64 passed;  // bytes of the answer that get through; -1: the request is held back
    };
    for (const Case& c : {Case{"no attributes", "POST /printers/Vandeck_Lexmark ", -1},
                          Case{"no strings", "GET /strings/Vandeck_Lexmark.strings ", -1},
                          Case{"a PPD cut off halfway", "GET /printers/Vandeck_Lexmark.ppd ", 20000}}) {
        SCOPED_TRACE(c.what);
        StallingProxy proxy(c.request, c.passed);
        OtherServer stalling("127.0.0.1:" + QByteArray::number(proxy.start()));
        QWidget form;
        TPrinterDefinition d(&form);
        d.Loaded();
        ASSERT_EQ(d.CurrentPrinter(), "Vandeck_Laser");
        QElapsedTimer clock;
        clock.start();
        d.SelectPrinter("Vandeck_Lexmark");
        const qint64 selected = clock.elapsed();
        EXPECT_TRUE(d.unavailableReason().contains("did not answer within 2 s")) << d.unavailableReason().toStdString();
        // The queue could not be read: a job on it is refused at once, not sent with settings half read.
        clock.restart();
        EXPECT_THROW(Printer()->beginDoc(), EPrinter);
        const qint64 refused = clock.elapsed();
        EXPECT_LT(selected, 5000) << "one wait of the time-out, no more";
        EXPECT_LT(refused, 1000);
        std::printf("%s: the queue was given up on in %lld ms; a job on it refused in %lld ms\n", c.what,
                    (long long)selected, (long long)refused);
    }
}

TEST(CupsFailures, AComponentThatCameUpWithoutAServerFillsItselfWhenTheServerComesUp)
{
    // The lab's server also listens on a local socket; the component is pointed at a link to it that does
    // not exist yet: no server, until the link appears.
    QTemporaryDir folder;
    const QString link = folder.filePath("cups.sock");
    OtherServer later(QFile::encodeName(link));
    QStringList errors;
    Application::setExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    FormWithBoxes f;
    TPrinterDefinition d(&f.form);
    d.SetComboPaperSize(f.papers);
    d.Loaded();
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(f.papers->count(), 0);
    EXPECT_TRUE(d.unavailableReason().startsWith("Cannot reach the print server"))
        << d.unavailableReason().toStdString();

    ASSERT_TRUE(QFile::link(PrintLab::folder() + "/cupsd.sock", link));
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.count() > 0; }, 15000))
        << "the list fills with no call from the program";
    Application::setExceptionHandler(nullptr);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(d.CurrentPrinter(), "Vandeck_Laser") << "the default printer";
    EXPECT_EQ(d.currentText(), "Vandeck_Laser");
    EXPECT_GT(f.papers->count(), 0);
    EXPECT_EQ(d.unavailableReason(), "");
}

// A queue that is taken from under a job between its two pages: the job ends in a clear error (nothing is
// reported as printed, nothing waits), and a queue that only paused refuses the job before anything is queued.
TEST_F(CupsPrinting, AQueueDeletedStoppedOrRejectingBetweenTwoPagesFailsTheJobWithAClearError)
{
    struct Case {
        const char* what;
        QString command;
        QStringList arguments;
        QString message;  // what the error starts with
    };
    const QList<Case> cases{
        {"deleted", "lpadmin", {"-x", "Vandeck_Gone"}, "Cannot create a print job on Vandeck_Gone: "},
        {"stopped",
         "cupsdisable",
         {"-r", "Out of toner", "Vandeck_Gone"},
         "Cannot print on Vandeck_Gone: the queue is stopped (Out of toner)"},
        {"rejecting", "cupsreject", {"Vandeck_Gone"}, "Cannot create a print job on Vandeck_Gone: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        PrintLab::run(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), "Vandeck_Gone"}, &status);
        ASSERT_EQ(status, 0);
        {
            SetupForm f("Vandeck_Gone");
            ASSERT_EQ(f.d->CurrentPrinter(), "Vandeck_Gone");
            QElapsedTimer clock;
            clock.start();
            Printer()->beginDoc();
            Printer()->canvas().textOut(10, 10, "Page one");
            PrintLab::run(c.command, c.arguments, &status);
            ASSERT_EQ(status, 0);
            // What the server now says of the queue, for a failure to show.
            const QString queueState = PrintLab::run("lpstat", {"-p", "Vandeck_Gone", "-a", "Vandeck_Gone"});
            f.d->PrinterSettings()->SetPaperSize("A5");  // read before; no server needed
            Printer()->newPage();
            Printer()->canvas().textOut(10, 10, "Page two");
            try {
                Printer()->endDoc();
                ADD_FAILURE() << "the job was reported as printed; the queue was: " << queueState.toStdString()
                              << "; its jobs: " << PrintLab::run("lpstat", {"-o", "Vandeck_Gone", "-l"}).toStdString();
            } catch (const EPrinter& e) {
                EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
            }
            EXPECT_FALSE(Printer()->printing());
            EXPECT_LT(clock.elapsed(), 10000);
        }
        EXPECT_EQ(PrintLab::run("lpstat", {"-o", "Vandeck_Gone"}, &status).trimmed().toStdString(), "")
            << "no job was queued";
        PrintLab::run("lpadmin", {"-x", "Vandeck_Gone"}, &status);
    }
}

}  // namespace
}  // namespace Vandeck
