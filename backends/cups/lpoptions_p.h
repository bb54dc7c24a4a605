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
    // The user's file, the one programs write.
    static QString userFile();
    // Puts a destination's options into the user's file: the destination's line is replaced (a "Default"
    // line stays the default line), or one is added at the end; every other line stays byte for byte. Done
    // under the file's lock and replaced atomically, as the profile file is. False, with why set, where the
    // file cannot be rewritten or a name or value cannot be written on one line.
    static bool saveUserDestination(const QString& name, const CupsOptions& options, QString* why);
    // Reads lines of one file's text into this, later lines replacing earlier ones.
    void parse(const QByteArray& text);
};

// The line that names a destination with its options, values quoted where libcups must read them so; empty
// where a name or value holds a control character or a '#' (which libcups reads as a comment), or a name a
// blank or quote.
QByteArray lpOptionsLine(const QByteArray& keyword, const QString& name, const CupsOptions& options);

// Options as libcups reads them from a line of text ("a=1 b='two words' c={d=3}").
CupsOptions parsedOptions(const QByteArray& text);
// The members of a collection value ("{x-dimension=21000 y-dimension=29700}"); none where it is not one.
CupsOptions collectionMembers(const QString& value);

// The value of an option, or an empty string.
QString optionValue(const CupsOptions& options, const QString& name);

}  // namespace Vandeck
