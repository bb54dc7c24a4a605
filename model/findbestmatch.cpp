/*
 * Picks one entry of a list for a name that may be loosely written, and answers its index or -1.
 * FindBestMatch scores by likeness and settles for the nearest entry, whereas FindPrinter accepts
 * just a printer's name, its queue or an unambiguous beginning. FindPrinter asks FindNamedPrinter
 * first; both trim the name, and neither uses the scores.
 */
#include "model/findbestmatch.h"

#include "core/textrules_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Vandeck {

int FindBestMatch(const QString& name, const QStringList& list)
{
    const QByteArray wanted = name.toUtf8();
    QList<QByteArray> entries;
    entries.reserve(list.size());
    for (const QString& entry : list)
        entries.append(entry.toUtf8());

    int result = -1;
    for (int i = 0; i < int(entries.size()); ++i)
        if (sameIgnoringAsciiCase(entries[i], wanted))
            result = i;
    if (result >= 0)
        return result;

    // Starting at 0 leaves out an entry whose first byte is 100 or more away, so a list with
    // entries can still give -1.
    int64_t bestScore = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        const QByteArray& entry = entries[i];
        const qsizetype common = std::min(entry.size(), wanted.size());
        qsizetype j = 0;
        while (j < common && asciiUpper(entry[j]) == asciiUpper(wanted[j]))
            ++j;
        // One text ran out without a difference. The entry is taken whatever the best score was,
        // and resets it: for "A4", "A5" scores 199, a later "A" replaces it with 100, and an "A6"
        // after that wins with 198. An empty name ends here for each entry, so the last is chosen.
        if (j == common) {
            result = i;
            bestScore = 100 * int64_t(common);
            continue;
        }
        const int64_t score = 100 * int64_t(j + 1) - std::abs(int(asciiUpper(entry[j])) - int(asciiUpper(wanted[j])));
        if (score > bestScore) {
            result = i;
            bestScore = score;
        }
    }
    return result;
}

namespace {

// As CUPS compares queue names: the same name, else the same but for the case of ASCII letters.
int sameNameIn(const QString& name, const QStringList& printers)
{
    // Of two queues that differ only in case, the one written exactly is found; the folded search
    // below would take the last.
    if (const qsizetype exact = printers.indexOf(name); exact >= 0)
        return int(exact);
    const QByteArray wanted = name.toUtf8();
    int found = -1;
    for (int i = 0; i < printers.size(); ++i)
        if (sameIgnoringAsciiCase(printers[i].toUtf8(), wanted))
            found = i;
    return found;
}

// The name with blanks and control characters around it taken off.
QString trimmedName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && (name[begin].isSpace() || name[begin].category() == QChar::Other_Control))
        ++begin;
    while (end > begin && (name[end - 1].isSpace() || name[end - 1].category() == QChar::Other_Control))
        --end;
    return name.mid(begin, end - begin);
}

}  // namespace

int FindNamedPrinter(const QString& name, const QStringList& printers)
{
    const QString wanted = trimmedName(name);
    if (wanted.isEmpty())
        return -1;
    if (const int same = sameNameIn(wanted, printers); same >= 0)
        return same;
    // An instance that was removed: its queue.
    if (const qsizetype slash = wanted.indexOf(u'/'); slash > 0)
        if (const int queue = sameNameIn(wanted.left(slash), printers); queue >= 0)
            return queue;
    return -1;
}

int FindPrinter(const QString& name, const QStringList& printers)
{
    if (const int named = FindNamedPrinter(name, printers); named >= 0)
        return named;
    // A blank name must stop here: an empty beginning fits each printer, so a lone printer would
    // be chosen.
    const QString wanted = trimmedName(name);
    if (wanted.isEmpty())
        return -1;
    // The beginning of one printer's name, and of no other's.
    int begun = -1;
    const QByteArray beginning = wanted.toUtf8();
    for (int i = 0; i < printers.size(); ++i) {
        if (!sameIgnoringAsciiCase(printers[i].toUtf8().left(beginning.size()), beginning))
            continue;
        if (begun >= 0)
            return -1;
        begun = i;
    }
    return begun;
}

}  // namespace Vandeck
