#pragma once
// What becomes of an error that leaves an event handler: the handler ends, the error is shown, and the
// program goes on. Qt Gui and Qt Widgets, which deliver events and signals to a form's handlers, are built
// without exception support, so every handler that a form binds is wrapped with guarded() and no exception
// unwinds through them. (Qt Core is built with it: a property's setter may raise through
// QMetaProperty::write, which form loading relies on.) How an error is shown is the program's choice
// (setExceptionHandler); else the error box, in a program that links the widgets library; else a line on
// the error output, for programs without widgets.

#include <vandeck/vandeck_export.h>

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace Vandeck::Application {

using ExceptionHandler = std::function<void(const std::exception&)>;

// The program file's name without folder and extension, lower case after its first letter.
VANDECK_EXPORT QString title();

// Shows e the way the program chose, else the way of the windows' layer, else on the error output.
VANDECK_EXPORT void showException(const std::exception& e);

// The program's way of showing errors, for programs without a user (tests, tools); an empty handler gives
// the default back.
VANDECK_EXPORT void setExceptionHandler(ExceptionHandler handler);

// Wraps a handler so that an error leaving it is shown. The wrapper takes what the handler takes, so a
// handler without arguments fits a signal with arguments (which Qt then leaves out).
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
