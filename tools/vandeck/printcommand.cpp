#include "printcommand.h"

#include "profilecommands.h"

#include <QFileInfo>
#include <QJsonArray>

#include <cstdio>

using namespace Vandeck;

namespace {

// Files smaller than this are sent before anyone would wait for a figure.
constexpr qint64 progressFrom = 1 << 20;

SendProgress progressOf(const QString& file, bool show)
{
    if (!show)
        return {};
    return [name = QFileInfo(file).fileName().toLocal8Bit()](qint64 sent, qint64 size) {
        if (size < progressFrom)
            return;
        std::fprintf(stderr, "\r%s: %3d %%", name.constData(), int(sent * 100 / size));
        if (sent >= size)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

}  // namespace

Report printFiles(const PrintRequest& request)
{
    TPrinterDefinitionModel definition;
    if (request.profile)
        loadProfileStrictly(definition, *request.profile, request.printer);
    else if (request.printer)
        definition.SelectPrinter(installedPrinter(*request.printer));
    const QString printer = definition.CurrentPrinter();

    Report report;
    report.json["printer"] = printer;
    // Every file is checked before the first is sent: a name mistyped in the list prints none of them.
    QJsonArray files;
    for (const QString& file : request.files) {
        try {
            const QString format = Printer()->fileFormat(file);
            files.append(QJsonObject{{"file", file}, {"format", format}});
            report.lines << QStringLiteral("  %1 (%2)").arg(file, format);
        } catch (const Exception& e) {
            report.failures << e.message();
        }
    }
    if (!report.failures.isEmpty()) {
        report.lines.clear();
        return report;
    }
    if (request.dryRun) {
        QJsonObject options;
        QStringList optionTexts;
        for (const auto& [name, value] : Printer()->jobOptions()) {
            options[name] = value;
            optionTexts << QStringLiteral("%1=%2").arg(name, value);
        }
        report.lines.prepend(Tool::tr("Would print on %1 with: %2").arg(printer, optionTexts.join(u' ')));
        report.json["options"] = options;
        report.json["files"] = files;
        return report;
    }
    report.lines.clear();
    QJsonArray jobs;
    for (const QString& file : request.files) {
        try {
            const int job = Printer()->printFile(file, request.title, progressOf(file, request.showProgress));
            jobs.append(QJsonObject{{"file", file}, {"job", job}});
            report.lines << Tool::tr("%1: job %2 on %3").arg(file).arg(job).arg(printer);
        } catch (const Exception& e) {
            report.failures << e.message();
        }
    }
    report.json["jobs"] = jobs;
    return report;
}
