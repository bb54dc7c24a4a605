#include "platform/cups/lpoptions.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>

namespace Vandeck {

const LpDestination* LpOptions::find(const QString& name) const
{
    for (const LpDestination& destination : destinations)
        if (destination.name.compare(name, Qt::CaseInsensitive) == 0)
            return &destination;
    return nullptr;
}

void LpOptions::parse(const QByteArray& text)
{
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const bool isDefault = line.startsWith("Default ") || line.startsWith("Default\t");
        if (!isDefault && !line.startsWith("Dest ") && !line.startsWith("Dest\t"))
            continue;
        const QByteArray rest = line.mid(line.indexOf(' ') >= 0 ? line.indexOf(' ') + 1 : line.size()).trimmed();
        const qsizetype space = rest.indexOf(' ');
        const QString name = QString::fromUtf8(space < 0 ? rest : rest.left(space));
        if (name.isEmpty())
            continue;
        LpDestination destination{name, {}};
        cups_option_t* parsed = nullptr;
        const QByteArray options = space < 0 ? QByteArray() : rest.mid(space + 1);
        const int count = cupsParseOptions(options.constData(), 0, &parsed);
        for (int i = 0; i < count; ++i)
            destination.options.append({QString::fromUtf8(parsed[i].name), QString::fromUtf8(parsed[i].value)});
        cupsFreeOptions(count, parsed);
        if (isDefault)
            defaultDestination = name;
        for (qsizetype i = 0; i < destinations.size(); ++i)
            if (destinations[i].name.compare(name, Qt::CaseInsensitive) == 0)
                destinations.removeAt(i--);
        destinations.append(destination);
    }
}

LpOptions LpOptions::read()
{
    LpOptions result;
    QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    if (serverRoot.isEmpty())
        serverRoot = QStringLiteral("/etc/cups");
    for (const QString& path : {serverRoot + QStringLiteral("/lpoptions"), QDir::homePath() + "/.cups/lpoptions"}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.parse(file.readAll());
    }
    return result;
}

QString optionValue(const CupsOptions& options, const QString& name)
{
    for (const auto& option : options)
        if (option.first.compare(name, Qt::CaseInsensitive) == 0)
            return option.second;
    return QString();
}

}  // namespace Vandeck
