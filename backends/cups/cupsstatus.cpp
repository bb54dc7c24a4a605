/*
 * Gathers one printer's attributes, which may come in any order, and turns them into a
 * TPrinterStatus. read() stores each attribute it knows by name, replacing an earlier value, and
 * status() joins the parallel marker lists only at the end. Nothing is cleared between printers,
 * so each group needs a fresh reader, as the watcher's loops provide.
 */
#include "backends/cups/cupsstatus_p.h"

#include <cstring>

namespace Vandeck {

namespace {

// Keeps the server's order and repeats, since status() matches marker lists by position; a value
// that is not a string still holds its place as an empty one.
QStringList stringsOf(ipp_attribute_t* attribute)
{
    QStringList values;
    for (int i = 0; i < ippGetCount(attribute); ++i)
        values.append(QString::fromUtf8(ippGetString(attribute, i, nullptr)));
    return values;
}

QList<int> integersOf(ipp_attribute_t* attribute)
{
    QList<int> values;
    for (int i = 0; i < ippGetCount(attribute); ++i)
        values.append(ippGetInteger(attribute, i));
    return values;
}

}  // namespace

// Keep these names in step with the branches of read(): a name only here is fetched and ignored,
// one only there is not asked for.
const std::vector<const char*>& CupsStatusReader::attributes()
{
    static const std::vector<const char*> names = {
        "printer-state",     "printer-state-reasons", "printer-state-message", "printer-is-accepting-jobs",
        "marker-names",      "marker-types",          "marker-colors",         "marker-levels",
        "marker-low-levels", "marker-high-levels"};
    return names;
}

bool CupsStatusReader::read(ipp_attribute_t* attribute)
{
    const char* name = ippGetName(attribute);
    // Separators between groups have no name, and strcmp() must not be given null.
    if (!name)
        return false;
    if (std::strcmp(name, "printer-state") == 0)
        m_state = ippGetInteger(attribute, 0);
    else if (std::strcmp(name, "printer-state-reasons") == 0)
        m_reasons = stringsOf(attribute);
    else if (std::strcmp(name, "printer-state-message") == 0)
        m_message = QString::fromUtf8(ippGetString(attribute, 0, nullptr)).trimmed();
    else if (std::strcmp(name, "printer-is-accepting-jobs") == 0)
        m_accepting = ippGetBoolean(attribute, 0);
    else if (std::strcmp(name, "marker-names") == 0)
        m_markerNames = stringsOf(attribute);
    else if (std::strcmp(name, "marker-types") == 0)
        m_markerTypes = stringsOf(attribute);
    else if (std::strcmp(name, "marker-colors") == 0)
        m_markerColors = stringsOf(attribute);
    else if (std::strcmp(name, "marker-levels") == 0)
        m_levels = integersOf(attribute);
    else if (std::strcmp(name, "marker-low-levels") == 0)
        m_lowLevels = integersOf(attribute);
    else if (std::strcmp(name, "marker-high-levels") == 0)
        m_highLevels = integersOf(attribute);
    else
        return false;
    return true;
}

TPrinterStatus CupsStatusReader::status() const
{
    // One supply for each name; a list that is shorter than the names (a printer that reports no low
    // levels, say) leaves that value unknown.
    QList<TPrinterSupply> supplies;
    // The names decide the count: with two names, levels {40} and no high levels, the first supply
    // gets 40 of 100 and the second levelUnknown; levels beyond the names are dropped.
    for (int i = 0; i < m_markerNames.size(); ++i)
        supplies.append(TPrinterSupply(m_markerNames[i], m_markerTypes.value(i), m_markerColors.value(i),
                                       m_levels.value(i, TPrinterSupply::levelUnknown), m_lowLevels.value(i, -1),
                                       m_highLevels.value(i, 100)));
    return TPrinterStatus(m_state, m_accepting, m_reasons, m_message, supplies);
}

}  // namespace Vandeck
