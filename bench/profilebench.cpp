// Prints the time of LoadProfile and SaveProfile on a profile file of the given size in kB, on the simulated
// print system: what a very large win.ini costs, and how fast one beyond the store's limit is refused.
#include "core/profilestore_p.h"
#include "vandeck.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int kilobytes = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    Vandeck::SimPrinter laser;
    laser.name = "Office Laser";
    laser.papers = {{9, "A4", 2100, 2970}};
    Vandeck::setCurrentPrintSystem(std::make_shared<Vandeck::SimulatedPrintSystem>(
        Vandeck::SimFixture{Vandeck::VER_PLATFORM_WIN32_NT, "Office Laser", {laser}}));
    Vandeck::TPrinterDefinition definition;
    definition.Loaded();

    // Filler sections of about 200 bytes, as other profiles are, then the one measured.
    QByteArray text;
    for (int i = 0; text.size() < qsizetype(kilobytes) * 1024; ++i)
        text += QStringLiteral("[Filler%1]\nPrinterName=Office Laser\nPaperSize=A4\nBinSource=\nOrientation=Portrait\n"
                               "PrintQuality=-4\nDuplex=0\nCopies=1\nWinDefault=0\n")
                    .arg(i)
                    .toUtf8();
    QFile file(Vandeck::ProfileStore::defaultPath());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();

    definition.SetProfile(QStringLiteral("Measured"));
    const auto timed = [&](const char* what, auto step) {
        QElapsedTimer clock;
        clock.start();
        QString outcome = QStringLiteral("done");
        try {
            step();
        } catch (const std::exception& e) {
            outcome = QString::fromUtf8(e.what());
        }
        std::printf("%-12s %6d kB  %8.1f ms  %s\n", what, kilobytes, clock.nsecsElapsed() / 1e6,
                    qPrintable(outcome.left(100)));
    };
    timed("SaveProfile", [&] { definition.SaveProfile(); });
    timed("LoadProfile", [&] { definition.LoadProfile(); });
    return 0;
}
