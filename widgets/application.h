#pragma once
// The application object and the forms' look: errors that leave an event handler are shown in the error box
// (critical icon, OK, the message and a full stop, titled with the program's name), and the program goes on.

#include <vandeck/core/guards.h>
#include <vandeck/vandeck_export.h>

#include <QApplication>
#include <QFont>

namespace Vandeck {

// The application object: a QApplication whose event delivery is the last net for an exception that a
// handler let through; it is shown in the error box and the program goes on.
class VANDECK_EXPORT TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace Vandeck

namespace Vandeck::Application {

// The forms' font: Arial, 13 pixels high.
VANDECK_EXPORT QFont formFont();

// Makes the error box the default way of showing errors (a program's own handler still comes first). The
// application object and every window of this library call it as they are made.
VANDECK_EXPORT void useErrorBox();

}  // namespace Vandeck::Application
