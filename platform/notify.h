#pragma once
// The two notifications that reach forms from the print system: the printer configuration changed
// (printers added, deleted or modified, or another default printer), and the spooler's status (the job
// count of the current printer). Both are delivered as events to every top-level window, and to the MDI
// area of a main window that has one, as the system delivers its broadcasts. Components that watch a form
// subscribe, which keeps the print system's watcher running while any of them lives.

#include <QEvent>

class QWidget;

namespace Vandeck {

class TPrinterConfigurationEvent : public QEvent {
public:
    explicit TPrinterConfigurationEvent(quint64 notification);
    static QEvent::Type eventType();
    // Which notification this is: every window receives the same number for one notification, so what is
    // to be done once for the program is done once.
    quint64 notification() const { return m_notification; }

private:
    quint64 m_notification;
};

class TSpoolerStatusEvent : public QEvent {
public:
    explicit TSpoolerStatusEvent(int32_t jobCount);
    static QEvent::Type eventType();
    int32_t jobCount() const { return m_jobCount; }

private:
    int32_t m_jobCount;
};

namespace Notifications {

// Delivers the configuration notification once the event loop next runs; a burst of calls before then
// delivers it once. The print system forgets what it had read of the printers first.
void printerConfigurationChanged();
// The same from any thread: calls printerConfigurationChanged on the application's thread.
void postPrinterConfigurationChanged();
// Delivers the spooler status at once.
void spoolerStatus(int32_t jobCount);

void subscribe();
void unsubscribe();

// Where a window receives the notifications: the MDI area of a main window that has one (it passes them
// on to its children), else the window itself.
QWidget* receiverOf(QWidget* window);

}  // namespace Notifications

}  // namespace Vandeck
