#include "platform/application.h"
#include "platform/sysutils.h"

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

}  // namespace
}  // namespace Vandeck
