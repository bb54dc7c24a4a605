#pragma once
// The profile store: named sections of keys in the user's win.ini ($XDG_CONFIG_HOME/vandeck/win.ini, by
// default ~/.config/vandeck/win.ini), read with a default and written a key or a section at a time. A write replaces
// the file atomically under an advisory lock, so concurrent writers never lose each other's keys and a crash
// leaves either the old file or the new one. The folder is made with mode 0700, a new file with 0600; a
// linked file is written where the link points. Files beyond 1 MB are refused, as no profile file is one.

#include <QString>
#include <QStringList>

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

namespace Vandeck {

class IniText;

// A section as the file held it at one moment: keys read from it never mix two writes of the file.
class ProfileSection {
public:
    // The key's value, or defaultValue where the section or the key is missing.
    QString value(const QString& key, const QString& defaultValue) const;
    // Whether the section has the key.
    bool has(const QString& key) const;

private:
    friend class ProfileStore;
    std::shared_ptr<const IniText> m_text;
    QByteArray m_name;
};

using ProfileKeys = QList<QPair<QString, QString>>;

class ProfileStore {
public:
    // The file of the current user, as the environment names it now.
    static QString defaultPath();

    explicit ProfileStore(QString path = defaultPath());
    const QString& path() const { return m_path; }

    // The key's value in the section, or defaultValue where the file, the section or the key is missing,
    // and where the file cannot be read (lastError() then says why).
    QString getProfileString(const QString& section, const QString& key, const QString& defaultValue) const;

    // The section as the file holds it now; a missing file or section has no keys. Where the file cannot be
    // read, lastError() says why (and the section has no keys).
    ProfileSection section(const QString& section) const;

    // The sections of the file, in its order; none where it is missing or cannot be read.
    QStringList sections() const;

    // Stores value under the key, creating the section and the key as needed, keeping the file's mode. False,
    // with lastError() saying why, when the file cannot be read whole or written, is read-only, stays locked
    // by another writer for seconds while the file does not change, or the file cannot hold the texts
    // (IniText::setValue says which it refuses); the file is then unchanged.
    bool writeProfileString(const QString& section, const QString& key, const QString& value) const;

    // Stores each key of keys as writeProfileString does, all in one replacement of the file: other programs
    // see the section as it was before or with every key. Keys that the file cannot hold as they are (they
    // would change its structure) are not written, each given in refused with why; the others are. False, with
    // lastError() saying why, where the file fails (as for writeProfileString); the file is then unchanged.
    bool writeProfileStrings(const QString& section, const ProfileKeys& keys, ProfileKeys* refused) const;

    // Removes every section of that name (and its keys), leaving the rest of the file as it was; removed
    // tells whether there was one. False, with lastError() saying why, where the file cannot be rewritten
    // (as for writeProfileString).
    bool removeSection(const QString& section, bool* removed) const;

    // Why the last call failed; empty after one that succeeded.
    const QString& lastError() const { return m_lastError; }

private:
    // Reads the whole file; a missing one is empty. False where it exists and cannot be read whole.
    bool readText(IniText* text) const;
    // Changes the file's text under the file's lock, replacing the file atomically.
    bool rewrite(const std::function<void(IniText&)>& change) const;

    QString m_path;
    mutable QString m_lastError;
};

}  // namespace Vandeck
