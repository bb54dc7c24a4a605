// The temporary queue of a printer found on the network, on the discovery lab (scripts/discoverylab), for a
// printer that is announced and takes connections but never answers: cupsd keeps its queue stopped, waiting
// for the printer, for longer than anyone waits for it.
#include "printlab.h"

#include "backends/cups/discovery_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace Vandeck {
namespace {

QSet<QString> threads()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

bool lists(CupsPrintSystem& cups, const QString& name)
{
    const QList<PrinterEntry> printers = cups.printers();
    return std::any_of(printers.begin(), printers.end(), [&](const PrinterEntry& entry) { return entry.name == name; });
}

TEST(TemporaryQueue, APrintSystemEndedWhileAQueueIsMadeEndsAtOnceAndLeavesNoThreadBehind)
{
    QTcpServer silent;  // the system takes its connections; nobody reads them
    ASSERT_TRUE(silent.listen(QHostAddress::AnyIPv4));
    BackgroundProgram announcement(
        "avahi-publish-service",
        {"Silent Printer", "_ipp._tcp", QString::number(silent.serverPort()), "rp=ipp/print", "pdl=application/pdf"});
    ASSERT_TRUE(announcement.started());
    ASSERT_TRUE(CupsDiscovery::avahiRuns());  // Qt's D-Bus thread runs from here on, as it does for good
    const QSet<QString> before = threads();

    auto cups = std::make_unique<CupsPrintSystem>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists(*cups, "Silent_Printer"); }, 20000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(cups->defaultDevMode("Silent_Printer", QString()).has_value());
    EXPECT_LT(clock.elapsed(), 15000) << "waited for boundedly";
    EXPECT_TRUE(cups->lastError().contains("does not answer")) << cups->lastError().toStdString();
    const QStringList queue = PrintLab::run("lpstat", {"-p", "Silent_Printer"}).split(u' ');
    EXPECT_TRUE(queue.contains("disabled")) << "cupsd is still making the queue: " << queue.join(' ').toStdString();

    clock.restart();
    cups.reset();
    const qint64 ending = clock.elapsed();
    EXPECT_LT(ending, 1000) << "the making is stopped, not waited out";
    const QSet<QString> left = threads() - before;
    EXPECT_TRUE(left.isEmpty()) << left.size() << " threads left behind";
    std::cout << "ended in " << ending << " ms, " << left.size() << " threads left\n";

    announcement.end();
}

}  // namespace
}  // namespace Vandeck
