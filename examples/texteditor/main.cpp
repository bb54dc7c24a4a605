// A small text editor that prints with the printer-definition component: choose the printer, paper, source
// and quality in the tool bar, keep them as profiles, and print with File › Print.

#include "editorwindow.h"

#include <vandeck/vandeck.h>

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("vandeck-texteditor");
    // The library's texts and the editor's own, in the user's language.
    Vandeck::installTranslations();
    QTranslator own;
    if (own.load(QLocale(), "texteditor", "_", ":/i18n"))
        QApplication::installTranslator(&own);
    EditorWindow window;
    if (argc > 1)
        window.open(QString::fromLocal8Bit(argv[1]));
    window.show();
    return app.exec();
}
