// Runs the print-lab tests inside a QApplication on the offscreen platform, in a locale in which the
// print server names papers and sources (as "A4" and "Tray 1", not "210 x 297 mm" and "tray-1").
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
