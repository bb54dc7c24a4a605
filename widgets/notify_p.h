#pragma once
// The notifications that reach forms from the print system: the printer configuration changed (printers
// added, deleted or modified, or another default printer), the spooler's status (the job counts), and the
// printers' status. Both are delivered as events to every top-level window, and to the MDI area of a main window that
// has one, as the system delivers its broadcasts. Components that watch a form subscribe, which keeps the
// print system watching while any of them lives; the notifications are the one listener of its changes.

#include <QEvent>
#include <QHash>
#include <QString>
#include <QStringList>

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
    // jobCount: the current printer's; queueCounts: every queue's, where the print system tells them.
    explicit TSpoolerStatusEvent(int32_t jobCount, QHash<QString, int> queueCounts = {});
    static QEvent::Type eventType();
    int32_t jobCount() const { return m_jobCount; }
    // The job count of a printer's queue (of an instance, "queue/instance", its queue's); jobCount() where
    // the status tells no queue's.
    int32_t jobCountOf(const QString& device) const;

private:
    int32_t m_jobCount;
    QHash<QString, int> m_queueCounts;
};

// Printers' status changed: their state, reasons, message or supplies.
class TPrinterStatusEvent : public QEvent {
public:
    explicit TPrinterStatusEvent(QStringList printers);
    static QEvent::Type eventType();
    // The queues whose status changed, by name; a printer's instances share its queue's status.
    const QStringList& printers() const { return m_printers; }
    bool concerns(const QString& device) const;

private:
    QStringList m_printers;
};

namespace Notifications {

// Delivers the configuration notification once the event loop next runs; a burst of calls before then
// delivers it once. The print system forgets what it had read of the printers first.
void printerConfigurationChanged();
// The same from any thread: calls printerConfigurationChanged on the application's thread.
void postPrinterConfigurationChanged();
// Delivers the spooler status at once: the same job count for every printer, or every queue's.
void spoolerStatus(int32_t jobCount);
void spoolerStatus(const QHash<QString, int>& queueCounts);
// Delivers the status notification at once.
void printerStatusChanged(const QStringList& printers);

void subscribe();
void unsubscribe();

// Where a window receives the notifications: the MDI area of a main window that has one (it passes them
// on to its children), else the window itself.
QWidget* receiverOf(QWidget* window);

}  // namespace Notifications

}  // namespace Vandeck
