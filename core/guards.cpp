/*
 * Holds the handlers for showing errors and passes an error to the first one set: the program's,
 * then the fallback, then the error output.
 */
#include "core/guards_p.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace Vandeck::Application {

namespace {
struct Handlers {
    ExceptionHandler program;
    ExceptionHandler fallback;
};

Handlers& handlers()
{
    // Built on first use, so a handler can be installed even during static initialisation.
    static Handlers installed;
    return installed;
}
}  // namespace

QString title()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
    // A program file MyTool.bin gives "Mytool"; an empty name is returned unchanged.
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

void showException(const std::exception& e)
{
    if (const auto& handler = handlers().program)
        handler(e);
    else if (const auto& fallback = handlers().fallback)
        fallback(e);
    else
        std::fprintf(stderr, "%s: %s.\n", qUtf8Printable(title()), e.what());
}

void setExceptionHandler(ExceptionHandler handler)
{
    handlers().program = std::move(handler);
}

void setDefaultExceptionHandler(ExceptionHandler handler)
{
    handlers().fallback = std::move(handler);
}

}  // namespace Vandeck::Application
