/*
 * Catches exceptions that escape event delivery and passes them to one reporting function, which
 * calls the installed handler or, without one, opens a modal message box.
 */
#include "platform/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace Vandeck {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Only exceptions derived from std::exception stop here; a thrown int, for example, passes on
    // to the caller.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Application::showException(e);
        return false;
    }
}

}  // namespace Vandeck

namespace Vandeck::Application {

namespace {
// Built on the first call, so static initialisation order does not matter to whoever sets or reads
// it.
std::function<void(const std::exception&)>& installedHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}
}  // namespace

QFont formFont()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    return arial;
}

QString title()
{
    // Only the last extension goes: myTool.v2.exe gives mytool.v2 and then Mytool.v2.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

void showException(const std::exception& e)
{
    if (const auto& handler = installedHandler()) {
        handler(e);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title(), QString::fromUtf8(e.what()) + u'.', QMessageBox::Ok);
    box.exec();
}

void setExceptionHandler(std::function<void(const std::exception&)> handler)
{
    installedHandler() = std::move(handler);
}

}  // namespace Vandeck::Application
