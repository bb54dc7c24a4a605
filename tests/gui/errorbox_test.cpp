/*
 * Checks what becomes of an exception thrown in a signal handler that Application::guarded wraps.
 * One test lets the error reach the modal message box and reads that box from a timer; the other
 * installs its own exception handler, which collects the messages instead.
 */
#include "core/sysutils.h"
#include "widgets/application.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace Vandeck {
namespace {

TEST(ErrorBox, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the click, because the error box runs its own event loop inside click(): the
    // timer fires there, reads the box and closes it. Without it, click() would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    QPushButton button;
    bool after = false;
    QObject::connect(&button, &QPushButton::clicked, Application::guarded([&](bool) {
        throw EPrinter("Printing in progress");
        after = true;
    }));
    button.click();
    EXPECT_FALSE(after) << "the handler ended at the error";
    EXPECT_EQ(text, "Printing in progress.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, "Vandeck_gui_tests") << "the program's name, capitalised";
}

TEST(ErrorBox, TheGuardFitsSignalsWithArgumentsWhateverTheHandlerTakes)
{
    QStringList shown;
    Application::setExceptionHandler([&](const std::exception& e) { shown << QString::fromUtf8(e.what()); });
    QAction action;
    action.setCheckable(true);
    int calls = 0;
    bool checked = false;
    QObject::connect(&action, &QAction::triggered, Application::guarded([&] { ++calls; }));
    QObject::connect(&action, &QAction::triggered, Application::guarded([&](bool on) {
        checked = on;
        throw Exception("from a handler with an argument");
    }));
    action.trigger();
    // Cleared before the checks, since the lambda holds a reference to the local list.
    Application::setExceptionHandler(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(shown, QStringList({"from a handler with an argument"}));
}

}  // namespace
}  // namespace Vandeck
