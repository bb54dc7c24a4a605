#include "profilecommands.h"

#include "listings.h"

#include <QJsonArray>

#include <algorithm>

using namespace Vandeck;

namespace {

// The longest profile name the component keeps.
constexpr int longestProfileName = 80;

// The list's entry of that name (letter case aside), as the list spells it.
QString itemNamed(const WordRefList& list, const QString& name, const QString& missing)
{
    for (const QString& item : list.names())
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return item;
    throw Exception(missing + QStringLiteral(" (%1)").arg(list.names().join(QStringLiteral(", "))));
}

// A name for a new profile, as the component keeps it; raises where the component would keep another or none.
QString newProfileName(const QString& profile)
{
    if (profile.trimmed().isEmpty() || profile[0].unicode() < 0x20 || profile.size() > longestProfileName)
        throw Exception(Tool::tr("A profile's name is 1 to %1 characters, not blank and beginning with no control "
                                 "character")
                            .arg(longestProfileName));
    return profile;
}

// The quality of that name, or a preset's name as programs write it ("High" in any language), which the
// component finds itself.
QString qualityNamed(const WordRefList& qualities, const QString& name, const QString& missing)
{
    for (const char* preset : {"Draft", "Low", "Medium", "High"})
        if (name.compare(QLatin1String(preset), Qt::CaseInsensitive) == 0)
            return name;
    return itemNamed(qualities, name, missing);
}

// The job options that a profile's settings become; an instance's other options it cannot carry.
const QStringList carriedOptions{"media",  "media-col",     "media-source",          "InputSlot",  "PageSize",
                                 "copies", "print-quality", "orientation-requested", "Resolution", "sides"};

}  // namespace

void loadProfileStrictly(TPrinterDefinitionModel& definition, const QString& profile,
                         const std::optional<QString>& otherPrinter)
{
    definition.SetProfile(existingProfile(profile));
    // A server that does not answer is said as such, not as a printer that has gone.
    if (const QString why = Printer()->printSystem().lastError(); Printer()->printers().isEmpty() && !why.isEmpty())
        throw EPrinter(why);
    if (otherPrinter) {
        definition.LoadProfile(installedPrinter(*otherPrinter));
        return;
    }
    try {
        definition.LoadProfile();
    } catch (const EPrinter&) {
        const QString named = TPrinterDefinitionModel::ProfilePrinter(definition.Profile());
        const QStringList printers = Printer()->printers();
        if (named.isEmpty() || std::any_of(printers.cbegin(), printers.cend(),
                                           [&](const QString& printer) { return sameName(printer, named); }))
            throw;
        throw EPrinter(Tool::tr("The profile %1 is for the printer %2, which is not installed (give another with "
                                "--printer)")
                           .arg(definition.Profile(), named));
    }
}

Report saveProfile(const QString& profile, const WantedSettings& wanted)
{
    TPrinterDefinitionModel definition;
    const std::optional<QString> existing = profileCalled(newProfileName(profile));
    if (existing)
        // Edited: what the command leaves out stays as it was, the printer included (one that has gone is
        // not replaced by the nearest name unasked).
        loadProfileStrictly(definition, *existing, wanted.printer);
    else if (wanted.printer)
        definition.SelectPrinter(installedPrinter(*wanted.printer));
    const QString stored = existing.value_or(profile);
    definition.SetProfile(stored);
    if (wanted.followed)
        definition.SetUseWinDefaults(*wanted.followed);
    TPrinterSettings* settings = definition.PrinterSettings();
    const QString printer = definition.CurrentPrinter();
    if (wanted.paper)
        settings->SetPaperSize(itemNamed(definition.capabilities().offeredPapers(), *wanted.paper,
                                         Tool::tr("%1 has no paper called %2").arg(printer, *wanted.paper)));
    if (wanted.tray)
        settings->SetBinSource(itemNamed(definition.capabilities().offeredBins(), *wanted.tray,
                                         Tool::tr("%1 has no tray called %2").arg(printer, *wanted.tray)));
    if (wanted.quality)
        definition.SelectQuality(qualityNamed(definition.capabilities().offeredQualities(), *wanted.quality,
                                              Tool::tr("%1 has no quality called %2").arg(printer, *wanted.quality)));
    if (wanted.copies)
        settings->SetCopies(*wanted.copies);
    if (wanted.orientation)
        settings->SetOrientation(*wanted.orientation);
    if (wanted.duplex)
        settings->SetDuplex(*wanted.duplex);
    definition.SaveProfile();
    return resolvedProfile(stored);
}

Report deleteProfile(const QString& profile)
{
    const QString stored = existingProfile(profile);
    TPrinterDefinitionModel::DeleteProfile(stored);
    return {QJsonObject{{"deleted", stored}}, {Tool::tr("Deleted the profile %1").arg(stored)}, {}};
}

Report exportProfile(const QString& profile, const QString& instance)
{
    TPrinterDefinitionModel definition;
    loadProfileStrictly(definition, profile);
    const QString queue = definition.CurrentPrinter().section(u'/', 0, 0);
    Printer()->saveInstance(instance);
    const QString destination = queue + u'/' + instance;
    return {QJsonObject{{"profile", definition.Profile()}, {"instance", destination}},
            {Tool::tr("Saved the profile %1 as the printer instance %2; print with it: lp -d %2 FILE")
                 .arg(definition.Profile(), destination)},
            {}};
}

Report importInstance(const QString& instance, const QString& profile)
{
    const QString listed = installedPrinter(instance);
    if (!listed.contains(u'/'))
        throw EPrinter(Tool::tr("%1 is a printer, not an instance of one (PRINTER/INSTANCE)").arg(listed));
    const QString queue = listed.section(u'/', 0, 0);
    const QString name = newProfileName(profile.isEmpty() ? listed.section(u'/', 1) : profile);
    if (const auto existing = profileCalled(name))
        throw Exception(
            Tool::tr("A profile called %1 exists already: delete it first, or give another name").arg(*existing));

    // The instance's settings as its device mode holds them, before a component brings its own.
    Printer()->setPrinterIndex(int(Printer()->printers().indexOf(listed)));
    const JobOptions options = Printer()->jobOptions();
    QStringList notCarried;
    int copies = 1;
    TOrientation orientation = Portrait;
    for (const auto& [option, value] : options) {
        if (option == QLatin1String("copies"))
            copies = value.toInt();
        else if (option == QLatin1String("orientation-requested"))
            orientation = value == QLatin1String("4") ? Landscape : Portrait;
        else if (!carriedOptions.contains(option))
            notCarried << option + u'=' + value;
    }
    // The paper, tray, quality and duplex mode as the component names them on the instance, then kept by name
    // for the instance's printer.
    TPrinterDefinitionModel definition;
    definition.SetUseWinDefaults(DefaultPaperSize | DefaultBin | DefaultPrintQuality | DefaultDuplex);
    definition.SelectPrinter(listed);
    TPrinterSettings* settings = definition.PrinterSettings();
    // Written, so that the queue's own defaults do not take their place.
    settings->SetDuplex(settings->Duplex());
    settings->SetPrintQuality(settings->PrintQuality());
    definition.SetUseWinDefaults({});
    definition.SelectPrinter(queue);
    settings->SetCopies(copies);
    settings->SetOrientation(orientation);
    definition.SetProfile(name);
    definition.SaveProfile();

    Report report = resolvedProfile(name);
    report.json["instance"] = listed;
    report.json["not_carried"] = QJsonArray::fromStringList(notCarried);
    if (!notCarried.isEmpty())
        report.lines << Tool::tr("Options of %1 that a profile cannot carry: %2").arg(listed, notCarried.join(u' '));
    return report;
}
