#include "widgets/application.h"

#include "core/guards_p.h"

#include <QMessageBox>

namespace Vandeck {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application::useErrorBox();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Application::showException(e);
        return false;
    }
}

}  // namespace Vandeck

namespace Vandeck::Application {

QFont formFont()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    return arial;
}

void useErrorBox()
{
    static const bool installed = [] {
        setDefaultExceptionHandler([](const std::exception& e) {
            QMessageBox box(QMessageBox::Critical, title(), QString::fromUtf8(e.what()) + u'.', QMessageBox::Ok);
            box.exec();
        });
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {
// A program that links the widgets library shows errors in the box from the start. (Linked statically, this
// file may be left out of a program; the component and the application object then call useErrorBox.)
[[maybe_unused]] const bool errorBoxFromTheStart = (useErrorBox(), true);
}  // namespace

}  // namespace Vandeck::Application
