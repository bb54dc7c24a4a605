#include "listings.h"

#include <vandeck/vandeck.h>

#include <QComboBox>
#include <QJsonArray>
#include <QMetaEnum>

using namespace Vandeck;

namespace {

QString enumName(TDuplexPrinting value)
{
    return QString::fromLatin1(QMetaEnum::fromType<TDuplexPrinting>().valueToKey(value));
}

QString enumName(TOrientation value)
{
    return QString::fromLatin1(QMetaEnum::fromType<TOrientation>().valueToKey(value));
}

QJsonArray names(const QComboBox& box)
{
    QJsonArray items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

// The installed printer of that name (letter case aside); raises where there is none, rather than taking
// the nearest name as the component does.
QString installedPrinter(const QString& name)
{
    for (const QString& printer : Printer()->printers())
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    const QString why = Printer()->printSystem().lastError();
    throw EPrinter(why.isEmpty() ? QCoreApplication::translate("vandeck", "No printer is called %1").arg(name) : why);
}

}  // namespace

QJsonObject printerList()
{
    QJsonArray printers;
    const QString defaultPrinter = Printer()->printSystem().defaultPrinter();
    for (const QString& name : Printer()->printers())
        printers.append(QJsonObject{{"name", name}, {"default", name == defaultPrinter}});
    QJsonObject listing{{"printers", printers}};
    if (printers.isEmpty()) {
        const QString why = Printer()->printSystem().lastError();
        if (!why.isEmpty())
            throw EPrinter(why);
        listing["reason"] = QCoreApplication::translate("vandeck", "No printer is installed");
    }
    return listing;
}

QJsonObject printerDetails(const QString& printer)
{
    const QString name = installedPrinter(printer);
    TPrinterDefinition definition;
    QComboBox papers, sources, qualities;
    definition.SetComboPaperSize(&papers);
    definition.SetComboPaperSource(&sources);
    definition.SetComboPrintQuality(&qualities);
    // The printer's own choices, as a component that follows them holds them.
    definition.SetUseWinDefaults(DefaultPaperSize | DefaultBin | DefaultPrintQuality | DefaultDuplex);
    definition.Loaded();
    definition.SelectPrinter(name);

    QJsonArray paperList;
    for (int i = 0; i < papers.count(); ++i) {
        const TWordRef size = papers.itemData(i).value<TWordRef>();
        QJsonObject paper{{"name", papers.itemText(i)}};
        if (size.Id == DMPAPER_USER) {
            paper["custom"] = true;  // of the size the settings give it
        } else {
            paper["width_mm"] = size.X / 10.0;
            paper["length_mm"] = size.Y / 10.0;
        }
        paperList.append(paper);
    }
    const TPrinterSettings* settings = definition.PrinterSettings();
    return QJsonObject{{"printer", name},
                       {"papers", paperList},
                       {"sources", names(sources)},
                       {"qualities", names(qualities)},
                       {"defaults", QJsonObject{{"paper", settings->PaperSize()},
                                                {"source", settings->BinSource()},
                                                {"quality", settings->GetQualityName(settings->PrintQuality())},
                                                {"duplex", enumName(settings->Duplex())}}}};
}

QJsonObject profileList()
{
    return QJsonObject{{"profiles", QJsonArray::fromStringList(TPrinterDefinition::ProfileNames())}};
}

QJsonObject resolvedProfile(const QString& profile)
{
    if (!TPrinterDefinition::ProfileNames().contains(profile))
        throw Exception(QCoreApplication::translate("vandeck", "No profile is called %1").arg(profile));
    TPrinterDefinition definition;
    definition.Loaded();
    definition.SetProfile(profile);
    definition.LoadProfile();
    const TPrinterSettings* settings = definition.PrinterSettings();
    return QJsonObject{{"profile", profile},
                       {"printer", definition.CurrentPrinter()},
                       {"paper", settings->PaperSize()},
                       {"source", settings->BinSource()},
                       {"orientation", enumName(settings->Orientation())},
                       {"copies", int(settings->Copies())},
                       {"quality", settings->GetQualityName(settings->PrintQuality())},
                       {"duplex", enumName(settings->Duplex())},
                       {"paper_width_mm", settings->PaperWidth()},
                       {"paper_length_mm", settings->PaperLength()}};
}

QString asText(const QJsonObject& listing)
{
    QStringList lines;
    if (listing.contains("printers")) {
        for (const QJsonValue& printer : listing["printers"].toArray())
            lines << (printer["default"].toBool() ? "* " : "  ") + printer["name"].toString();
        if (listing.contains("reason"))
            lines << listing["reason"].toString();
    } else if (listing.contains("profiles")) {
        for (const QJsonValue& profile : listing["profiles"].toArray())
            lines << profile.toString();
    } else if (listing.contains("papers")) {
        lines << listing["printer"].toString() << QCoreApplication::translate("vandeck", "Papers:");
        for (const QJsonValue& paper : listing["papers"].toArray())
            lines << (paper["custom"].toBool() ? "  " + paper["name"].toString()
                                               : QStringLiteral("  %1 (%2 x %3 mm)")
                                                     .arg(paper["name"].toString())
                                                     .arg(paper["width_mm"].toDouble())
                                                     .arg(paper["length_mm"].toDouble()));
        for (const auto& [key, title] :
             {std::pair{"sources", QCoreApplication::translate("vandeck", "Sources:")},
              std::pair{"qualities", QCoreApplication::translate("vandeck", "Qualities:")}}) {
            lines << title;
            for (const QJsonValue& item : listing[key].toArray())
                lines << "  " + item.toString();
        }
        const QJsonObject defaults = listing["defaults"].toObject();
        lines << QCoreApplication::translate("vandeck", "Defaults: paper %1, source %2, quality %3, duplex %4")
                     .arg(defaults["paper"].toString(), defaults["source"].toString(), defaults["quality"].toString(),
                          defaults["duplex"].toString());
    } else {
        for (const char* key : {"profile", "printer", "paper", "source", "orientation", "copies", "quality", "duplex",
                                "paper_width_mm", "paper_length_mm"})
            lines << QStringLiteral("%1: %2").arg(QLatin1String(key),
                                                  listing[QLatin1String(key)].toVariant().toString());
    }
    return lines.join(u'\n') + u'\n';
}
