/*
 * Runs the print lab's command-line tools and reads back what its printers and PPD queues leave in
 * the lab folder. A test takes the printer's job ids, prints, and passes those ids to
 * waitForJob(), whose captured document pageSizes() and ink() can then measure. Those two,
 * lpoptionsChoices() and the test base all start their tools through run(). Since other processes
 * write the files, the waiting methods look again and again until a deadline, then record a test
 * failure and return an empty value rather than stop the test.
 */
#include "printlab.h"

#include "simfixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <vector>

namespace Vandeck {

QString PrintLab::folder()
{
    const QString lab = qEnvironmentVariable("VANDECK_PRINTLAB");
    if (lab.isEmpty())
        ADD_FAILURE() << "no print lab: run the tests through scripts/test, or start one with scripts/printlab";
    return lab;
}

// Started with posix_spawn, not QProcess: the notification tests also run under ThreadSanitizer, which cannot
// follow the clone() that QProcess starts its programs with. The program's errors are not shown; it has 30 s
// to end, or it is killed.
namespace {

// The words of a command line, as execve takes them.
struct CommandLine {
    CommandLine(const QString& program, const QStringList& arguments) : words{QFile::encodeName(program)}
    {
        for (const QString& argument : arguments)
            words.push_back(argument.toUtf8());
        // The pointers are taken only once words is complete. They borrow its buffers, so the
        // object must live until the spawn call has returned.
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
    }
    std::vector<QByteArray> words;
    std::vector<char*> argv;
};

}  // namespace

BackgroundProgram::BackgroundProgram(const QString& program, const QStringList& arguments)
{
    CommandLine command(program, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp returns an error number and may leave the pid undefined on failure; zero is
    // what started() and end() take as "not running".
    if (posix_spawnp(&m_pid, command.argv[0], &actions, nullptr, command.argv.data(), environ) != 0)
        m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

// May be called twice, as the destructor calls it again: the zeroed pid keeps a second call from
// signalling a process that has since got the same number. The wait has no deadline, so the
// program must be one that ends on SIGTERM.
void BackgroundProgram::end()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
}

QString PrintLab::run(const QString& program, const QStringList& arguments, int* exitCode)
{
    // Stays -1 unless the program exits by itself: also when it cannot be started, is killed at
    // the deadline or dies of a signal.
    if (exitCode)
        *exitCode = -1;
    int output[2];
    // Close-on-exec keeps both pipe ends out of the program; the copy that dup2 makes as its
    // standard output stays open.
    if (pipe2(output, O_CLOEXEC) != 0)
        return QString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    CommandLine command(program, arguments);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, command.argv[0], &actions, nullptr, command.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, read() would never report the end of the output and
    // the loop would wait out the deadline.
    close(output[1]);
    QByteArray text;
    const QDeadlineTimer deadline(30000);
    pollfd readable{output[0], POLLIN, 0};
    while (spawned == 0 && poll(&readable, 1, int(deadline.remainingTime())) > 0) {
        char chunk[4096];
        const ssize_t n = read(output[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        text.append(chunk, n);
    }
    close(output[0]);
    if (spawned != 0)
        return QString();
    // A program that closed its output may still be running: it too has until the deadline.
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    // Zero means still running. The second waitpid reaps the killed program, and the output read
    // so far is still returned.
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (ended == pid && WIFEXITED(status) && exitCode) {
        *exitCode = WEXITSTATUS(status);
    }
    return QString::fromUtf8(text);
}

QStringList PrintLab::jobIds(const QString& printer)
{
    QStringList ids;
    const QDir jobs(folder() + "/printers/" + printer + "/jobs");
    // Strips "job-" and ".env", four characters each: "job-12.env" has 10, so mid(4, 2) gives
    // "12".
    for (const QString& file : jobs.entryList({"job-*.env"}, QDir::Files))
        ids << file.mid(4, file.size() - 8);
    // Compared as numbers, because as text "10" would come before "9".
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return ids;
}

CapturedJob PrintLab::waitForJob(const QString& printer, const QStringList& before)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        for (const QString& id : jobIds(printer)) {
            if (before.contains(id))
                continue;
            const QString base = folder() + "/printers/" + printer + "/jobs/job-" + id;
            CapturedJob job{base + ".pdf", {}};
            QFile env(base + ".env");
            if (!env.open(QIODevice::ReadOnly))
                continue;
            // Splits at the first '=' only, so a value may contain more of them; blank lines and
            // lines without a name are skipped.
            for (const QByteArray& line : env.readAll().split('\n'))
                if (const qsizetype equals = line.indexOf('='); equals > 0)
                    job.ipp.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
            return job;
        }
        QThread::msleep(50);
    }
    ADD_FAILURE() << "no job reached " << printer.toStdString();
    return {};
}

QStringList PrintLab::lpoptionsChoices(const QString& queue, const QString& option)
{
    for (const QString& line : run("lpoptions", {"-p", queue, "-l"}).split(u'\n')) {
        // The slash ends the keyword, so "Page" does not match "PageSize/Media Size: *A4 Letter";
        // "PageSize" does, and gives A4 and Letter.
        if (!line.startsWith(option + u'/'))
            continue;
        QStringList choices = line.section(u':', 1).split(u' ', Qt::SkipEmptyParts);
        for (QString& choice : choices)
            choice.remove(u'*');
        return choices;
    }
    return {};
}

QByteArray PrintLab::ppdQueueOutput(const QString& name, const QDateTime& since)
{
    const QString path = folder() + "/output/" + name + ".ps";
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (QFileInfo(path).lastModified() >= since && file.open(QIODevice::ReadOnly)) {
            const QByteArray ps = file.readAll();
            // The end of the document (at the end: a prolog may quote "%%EOF"), and of the driver's job
            // language where it speaks one.
            QByteArray end = ps.right(4096);
            // Trailing "\n\x04\n" after "%%EOF" is cut off so that endsWith() can match. The cast
            // is needed because isspace is undefined for negative char values.
            while (!end.isEmpty() && (std::isspace(static_cast<unsigned char>(end.back())) || end.back() == '\x04'))
                end.chop(1);
            if (ps.contains("@PJL ENTER") ? end.contains("@PJL EOJ") : end.endsWith("%%EOF"))
                return ps;
        }
        QThread::msleep(50);
    }
    ADD_FAILURE() << "the PPD queue " << name.toStdString() << " wrote nothing";
    return {};
}

void expectA5AlternateTwoSidedTwoDraftCopies(const CapturedJob& job)
{
    // IPP gives media dimensions in hundredths of a millimetre: 148 mm x 210 mm is 14800 x 21000.
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("x-dimension=14800 y-dimension=21000"))
        << job.ipp.value("IPP_MEDIA_COL").toStdString();
    EXPECT_TRUE(job.ipp.value("IPP_MEDIA_COL").contains("media-source=alternate"));
    EXPECT_EQ(job.ipp.value("IPP_SIDES"), "two-sided-long-edge");
    EXPECT_EQ(job.ipp.value("IPP_COPIES"), "2");
    EXPECT_EQ(job.ipp.value("IPP_PRINT_QUALITY"), "draft");
}

void CupsTest::SetUp()
{
    ASSERT_FALSE(PrintLab::folder().isEmpty());
    // A job that an earlier test left on its way to a printer must not pass for one of this test's.
    const QDeadlineTimer deadline(60000);
    while (!PrintLab::run("lpstat", {"-o"}).trimmed().isEmpty() && !deadline.hasExpired())
        QThread::msleep(50);
    m_cups = std::make_shared<CupsPrintSystem>();
    setCurrentPrintSystem(m_cups);
    SetPrinter(std::make_unique<TPrinter>(m_cups));
}

void CupsTest::TearDown()
{
    // The printer goes first, while m_cups still holds the print system it was made with.
    SetPrinter(nullptr);
    setCurrentPrintSystem(nullptr);
}

QStringList PrintLab::pageSizes(const QString& pdf)
{
    QStringList sizes;
    const QString info = run("pdfinfo", {"-f", "1", "-l", "99", pdf});
    for (const QString& line : info.split(u'\n')) {
        if (!line.startsWith("Page") || !line.contains(" size: "))
            continue;
        const QStringList words = line.section(" size: ", 1).split(u' ', Qt::SkipEmptyParts);
        // The words of "419.53 x 595.28 pts" are width, "x", height, so this gives "420x595".
        sizes << QStringLiteral("%1x%2").arg(qRound(words[0].toDouble())).arg(qRound(words[2].toDouble()));
    }
    return sizes;
}

QRectF PrintLab::ink(const QString& pdf, int page)
{
    const QTemporaryDir folder;
    const QString number = QString::number(page);
    // Both branches must end in page.png: pdftoppm adds the ending itself, and -singlefile keeps
    // it from adding a page number. At 36 dpi one pixel is 2 points, which limits how exact the
    // box can be.
    if (pdf.endsWith(".ps"))
        run("gs", {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=png16m", "-r36", "-sPageList=" + number,
                   "-sOutputFile=" + folder.filePath("page.png"), pdf});
    else
        run("pdftoppm", {"-r", "36", "-png", "-singlefile", "-f", number, "-l", number, pdf, folder.filePath("page")});
    const QImage sheet(folder.filePath("page.png"));
    // A failed rendering leaves no image; returning here also avoids dividing by a zero size.
    if (sheet.isNull())
        return QRectF();
    const QRectF box = inkBox(sheet);
    return QRectF(box.x() / sheet.width(), box.y() / sheet.height(), box.width() / sheet.width(),
                  box.height() / sheet.height());
}

}  // namespace Vandeck
