// Runs the README's example (example.cpp, taken from the README by the check) and prints what it shows.
#include "example.cpp"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Vandeck::TPrinterDefinition* printer = addPrinterChoice(&form);
    QApplication::processEvents();
    int papers = -1;
    for (const QComboBox* box : form.findChildren<QComboBox*>())
        if (box != printer)
            papers = box->count();
    std::printf("printers: %d, papers: %d, shown: %s\n", printer->count(), papers,
                qPrintable(form.findChild<QLabel*>()->text()));
    return 0;
}
