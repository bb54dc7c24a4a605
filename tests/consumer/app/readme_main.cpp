// Runs the README's example (example.cpp, taken from the README by the check) and prints what it shows;
// with --print it also prints the example's job.
#include "example.cpp"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList errors;
    Vandeck::Application::setExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    QWidget form;
    Vandeck::TPrinterDefinition* printer = addPrinterChoice(&form);
    QApplication::processEvents();
    int papers = -1;
    for (const QComboBox* box : form.findChildren<QComboBox*>())
        if (box != printer)
            papers = box->count();
    std::printf("printers: %d, papers: %d, shown: %s\n", printer->count(), papers,
                qPrintable(form.findChild<QLabel*>()->text()));
    if (app.arguments().contains(QStringLiteral("--print"))) {
        printReport();
        std::printf("printed on %s: %s\n", qPrintable(printer->CurrentPrinter()),
                    errors.isEmpty() ? "no error" : qPrintable(errors.join(QStringLiteral("; "))));
    }
    return 0;
}
