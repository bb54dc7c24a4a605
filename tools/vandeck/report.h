#pragma once
// What a command of the vandeck tool reports: JSON for scripts, lines of text for a person, and the failures
// that did not stop it (a file of several that was not printed).

#include <vandeck/vandeckcore.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct Report {
    QJsonObject json;
    QStringList lines;
    QStringList failures;
};

// The tool's texts are translated in a context of its own: Tool::tr("...").
struct Tool {
    Q_DECLARE_TR_FUNCTIONS(vandeck)
};

// Names of printers and profiles compare as the print server and the profile file compare them: ASCII letters
// without regard to case, every other character as it is.
bool sameName(const QString& a, const QString& b);

// The listed printer of that name (letter case aside); raises where there is none, rather than taking the
// nearest name as the component does.
QString installedPrinter(const QString& name);

// The profile of that name as the profile file spells it: none where there is none; raises where the file
// cannot be read.
std::optional<QString> profileCalled(const QString& name);
// The same, raising where there is none.
QString existingProfile(const QString& name);
