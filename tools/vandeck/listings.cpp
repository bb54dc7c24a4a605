/*
 * Turns what the print system and the printer-definition component hold into reports with two
 * forms: a JSON object for scripts and text lines for a terminal. The list of printers asks the
 * print system directly, while one printer's details and a resolved profile come from a component
 * made for the call, set up first and then read. Profile reports go through one function that
 * takes a component already loaded, so they share one layout. An empty printer list is an error
 * when the print system gives a reason for it, and otherwise a normal result.
 */
#include "listings.h"

#include <QJsonArray>
#include <QMetaEnum>

using namespace Vandeck;

namespace {

template <typename Enum>
QString enumName(Enum value)
{
    // The key comes from Qt's meta-object data, so the enum must be registered there. A value
    // without a key gives an empty text.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

QJsonArray names(const WordRefList& list)
{
    return QJsonArray::fromStringList(list.names());
}

// The names of the settings the component takes from the printer, as --default takes them.
QJsonArray followedSettings(TUseWinDefaults set)
{
    // The order is that of the table below, whatever the order the flags were set in:
    // DefaultDuplex with DefaultBin gives tray, duplex. The words must stay in step with those
    // that --default accepts.
    QJsonArray followed;
    for (const auto& [flag, name] :
         {std::pair{DefaultPrinter, "printer"}, std::pair{DefaultPaperSize, "paper"}, std::pair{DefaultBin, "tray"},
          std::pair{DefaultPrintQuality, "quality"}, std::pair{DefaultDuplex, "duplex"}})
        if (set.testFlag(flag))
            followed.append(QLatin1String(name));
    return followed;
}

QString stateKeyword(TPrinterStatus::State state)
{
    // These words are read by scripts and so are not translated. There is no default branch, so a
    // compiler can warn about a state added later; a value outside the cases still ends as
    // "unknown".
    switch (state) {
    case TPrinterStatus::State::Idle: return QStringLiteral("idle");
    case TPrinterStatus::State::Printing: return QStringLiteral("printing");
    case TPrinterStatus::State::Stopped: return QStringLiteral("stopped");
    case TPrinterStatus::State::NotAccepting: return QStringLiteral("not-accepting");
    case TPrinterStatus::State::Offline: return QStringLiteral("offline");
    case TPrinterStatus::State::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// The printer's status under the keys a script reads: the state, the IPP reasons, the message, the
// supplies.
void addStatus(QJsonObject& json, const TPrinterStatus& status)
{
    QJsonArray supplies;
    for (const TPrinterSupply& supply : status.supplies())
        supplies.append(QJsonObject{{"name", supply.name()},
                                    {"type", supply.type()},
                                    {"color", supply.colorName()},
                                    {"level", supply.level()},
                                    {"low_level", supply.lowLevel()},
                                    {"high_level", supply.highLevel()},
                                    {"low", supply.isLow()},
                                    {"empty", supply.isEmpty()}});
    // The keys are written into the caller's object beside those already there, so a caller that
    // assigns the whole object must do it before this call.
    json["state"] = stateKeyword(status.state());
    json["accepting"] = status.acceptsJobs();
    json["reasons"] = QJsonArray::fromStringList(status.reasons());
    json["message"] = status.message();
    json["supplies"] = supplies;
}

}  // namespace

Report printerList()
{
    Report report;
    QJsonArray printers;
    // Read once, so that each printer is compared with the same default.
    const QString defaultPrinter = Printer()->printSystem().defaultPrinter();
    for (const QString& name : Printer()->printers()) {
        const TPrinterStatus status = Printer()->printSystem().printerStatus(name);
        QJsonObject printer{{"name", name}, {"default", name == defaultPrinter}};
        addStatus(printer, status);
        printers.append(printer);
        // The arguments are put in by one arg() call, so a printer name that contains a text like
        // %2 is not taken for a placeholder. Two spaces keep the other names in line with the one
        // marked by a star.
        report.lines << QStringLiteral("%1%2  (%3)").arg(name == defaultPrinter ? "* " : "  ", name, status.text());
    }
    report.json["printers"] = printers;
    if (printers.isEmpty()) {
        // An empty list can mean that the system could not be asked or that it has no printers. A
        // reported error becomes an exception; without one, the report carries the reason and
        // counts as done.
        const QString why = Printer()->printSystem().lastError();
        if (!why.isEmpty())
            throw EPrinter(why);
        report.json["reason"] = Tool::tr("No printer is installed");
        report.lines << report.json["reason"].toString();
    }
    return report;
}

Report printerDetails(const QString& printer)
{
    const QString name = installedPrinter(printer);
    // The printer's own choices, as a component that follows them holds them.
    TPrinterDefinitionModel definition;
    // The flags are set before the printer is chosen, so the choice already takes that printer's
    // defaults. DefaultPrinter is left out because the caller names the printer.
    definition.SetUseWinDefaults(DefaultPaperSize | DefaultBin | DefaultPrintQuality | DefaultDuplex);
    definition.SelectPrinter(name);

    Report report;
    // The status is fetched once and used for both the lines and the JSON, so the two cannot
    // disagree.
    const TPrinterStatus status = definition.status();
    report.lines << name << Tool::tr("Status: %1").arg(status.text());
    for (const TPrinterSupply& supply : status.supplies())
        report.lines << "  " + supply.text();
    if (!status.message().isEmpty())
        report.lines << "  " + status.message();
    report.lines << Tool::tr("Papers:");
    QJsonArray paperList;
    const WordRefList papers = definition.capabilities().offeredPapers();
    const WordRefList sources = definition.capabilities().offeredBins();
    const WordRefList qualities = definition.capabilities().offeredQualities();
    for (int i = 0; i < papers.count(); ++i) {
        const TWordRef size = papers.ref(i);
        const QString paperName = papers.name(i);
        QJsonObject paper{{"name", paperName}};
        // The user-defined paper has no size of its own to report, so it gets the custom key in
        // place of the width and length.
        if (size.Id == DMPAPER_USER) {
            paper["custom"] = true;  // of the size the settings give it
            report.lines << "  " + paperName;
        } else {
            // Sizes are held in tenths of a millimetre: 2100 by 2970 is shown as 210 x 297 mm.
            paper["width_mm"] = size.X / 10.0;
            paper["length_mm"] = size.Y / 10.0;
            report.lines << QStringLiteral("  %1 (%2 x %3 mm)").arg(paperName).arg(size.X / 10.0).arg(size.Y / 10.0);
        }
        paperList.append(paper);
    }
    // The pairs hold pointers, so the lists are not copied; both outlive the loop.
    for (const auto& [title, list] :
         {std::pair{Tool::tr("Sources:"), &sources}, std::pair{Tool::tr("Qualities:"), &qualities}}) {
        report.lines << title;
        for (const QString& item : list->names())
            report.lines << "  " + item;
    }
    const TPrinterSettings* settings = definition.PrinterSettings();
    const QJsonObject defaults{{"paper", settings->PaperSize()},
                               {"source", settings->BinSource()},
                               {"quality", settings->GetQualityName(settings->PrintQuality())},
                               {"duplex", enumName(settings->Duplex())}};
    // The line is filled from the JSON object, so text and JSON show the same values.
    report.lines << Tool::tr("Defaults: paper %1, source %2, quality %3, duplex %4")
                        .arg(defaults["paper"].toString(), defaults["source"].toString(),
                             defaults["quality"].toString(), defaults["duplex"].toString());
    // This replaces the whole object, so the status keys have to be added after it.
    report.json = QJsonObject{{"printer", name},
                              {"papers", paperList},
                              {"sources", names(sources)},
                              {"qualities", names(qualities)},
                              {"defaults", defaults}};
    addStatus(report.json, status);
    return report;
}

Report profileList()
{
    const QStringList profiles = TPrinterDefinitionModel::ProfileNames();
    // The same names serve as the JSON array and as the text, one profile to a line.
    return {QJsonObject{{"profiles", QJsonArray::fromStringList(profiles)}}, profiles, {}};
}

Report resolvedProfile(const QString& profile)
{
    TPrinterDefinitionModel definition;
    // The name has to be set first, since LoadProfile() takes no argument and loads the profile
    // the component names.
    definition.SetProfile(existingProfile(profile));
    definition.LoadProfile();
    return profileSettings(definition.Profile(), definition);
}

Report profileSettings(const QString& profile, TPrinterDefinitionModel& definition)
{
    const TPrinterSettings* settings = definition.PrinterSettings();
    Report report;
    // The profile's own printer is looked up by the profile's name, while the printer key is the
    // one the component has now; the two can differ.
    report.json = QJsonObject{{"profile", profile},
                              {"profile_printer", TPrinterDefinitionModel::ProfilePrinter(profile)},
                              {"printer", definition.CurrentPrinter()},
                              {"paper", settings->PaperSize()},
                              {"source", settings->BinSource()},
                              {"orientation", enumName(settings->Orientation())},
                              {"copies", int(settings->Copies())},
                              {"quality", settings->GetQualityName(settings->PrintQuality())},
                              {"duplex", enumName(settings->Duplex())},
                              {"follows", followedSettings(definition.UseWinDefaults())},
                              {"paper_width_mm", settings->PaperWidth()},
                              {"paper_length_mm", settings->PaperLength()}};
    // The keys are listed by hand because QJsonObject keeps its keys sorted, which would put
    // copies first. A key added to the object above appears in the text lines when it is added
    // here too.
    for (const char* key : {"profile", "profile_printer", "printer", "paper", "source", "orientation", "copies",
                            "quality", "duplex", "follows", "paper_width_mm", "paper_length_mm"}) {
        const QJsonValue value = report.json[QLatin1String(key)];
        QString text = value.toVariant().toString();
        // A list gives no text through toString(), so its items are joined: paper and tray become
        // "follows: paper,tray". An empty list is shown as "none", the word --default takes for
        // it.
        if (value.isArray())
            text = value.toArray().isEmpty() ? QStringLiteral("none") : value.toVariant().toStringList().join(u',');
        report.lines << QStringLiteral("%1: %2").arg(QLatin1String(key), text);
    }
    return report;
}
