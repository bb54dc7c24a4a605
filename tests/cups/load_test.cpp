// Load: twenty programs print on the lab's laser at once, a hundred jobs of two pages in all, each with its
// own settings. Every job arrives, whole, with its own settings and no other's.
#include "loadjobs.h"
#include "printlab.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <iostream>
#include <memory>

namespace Vandeck {
namespace {

using CupsLoad = CupsTest;

TEST_F(CupsLoad, TwentyProgramsPrintingAtOnceDeliverEveryJobWholeWithItsOwnSettings)
{
    constexpr int programs = 20, jobsEach = 5;
    // Taken before any program starts, so that jobs already on the queue are not counted as this
    // run's.
    QStringList seen = PrintLab::jobIds("vandeck-laser");
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> printers;
    // All programs are started before the first is waited for, so that their printing overlaps.
    for (int p = 0; p < programs; ++p) {
        printers.push_back(std::make_unique<QProcess>());
        printers.back()->start(QStringLiteral(LOAD_PRINTER), {QString::number(p), QString::number(jobsEach)});
    }
    for (const auto& printer : printers) {
        // The limit of 100 s holds for each wait, not for the twenty together.
        EXPECT_TRUE(printer->waitForFinished(100000));
        EXPECT_EQ(printer->exitCode(), 0) << printer->readAllStandardError().toStdString();
    }

    QMap<QString, CapturedJob> arrived;
    for (int i = 0; i < programs * jobsEach; ++i) {
        const CapturedJob job = PrintLab::waitForJob("vandeck-laser", seen);
        // A wait that brings no job ends the collection, so a lost job costs one wait and not one
        // for each job left; the lookup by name below then reports it.
        if (job.ipp.isEmpty())
            break;
        seen << job.ipp.value("IPP_JOB_ID");
        // Checked before the insert, which would replace the earlier job of that name and hide the
        // duplicate.
        EXPECT_FALSE(arrived.contains(job.ipp.value("IPP_JOB_NAME")))
            << "twice: " << job.ipp.value("IPP_JOB_NAME").toStdString();
        arrived.insert(job.ipp.value("IPP_JOB_NAME"), job);
    }
    // Read before the checks, so the time leaves out the pdfinfo runs.
    const qint64 ms = clock.elapsed();
    int whole = 0;
    for (int p = 0; p < programs; ++p)
        for (int j = 0; j < jobsEach; ++j) {
            // Worked out again from the two numbers: load-3-2 has paper 5 % 4 = 1 (US Letter,
            // 21590 x 27940), source 11 % 4 = 3 (manual), 1 + 5 % 3 = 3 copies and duplex 7 % 3 =
            // 1 (two-sided-long-edge).
            const LoadJob wanted = LoadJob::of(p, j);
            SCOPED_TRACE(wanted.name.toStdString());
            ASSERT_TRUE(arrived.contains(wanted.name));
            const CapturedJob& job = arrived[wanted.name];
            const QString col = job.ipp.value("IPP_MEDIA_COL");
            EXPECT_TRUE(
                col.contains(QStringLiteral("x-dimension=%1 y-dimension=%2").arg(wanted.width).arg(wanted.length)))
                << col.toStdString();
            EXPECT_TRUE(col.contains("media-source=" + wanted.sourceKeyword)) << col.toStdString();
            EXPECT_EQ(job.ipp.value("IPP_COPIES", "1"), QString::number(wanted.copies)) << "one copy is no attribute";
            EXPECT_EQ(job.ipp.value("IPP_SIDES"), wanted.sides);
            const QString info = PrintLab::run("pdfinfo", {job.pdf});
            // The line end after the 2 keeps a count such as 20 from matching.
            const bool twoPages = QRegularExpression(QStringLiteral("Pages:\\s+2\\n")).match(info).hasMatch();
            EXPECT_TRUE(twoPages) << info.toStdString();
            whole += twoPages ? 1 : 0;
        }
    std::cout << "[ figures  ] " << whole << " of " << programs * jobsEach
              << " jobs arrived whole with their own settings, from " << programs << " programs at once, in "
              << ms / 1000.0 << " s\n";
}

}  // namespace
}  // namespace Vandeck
