/*
 * Sends the printer-configuration and spooler-status events to the application's windows, and runs
 * the print system's watcher while there are subscribers. A configuration change waits for the
 * event loop and merges with one already pending; a spooler status is sent before the call
 * returns. The state is plain globals, so other threads report changes through
 * postPrinterConfigurationChanged().
 */
#include "platform/notify.h"

#include "platform/printsystem.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <QWidget>

namespace Vandeck {

TPrinterConfigurationEvent::TPrinterConfigurationEvent(quint64 notification)
    : QEvent(eventType()), m_notification(notification)
{
}

QEvent::Type TPrinterConfigurationEvent::eventType()
{
    // Registered on first use and kept, since each registerEventType() call reserves another type
    // and receivers could no longer match the event.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TSpoolerStatusEvent::TSpoolerStatusEvent(int32_t jobCount) : QEvent(eventType()), m_jobCount(jobCount)
{
}

QEvent::Type TSpoolerStatusEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

namespace Notifications {

namespace {

bool configurationPending = false;
quint64 configurationNotifications = 0;
int subscribers = 0;
std::shared_ptr<PrintSystem> watched;  // the system started for the subscribers, stopped after the last

// Every top-level window, and the MDI area of each main window that has one.
template <typename MakeEvent>
void broadcast(MakeEvent makeEvent)
{
    QList<QWidget*> targets;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        targets.append(window);
        if (QWidget* receiver = receiverOf(window); receiver != window)
            targets.append(receiver);
    }
    for (QWidget* target : targets) {
        auto event = makeEvent();
        QApplication::sendEvent(target, &event);
    }
}

}  // namespace

QWidget* receiverOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    auto* mdi = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
    return mdi ? mdi : window;
}

void postPrinterConfigurationChanged()
{
    // Without an application object there is no thread to post to, and the change is dropped.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [] { printerConfigurationChanged(); }, Qt::QueuedConnection);
}

void printerConfigurationChanged()
{
    if (configurationPending)
        return;
    configurationPending = true;
    QTimer::singleShot(0, qApp, [] {
        // Cleared first, so that a change reported while the windows handle this one schedules
        // another round.
        configurationPending = false;
        currentPrintSystem()->invalidate();
        const quint64 notification = ++configurationNotifications;
        broadcast([notification] { return TPrinterConfigurationEvent(notification); });
    });
}

void spoolerStatus(int32_t jobCount)
{
    broadcast([jobCount] { return TSpoolerStatusEvent(jobCount); });
}

void subscribe()
{
    if (subscribers++ == 0) {
        // Kept in watched so that the last unsubscribe() stops the very system that was started,
        // even if currentPrintSystem() returns another by then.
        watched = currentPrintSystem();
        watched->startWatching();
    }
}

void unsubscribe()
{
    if (--subscribers == 0 && watched) {
        watched->stopWatching();
        watched.reset();
    }
}

}  // namespace Notifications

}  // namespace Vandeck
