// A small text editor that prints with the printer-definition component: choose the printer, paper, source
// and quality in the tool bar, keep them as profiles, and print with File › Print.

#include "editorwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("vandeck-texteditor");
    EditorWindow window;
    if (argc > 1)
        window.open(QString::fromLocal8Bit(argv[1]));
    window.show();
    return app.exec();
}
