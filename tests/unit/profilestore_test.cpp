#include "core/profilestore_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vandeck {
namespace {

int mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return int(st.st_mode & 07777);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProfileStore, LivesInTheUsersConfigFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(ProfileStore::defaultPath(), "/somewhere/config/vandeck/win.ini");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ProfileStore::defaultPath(), QDir::homePath() + "/.config/vandeck/win.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ProfileStore::defaultPath(), QDir::homePath() + "/.config/vandeck/win.ini");
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(ProfileStore, CreatesAPrivateFolderAndFileOnTheFirstWrite)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/config/vandeck/win.ini";
    const ProfileStore store(path);
    EXPECT_EQ(store.getProfileString("DemoPrinter1", "Copies", "7"), "7") << "no file: the default";
    ASSERT_TRUE(store.writeProfileString("DemoPrinter1", "Copies", "2"));
    EXPECT_EQ(mode(dir.path() + "/config/vandeck"), 0700);
    EXPECT_EQ(mode(dir.path() + "/config"), 0700);
    EXPECT_EQ(mode(path), 0600);
    EXPECT_EQ(store.getProfileString("demoprinter1", "copies", "7"), "2");
    EXPECT_EQ(store.getProfileString("DemoPrinter1", "Duplex", "0"), "0");
    EXPECT_EQ(contents(path), "[DemoPrinter1]\nCopies=2\n");
    EXPECT_EQ(QDir(dir.path() + "/config/vandeck").entryList(QDir::Files | QDir::Hidden),
              QStringList({"win.ini", "win.ini.lock"}))
        << "no temporary file is left behind";
}

TEST(ProfileStore, AFailedWriteChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/win.ini";
    const ProfileStore store(path);
    ASSERT_TRUE(store.writeProfileString("A", "k", "v"));
    const QByteArray before = contents(path);

    EXPECT_FALSE(store.writeProfileString("A", "k", "two\nlines"));
    EXPECT_EQ(store.lastError(), "refused to write a line break or zero character");
    EXPECT_FALSE(store.writeProfileString("A]", "k", "v"));
    EXPECT_FALSE(store.writeProfileString("A", "k=", "v"));
    EXPECT_EQ(contents(path), before);
    EXPECT_TRUE(store.writeProfileString("A", "k", "v"));
    EXPECT_EQ(store.lastError(), "") << "a write that succeeds leaves no error behind";

    // A folder that cannot be made: its parent is a file.
    const ProfileStore blocked(path + "/vandeck/win.ini");
    EXPECT_FALSE(blocked.writeProfileString("A", "k", "v"));
    EXPECT_TRUE(blocked.lastError().startsWith("cannot create"));
    EXPECT_EQ(contents(path), before);

    // A file that cannot be replaced: a folder stands in its place.
    const QString occupied = dir.path() + "/occupied.ini";
    ASSERT_TRUE(QDir().mkpath(occupied + "/inside"));
    EXPECT_FALSE(ProfileStore(occupied).writeProfileString("A", "k", "v"));
    EXPECT_EQ(QDir(dir.path()).entryList({"occupied.ini.*"}, QDir::Files), QStringList({"occupied.ini.lock"}));
}

TEST(ProfileStore, ALinkedFileIsWrittenWhereTheLinkPoints)
{
    QTemporaryDir dir;
    const QString target = dir.path() + "/dotfiles/win.ini";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/dotfiles"));
    ASSERT_TRUE(QFile::link(target, dir.path() + "/win.ini"));  // the target does not exist yet
    const ProfileStore store(dir.path() + "/win.ini");
    ASSERT_TRUE(store.writeProfileString("A", "k", "1"));
    ASSERT_TRUE(store.writeProfileString("A", "j", "2"));
    EXPECT_TRUE(QFileInfo(dir.path() + "/win.ini").isSymLink()) << "the link stays a link";
    EXPECT_EQ(contents(target), "[A]\nk=1\nj=2\n");
    EXPECT_EQ(store.getProfileString("A", "j", ""), "2");
}

TEST(ProfileStore, AFileItMustNotReplaceIsLeftAsItIsWithAClearError)
{
    QTemporaryDir dir;
    QString why;
    const auto refused = [&](const QString& path) {
        why.clear();
        const QByteArray before = contents(path);
        const ProfileStore store(path);
        const bool written = store.writeProfileString("A", "k", "v");
        why = store.lastError();
        EXPECT_EQ(contents(path), before) << path.toStdString();
        return !written;
    };

    const QString readOnly = dir.path() + "/readonly.ini";
    ASSERT_TRUE(ProfileStore(readOnly).writeProfileString("A", "k", "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    EXPECT_TRUE(refused(readOnly));
    EXPECT_EQ(why, readOnly + " is read-only");

    const QString huge = dir.path() + "/huge.ini";
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray((1 << 20) + 1, '#'));
    big.close();
    EXPECT_TRUE(refused(huge));
    EXPECT_EQ(why, huge + " is larger than 1024 kB, which no file of its kind is");
    const ProfileStore hugeStore(huge);
    hugeStore.getProfileString("A", "k", "");
    EXPECT_FALSE(hugeStore.lastError().isEmpty()) << "reading reports it as well";

    // A pipe (here behind a link) would block every reader until something writes into it.
    const QString pipe = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkedPipe = dir.path() + "/linked-pipe.ini";
    ASSERT_TRUE(QFile::link(pipe, linkedPipe));
    const ProfileStore pipeStore(linkedPipe);
    EXPECT_EQ(pipeStore.getProfileString("A", "k", "default"), "default");
    EXPECT_EQ(pipeStore.lastError(), "cannot read " + pipe + ": it is a pipe, not a file");
    EXPECT_TRUE(pipeStore.sections().isEmpty());
    EXPECT_FALSE(pipeStore.writeProfileString("A", "k", "v"));
    EXPECT_EQ(pipeStore.lastError(), "cannot read " + pipe + ": it is a pipe, not a file");

    // The lock file is not opened through a link (which would make a file wherever it leads) or a pipe.
    const QString locked = dir.path() + "/locked.ini";
    ASSERT_TRUE(QFile::link(dir.path() + "/made-by-the-lock", locked + ".lock"));
    EXPECT_TRUE(refused(locked));
    EXPECT_FALSE(QFile::exists(dir.path() + "/made-by-the-lock"));
    QFile::remove(locked + ".lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(locked + ".lock").constData(), 0600), 0);
    EXPECT_TRUE(refused(locked));
    EXPECT_EQ(why, locked + ".lock is not a file");

    const QString unreadable = dir.path() + "/unreadable.ini";  // a folder cannot be read as a file
    ASSERT_TRUE(QDir().mkpath(unreadable));
    const ProfileStore unreadableStore(unreadable);
    EXPECT_EQ(unreadableStore.getProfileString("A", "k", "default"), "default");
    EXPECT_TRUE(unreadableStore.lastError().startsWith("cannot read " + unreadable));
    EXPECT_TRUE(refused(unreadable));
    EXPECT_TRUE(why.startsWith("cannot read " + unreadable)) << why.toStdString();
}

// Another user's file (reached through a link, say) is not replaced: the new version would be the writer's,
// and its owner could no longer read their own profiles. Run as root only, which can give a file away.
TEST(ProfileStore, AnotherUsersFileIsLeftAsItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    QTemporaryDir dir;
    const QString theirs = dir.path() + "/theirs.ini";
    ASSERT_TRUE(ProfileStore(theirs).writeProfileString("Theirs", "Copies", "1"));
    QFile::remove(theirs + ".lock");
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    const QString link = dir.path() + "/win.ini";
    ASSERT_TRUE(QFile::link(theirs, link));
    const ProfileStore store(link);
    EXPECT_FALSE(store.writeProfileString("Theirs", "Copies", "2"));
    EXPECT_EQ(store.lastError(), theirs + " belongs to another user; it is left as it is");
    EXPECT_EQ(store.getProfileString("Theirs", "Copies", ""), "1") << "it is still read";
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(theirs).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_FALSE(QFile::exists(theirs + ".lock")) << "no lock of this user's left beside it";
}

TEST(ProfileStore, AWriteKeepsTheFilesMode)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/win.ini";
    const ProfileStore store(path);
    ASSERT_TRUE(store.writeProfileString("A", "k", "1"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(store.writeProfileString("A", "k", "2"));
    EXPECT_EQ(mode(path), 0640);
}

// A profile file with k=1 written, whose lock another open file description of the lock file takes, as
// another program's would.
struct LockedByAnother {
    QTemporaryDir dir;
    const QString path = dir.path() + "/win.ini";
    const ProfileStore store{path};
    int other = -1;

    // Writes the first value and takes the lock; false where either failed.
    bool lock()
    {
        if (!store.writeProfileString("A", "k", "1"))
            return false;
        other = ::open(QFile::encodeName(path + ".lock").constData(), O_RDWR);
        return other >= 0 && ::flock(other, LOCK_EX) == 0;
    }
    void release()
    {
        if (other >= 0)
            ::close(other);
        other = -1;
    }
    ~LockedByAnother() { release(); }
};

TEST(ProfileStore, ALockHeldByAnotherWriterFailsTheWriteAfterSeconds)
{
    LockedByAnother f;
    ASSERT_TRUE(f.lock());
    EXPECT_FALSE(f.store.writeProfileString("A", "k", "2"));
    EXPECT_EQ(f.store.lastError(), f.path + " is locked by another program (" + f.path + ".lock)");
    f.release();
    EXPECT_EQ(f.store.getProfileString("A", "k", ""), "1") << "nothing lost";
    EXPECT_TRUE(f.store.writeProfileString("A", "k", "2"));
}

// Shown with the lock in the test's hand, so a write that ignored it could not pass by luck of timing.
TEST(ProfileStore, AWriteWaitsWhileAnotherWriterHoldsTheLockAndGoesOnWhenItIsReleased)
{
    LockedByAnother f;
    ASSERT_TRUE(f.lock());
    std::atomic<bool> released = false;
    QByteArray whileHeld;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        whileHeld = contents(f.path);
        released = true;
        ::flock(f.other, LOCK_UN);
    });
    const bool written = f.store.writeProfileString("A", "k", "2");
    const bool waited = released;
    holder.join();
    EXPECT_TRUE(written) << f.store.lastError().toStdString();
    EXPECT_TRUE(waited) << "the write ended before the lock was released";
    EXPECT_EQ(whileHeld, "[A]\nk=1\n") << "written while another writer held the lock";
    EXPECT_EQ(contents(f.path), "[A]\nk=2\n");
}

// Other writers taking their turns one after another, for longer in all than a write waits for a writer that
// keeps the lock: the write waits for its own turn and loses nothing. The test holds the lock and replaces the
// file as each of those writers would, so the lock is never free between their turns.
TEST(ProfileStore, AWriteWaitsWhileOtherWritersTakeTurnsForLongerThanTheLockWait)
{
    LockedByAnother f;
    ASSERT_TRUE(f.lock());
    std::atomic<bool> released = false;
    std::thread others([&] {
        for (int turn = 1; turn <= 8; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            QFile next(f.path + ".next");
            if (next.open(QIODevice::WriteOnly))
                next.write("[A]\nk=1\nturn=" + QByteArray::number(turn) + "\n");
            next.close();
            ::rename(QFile::encodeName(next.fileName()).constData(), QFile::encodeName(f.path).constData());
        }
        released = true;
        ::flock(f.other, LOCK_UN);
    });
    const bool written = f.store.writeProfileString("A", "k", "2");
    const bool waited = released;
    others.join();
    EXPECT_TRUE(written) << f.store.lastError().toStdString();
    EXPECT_TRUE(waited) << "the write ended before the lock was released";
    EXPECT_EQ(contents(f.path), "[A]\nk=2\nturn=8\n") << "every turn kept";
}

}  // namespace
}  // namespace Vandeck
