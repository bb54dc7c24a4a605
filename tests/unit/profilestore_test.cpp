#include "platform/profilestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

    QString why;
    EXPECT_FALSE(store.writeProfileString("A", "k", "two\nlines", &why));
    EXPECT_EQ(why, "refused to write a line break or zero character");
    EXPECT_FALSE(store.writeProfileString("A]", "k", "v", &why));
    EXPECT_FALSE(store.writeProfileString("A", "k=", "v", &why));
    EXPECT_EQ(contents(path), before);

    // A folder that cannot be made: its parent is a file.
    const ProfileStore blocked(path + "/vandeck/win.ini");
    EXPECT_FALSE(blocked.writeProfileString("A", "k", "v", &why));
    EXPECT_TRUE(why.startsWith("cannot create"));
    EXPECT_EQ(contents(path), before);

    // A file that cannot be replaced: a folder stands in its place.
    const QString occupied = dir.path() + "/occupied.ini";
    ASSERT_TRUE(QDir().mkpath(occupied + "/inside"));
    EXPECT_FALSE(ProfileStore(occupied).writeProfileString("A", "k", "v", &why));
    EXPECT_EQ(QDir(dir.path()).entryList({"occupied.ini.*"}, QDir::Files), QStringList({"occupied.ini.lock"}));
}

}  // namespace
}  // namespace Vandeck
