/*
 * Turns calls in QString into lookups and edits on the UTF-8 text of an IniText, and leaves
 * opening, locking and replacing the file to LockedFile. Each call on the store reads the file
 * afresh; a ProfileSection keeps what it read. Reads go through readText(), writes through
 * rewrite(), which edits the text while the lock is held. The const methods share m_lastError and
 * clear it when they start, so it must be looked at before the next call, and threads that share a
 * store need a lock of their own.
 */
#include "core/profilestore_p.h"

#include "core/initext_p.h"
#include "core/lockedfile_p.h"
#include "core/logging_p.h"

#include <QCoreApplication>
#include <QDir>

#include <array>

namespace Vandeck {

namespace {

// No profile file comes near this: a thousand profiles take about 200 kB. A larger file is not one, and
// reading it on every key would stall the program.
constexpr qint64 sizeLimit = 1 << 20;

// A name that holds bytes that are not UTF-8 (kept as lone surrogates) would be written as another name.
bool isUnicode(const QString& text)
{
    return QStringView(text).isValidUtf16();
}

QString notUnicode()
{
    return QCoreApplication::translate("Vandeck", "refused to write %1")
        .arg(QCoreApplication::translate("Vandeck", "bytes that are not UTF-8"));
}

}  // namespace

QString ProfileStore::defaultPath()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/vandeck/win.ini");
}

ProfileStore::ProfileStore(QString path) : m_path(std::move(path))
{
}

bool ProfileStore::readText(IniText* text) const
{
    const LockedFile file(m_path, sizeLimit);
    QByteArray content;
    if (!file.read(&content)) {
        m_lastError = file.lastError();
        return false;
    }
    *text = IniText(content);
    return true;
}

QString ProfileStore::getProfileString(const QString& section, const QString& key, const QString& defaultValue) const
{
    m_lastError.clear();
    IniText text;
    if (!readText(&text))
        return defaultValue;
    const auto value = text.value(section.toUtf8(), key.toUtf8());
    // A key with nothing after its '=' counts as found, so the answer is an empty text and not the
    // default.
    return value ? QString::fromUtf8(*value) : defaultValue;
}

QString ProfileSection::value(const QString& key, const QString& defaultValue) const
{
    const auto found = m_text ? m_text->value(m_name, key.toUtf8()) : std::nullopt;
    return found ? QString::fromUtf8(*found) : defaultValue;
}

bool ProfileSection::has(const QString& key) const
{
    return m_text && m_text->value(m_name, key.toUtf8()).has_value();
}

ProfileSection ProfileStore::section(const QString& section) const
{
    m_lastError.clear();
    ProfileSection result;
    if (!isUnicode(section))
        m_lastError = notUnicode();
    else if (IniText text; readText(&text)) {
        // The text is const and shared, so copies of the section are cheap and later writes to the
        // file do not show in them.
        result.m_text = std::make_shared<const IniText>(std::move(text));
        result.m_name = section.toUtf8();
    }
    return result;
}

QStringList ProfileStore::sections() const
{
    m_lastError.clear();
    IniText text;
    QStringList names;
    if (readText(&text))
        for (const QByteArray& name : text.sections())
            names.append(QString::fromUtf8(name));
    else
        qCDebug(lcProfiles) << "no profiles listed:" << m_lastError;
    return names;
}

bool ProfileStore::writeProfileString(const QString& section, const QString& key, const QString& value) const
{
    m_lastError.clear();
    ProfileKeys refused;
    if (!writeProfileStrings(section, {{key, value}}, &refused))
        return false;
    // writeProfileStrings() can answer true although it refused the key, so the refusal is turned
    // into false here.
    if (refused.isEmpty())
        return true;
    m_lastError = refused.first().second;
    return false;
}

bool ProfileStore::writeProfileStrings(const QString& section, const ProfileKeys& keys, ProfileKeys* refused) const
{
    m_lastError.clear();
    refused->clear();
    // Texts the file cannot hold are refused before anything waits for the lock or touches the folder.
    QList<std::array<QByteArray, 2>> held;
    for (const auto& [key, value] : keys) {
        if (!isUnicode(section) || !isUnicode(key) || !isUnicode(value))
            refused->append({key, notUnicode()});
        else if (IniText probe; probe.setValue(section.toUtf8(), key.toUtf8(), value.toUtf8()))
            held.append({key.toUtf8(), value.toUtf8()});
        else
            refused->append({key, QCoreApplication::translate("Vandeck", "refused to write %1")
                                      .arg(QCoreApplication::translate("Vandeck", probe.lastError().constData()))});
    }
    // Also reached when every key was refused: the answer is true with the file untouched, so the
    // caller has to look at refused.
    if (held.isEmpty())
        return true;
    return rewrite([&](IniText& text) {
        for (const auto& [key, value] : held)
            text.setValue(section.toUtf8(), key, value);
    });
}

bool ProfileStore::removeSection(const QString& section, bool* removed) const
{
    m_lastError.clear();
    *removed = false;
    if (!isUnicode(section)) {
        m_lastError = notUnicode();
        return false;
    }
    // removed is set before the file is written, so it means something only when the call answers
    // true.
    return rewrite([&](IniText& text) { *removed = text.removeSection(section.toUtf8()); });
}

bool ProfileStore::rewrite(const std::function<void(IniText&)>& change) const
{
    const LockedFile file(m_path, sizeLimit);
    // The text is parsed from what LockedFile read under the lock; an earlier read could lack
    // another writer's keys, and writing it back would wipe them out.
    if (file.rewrite([&](QByteArray& content, QString&) {
            IniText text(content);
            change(text);
            content = text.content();
            return true;
        }))
        return true;
    m_lastError = file.lastError();
    return false;
}

}  // namespace Vandeck
