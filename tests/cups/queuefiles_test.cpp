// The kept copies of a queue's PPD and strings file against a server whose clock, stamps and "not modified"
// answers the test sets: a copy is used only while it cannot be older than the queue.
#include "fakeserver.h"

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/queuefiles_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <mutex>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace Vandeck {
namespace {

// What the server holds of queue Q, and its clock.
struct ServedQueue {
    QByteArray ppd, strings;
    qint64 ppdModified = 0;  // the PPD's Last-Modified
    qint64 now = 0;          // the Date of every answer
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray httpDate(qint64 time)
{
    char text[256];
    return httpGetDateString2(time_t(time), text, sizeof text);
}

// Answers as cupsd does: a PPD not modified since the time a request names is answered "304 Not Modified".
class QueueFileServer {
public:
    QueueFileServer()
        : m_server([this](const FakeRequest& request) { return answer(request); }), m_use(m_server.address())
    {
    }
    void serve(const ServedQueue& queue)
    {
        const std::lock_guard lock(m_mutex);
        m_queue = queue;
    }
    qsizetype requestCount() const { return m_server.requests().size(); }

private:
    QByteArray answer(const FakeRequest& request)
    {
        const std::lock_guard lock(m_mutex);
        const QByteArray date = "Date: " + httpDate(m_queue.now);
        if (request.path == "/printers/Q.ppd") {
            const QByteArray since = request.fields.value("if-modified-since");
            if (!since.isEmpty() && httpGetDateTime(since.constData()) >= m_queue.ppdModified)
                return FakeServer::answer("304 Not Modified", {}, {date});
            return FakeServer::answer("200 OK", m_queue.ppd, {date, "Last-Modified: " + httpDate(m_queue.ppdModified)});
        }
        if (request.path == "/strings/Q.strings")
            return FakeServer::answer("200 OK", m_queue.strings, {date});
        return FakeServer::answer("404 Not Found", {}, {date});
    }

    std::mutex m_mutex;
    ServedQueue m_queue;
    FakeServer m_server;
    ServerInUse m_use;
};

TEST(QueueFiles, AKeptCopyIsUsedOnlyWhileItCannotBeOlderThanTheQueue)
{
    constexpr qint64 t = 1800000000;  // a second of the server's clock
    const QueueStamp made{"urn:uuid:1", t - 100};
    struct Case {
        const char* what;
        QueueStamp firstStamp;
        qint64 firstPpdModified;
        QueueStamp laterStamp;
        qint64 laterPpdModified;
        bool kept;  // whether the later read is answered from the copy
    } const cases[] = {
        {"nothing changed since a read in a later second", made, t - 100, made, t - 100, true},
        // cupsd rewrites a PPD without a new stamp; a second rewrite in the second of the read leaves its time.
        {"a PPD read in the second it was rewritten, and rewritten again in that second", made, t, made, t, false},
        {"a change in the second of the read, and another in that second",
         {"urn:uuid:1", t},
         t - 100,
         {"urn:uuid:1", t},
         t - 100,
         false},
        {"another queue of the same name, made in the same second",
         made,
         t - 100,
         {"urn:uuid:2", t - 100},
         t - 100,
         false},
        {"a change of the queue that left its PPD alone", made, t - 100, {"urn:uuid:1", t - 50}, t - 100, false},
    };
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir cache;  // no copy from before
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        QueueFileServer server;
        CupsConnection connection;

        server.serve({"*PPD-Adobe: first", "\"tray-1\" = \"First\";", c.firstPpdModified, t});
        const std::optional<QueueFiles> first = queueFiles(connection, "Q", c.firstStamp);
        ASSERT_TRUE(first) << connection.lastError().toStdString();
        EXPECT_EQ(first->ppd.toStdString(), "*PPD-Adobe: first");

        server.serve({"*PPD-Adobe: later", "\"tray-1\" = \"Later\";", c.laterPpdModified, t + 10});
        const qsizetype before = server.requestCount();
        const std::optional<QueueFiles> later = queueFiles(connection, "Q", c.laterStamp);
        ASSERT_TRUE(later) << connection.lastError().toStdString();
        if (c.kept) {
            EXPECT_EQ(later->strings.toStdString(), "\"tray-1\" = \"First\";");
            EXPECT_EQ(server.requestCount() - before, 1) << "only whether the PPD changed";
        } else {
            EXPECT_EQ(later->ppd.toStdString(), "*PPD-Adobe: later");
            EXPECT_EQ(later->strings.toStdString(), "\"tray-1\" = \"Later\";");
        }
    }
    qputenv("XDG_CACHE_HOME", savedCache);
}

// The cache folder as a hostile neighbour may leave it: the cache's file replaced by a link to another file or
// by a pipe, and files of others beside it. Nothing but the cache's own files is written or removed, and
// nothing blocks.
TEST(QueueFiles, AHostileCacheFolderLosesNothingAndBlocksNothing)
{
    constexpr qint64 t = 1800000000;
    const QueueStamp made{"urn:uuid:1", t - 100};
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir root;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.path() + "/cache"));
    QueueFileServer server;
    CupsConnection connection;
    server.serve({"*PPD-Adobe: first", "", t - 100, t});
    ASSERT_TRUE(queueFiles(connection, "Q", made));
    const QDir folder(root.path() + "/cache/vandeck/queues");
    const QStringList kept = folder.entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString cacheFile = folder.filePath(kept.first());

    const auto age = [](const QString& path, int days) {
        const timespec old[2] = {{time(nullptr) - days * 86400, 0}, {time(nullptr) - days * 86400, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    };
    const auto plant = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    const QString victim = root.path() + "/victim";
    plant(victim, "not the cache's");
    const QString unrelated = folder.filePath("passwd");
    plant(unrelated, "root:x:0:0");
    age(unrelated, 40);
    const QString oldEntry = folder.filePath(QString(64, u'a'));
    plant(oldEntry, "an unused queue's");
    age(oldEntry, 40);

    // A link in the cache file's place: the next write replaces the link, never what it points to.
    QFile::remove(cacheFile);
    ASSERT_TRUE(QFile::link(victim, cacheFile));
    server.serve({"*PPD-Adobe: later", "", t - 100, t + 10});
    const std::optional<QueueFiles> later = queueFiles(connection, "Q", made);
    ASSERT_TRUE(later) << connection.lastError().toStdString();
    EXPECT_EQ(later->ppd, "*PPD-Adobe: later") << "a link is no kept copy";
    EXPECT_EQ(contents(victim), "not the cache's");
    EXPECT_FALSE(QFileInfo(cacheFile).isSymLink());
    EXPECT_TRUE(QFile::exists(unrelated)) << "only the cache's own files are pruned";
    EXPECT_FALSE(QFile::exists(oldEntry)) << "an unused queue's file is pruned";

    // A pipe in its place is neither waited on nor read.
    QFile::remove(cacheFile);
    ASSERT_EQ(::mkfifo(QFile::encodeName(cacheFile).constData(), 0600), 0);
    const std::optional<QueueFiles> again = queueFiles(connection, "Q", made);
    ASSERT_TRUE(again) << connection.lastError().toStdString();
    EXPECT_EQ(again->ppd, "*PPD-Adobe: later");
    EXPECT_TRUE(QFileInfo(cacheFile).isFile()) << "replaced by a kept copy";
    qputenv("XDG_CACHE_HOME", savedCache);
}

}  // namespace
}  // namespace Vandeck
