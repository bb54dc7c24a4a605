#pragma once
// The application's handling of errors that leave an event handler: the handler ends, the error is shown in
// the error box (critical icon, OK, the message and a full stop, titled with the program's name), and the
// program goes on. Qt's own frames are built without exception support, so every handler that a form binds
// is wrapped with guarded() and no exception unwinds through them.

#include "vandeck_export.h"

#include <QApplication>
#include <QFont>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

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

// The program file's name without folder and extension, lower case after its first letter.
VANDECK_EXPORT QString title();

// Shows the error box for e, or hands e to the handler installed with setExceptionHandler.
VANDECK_EXPORT void showException(const std::exception& e);

// Replaces the error box, for programs without a user (tests, tools); an empty handler restores the box.
VANDECK_EXPORT void setExceptionHandler(std::function<void(const std::exception&)> handler);

// Wraps a handler so that an error leaving it is shown in the error box. The wrapper takes what the handler
// takes, so a handler without arguments fits a signal with arguments (which Qt then leaves out).
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) -> void requires std::invocable<Handler&, decltype(args)...>
    {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            showException(e);
        }
    };
}

}  // namespace Vandeck::Application
