/*
 * Picks an entry in two passes over UTF-8 copies: equality first, then, only if nothing is equal,
 * a running best score.
 */
#include "component/findbestmatch.h"

#include "platform/textrules.h"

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

    int64_t bestScore = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        const QByteArray& entry = entries[i];
        const qsizetype common = std::min(entry.size(), wanted.size());
        qsizetype j = 0;
        while (j < common && asciiUpper(entry[j]) == asciiUpper(wanted[j]))
            ++j;
        // An empty name or entry also lands here and scores 0, replacing even a higher score.
        if (j == common) {
            result = i;
            bestScore = 100 * int64_t(common);
            continue;
        }
        // For "A4", entry "A5" scores 200 - 1 = 199, below the 200 of "A4 Small".
        const int64_t score = 100 * int64_t(j + 1) - std::abs(int(asciiUpper(entry[j])) - int(asciiUpper(wanted[j])));
        if (score > bestScore) {
            result = i;
            bestScore = score;
        }
    }
    // Still -1 for an empty list, or when every first byte is 100 or more away.
    return result;
}

}  // namespace Vandeck
