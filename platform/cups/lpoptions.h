#pragma once
// The lpoptions files: the system's ($CUPS_SERVERROOT/lpoptions) and the user's (~/.cups/lpoptions). They
// name the user's default printer, the printer instances ("name/instance") and each destination's saved
// options; the user's file wins over the system's.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Vandeck {

using CupsOptions = QList<QPair<QString, QString>>;

struct LpDestination {
    QString name;  // "printer" or "printer/instance"
    CupsOptions options;
};

struct LpOptions {
    QString defaultDestination;  // empty when neither file names one
    QList<LpDestination> destinations;

    const LpDestination* find(const QString& name) const;
    static LpOptions read();
    // The files read, the system's first.
    static QStringList files();
    // Reads lines of one file's text into this, later lines replacing earlier ones.
    void parse(const QByteArray& text);
};

// The value of an option, or an empty string.
QString optionValue(const CupsOptions& options, const QString& name);

}  // namespace Vandeck
