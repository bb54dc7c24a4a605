#pragma once
// The profile store: named sections of keys in the user's win.ini ($XDG_CONFIG_HOME/vandeck/win.ini, by
// default ~/.config/vandeck/win.ini), read with a default and written one key at a time. A write replaces
// the file atomically under an advisory lock, so concurrent writers never lose each other's keys and a crash
// leaves either the old file or the new one. The folder is made with mode 0700, a new file with 0600; a
// linked file is written where the link points. Files beyond 1 MB are refused, as no profile file is one.

#include <QString>
#include <QStringList>

#include <functional>

namespace Vandeck {

class IniText;

class ProfileStore {
public:
    // The file of the current user, as the environment names it now.
    static QString defaultPath();

    explicit ProfileStore(QString path = defaultPath());
    const QString& path() const { return m_path; }

    // The key's value in the section, or defaultValue where the file, the section or the key is missing,
    // and where the file cannot be read (lastError() then says why).
    QString getProfileString(const QString& section, const QString& key, const QString& defaultValue) const;

    // Whether a file can hold the texts as they are (none would change its structure). A write of texts
    // that it holds can fail only for the file, and every write to that file fails alike.
    static bool holds(const QString& section, const QString& key, const QString& value);

    // The sections of the file, in its order; none where it is missing or cannot be read.
    QStringList sections() const;

    // Stores value under the key, creating the section and the key as needed, keeping the file's mode. False,
    // with lastError() saying why, when the file cannot be read whole or written, is read-only, stays locked
    // by another writer for seconds while the file does not change, or the file cannot hold the texts
    // (IniText::setValue says which it refuses); the file is then unchanged.
    bool writeProfileString(const QString& section, const QString& key, const QString& value) const;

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
