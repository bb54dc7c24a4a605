/*
 * Finds printers and profiles by name for the commands, giving back the listed spelling, or
 * raising (for profileCalled, returning nothing) where no entry matches.
 */
#include "report.h"

using namespace Vandeck;

bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i];
        const QChar y = b[i];
        // Only ASCII pairs fold: "Office" equals "office", but "Ä" and "ä" stay different.
        if (x != y && !(x.unicode() < 128 && y.unicode() < 128 && x.toLower() == y.toLower()))
            return false;
    }
    return true;
}

QString installedPrinter(const QString& name)
{
    for (const QString& printer : Printer()->printers())
        if (sameName(printer, name))
            return printer;
    // The list may lack the name because the print system failed, so its own error, if any, is
    // reported instead.
    const QString why = Printer()->printSystem().lastError();
    throw EPrinter(why.isEmpty() ? Tool::tr("No printer is called %1").arg(name) : why);
}

std::optional<QString> profileCalled(const QString& name)
{
    for (const QString& profile : TPrinterDefinitionModel::ProfileNames())
        if (sameName(profile, name))
            return profile;
    return std::nullopt;
}

QString existingProfile(const QString& name)
{
    if (const auto profile = profileCalled(name))
        return *profile;
    throw Exception(Tool::tr("No profile is called %1").arg(name));
}
