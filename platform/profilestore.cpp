/*
 * Reads and edits a file of named sections, using LockedFile for the bytes and IniText for their
 * meaning. Nothing is cached: each lookup reads and parses the whole file again. Both kinds of
 * change run as a callback inside rewrite(). The calls that read or change the file clear
 * m_lastError first, so it describes the latest of them alone.
 */
#include "platform/profilestore.h"

#include "platform/initext.h"
#include "platform/lockedfile.h"
#include "platform/logging.h"

#include <QCoreApplication>
#include <QDir>

namespace Vandeck {

namespace {

// No profile file comes near this: a thousand profiles take about 200 kB. A larger file is not one, and
// reading it on every key would stall the program.
constexpr qint64 sizeLimit = 1 << 20;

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
    // Once the file is read, only a missing section or key gives the default; a key found with an
    // empty value gives an empty string.
    return value ? QString::fromUtf8(*value) : defaultValue;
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

bool ProfileStore::holds(const QString& section, const QString& key, const QString& value)
{
    // Tries the texts on an empty IniText, the same test writeProfileString() makes before it
    // touches the file.
    return IniText().setValue(section.toUtf8(), key.toUtf8(), value.toUtf8());
}

bool ProfileStore::writeProfileString(const QString& section, const QString& key, const QString& value) const
{
    m_lastError.clear();
    const QByteArray sectionBytes = section.toUtf8();
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    // Texts the file cannot hold are refused before anything waits for the lock or touches the folder.
    if (IniText probe; !probe.setValue(sectionBytes, keyBytes, valueBytes)) {
        // The reason is itself translated, then put into the translated sentence at %1.
        m_lastError = QCoreApplication::translate("Vandeck", "refused to write %1")
                          .arg(QCoreApplication::translate("Vandeck", probe.lastError().constData()));
        return false;
    }
    return rewrite([&](IniText& text) { text.setValue(sectionBytes, keyBytes, valueBytes); });
}

bool ProfileStore::removeSection(const QString& section, bool* removed) const
{
    m_lastError.clear();
    *removed = false;
    // The callback sets the flag before the file is replaced, so removed tells something only when
    // the call returns true.
    return rewrite([&](IniText& text) { *removed = text.removeSection(section.toUtf8()); });
}

bool ProfileStore::rewrite(const std::function<void(IniText&)>& change) const
{
    // The callback edits the text as LockedFile hands it over, not a copy from an earlier lookup,
    // and returns the result through content.
    const LockedFile file(m_path, sizeLimit);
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
