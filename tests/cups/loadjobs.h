#pragma once
// The settings of each job of the load test, by process and job number: the printing processes and the
// test that checks what arrived agree on them here.
#include "model/types.h"

#include <QString>

namespace Vandeck {

struct LoadJob {
    QString name;
    QString paper;      // as the lab's laser lists it
    int width, length;  // its size, hundredths of a millimetre
    int source;         // the index of the laser's source, in the order of its media-source keywords
    QString sourceKeyword;
    int copies;
    TDuplexPrinting duplex;
    QString sides;

    static LoadJob of(int process, int job)
    {
        static const char* const papers[] = {"A4", "US Letter", "A5", "US Legal"};
        static const int sizes[][2] = {{21000, 29700}, {21590, 27940}, {14800, 21000}, {21590, 35560}};
        static const char* const sources[] = {"auto", "main", "alternate", "manual"};
        static const char* const sides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
        const int paper = (process + job) % 4, source = (3 * process + job) % 4, duplex = (process + 2 * job) % 3;
        return {QStringLiteral("load-%1-%2").arg(process).arg(job),
                QString::fromLatin1(papers[paper]),
                sizes[paper][0],
                sizes[paper][1],
                source,
                QString::fromLatin1(sources[source]),
                1 + (process + job) % 3,
                TDuplexPrinting(duplex),
                QString::fromLatin1(sides[duplex])};
    }
};

}  // namespace Vandeck
