/*
 * Reports from the print system become Qt events, sent synchronously to the top-level windows and
 * the MDI areas of main windows. The first subscriber starts a watch and the last one to leave
 * stops it; meanwhile the listener passes each report to the function that builds its event.
 * Configuration changes are deferred and merged, while job counts and printer status go out within
 * the call. The shared flags and counters have no lock, and sending to widgets belongs on the
 * application's thread.
 */
#include "widgets/notify_p.h"

#include "printing/printer.h"
#include "printing/printsystem.h"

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
    // registerEventType hands out a new number on each call, so the static keeps one for the whole
    // run.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TSpoolerStatusEvent::TSpoolerStatusEvent(int32_t jobCount, QHash<QString, int> queueCounts)
    : QEvent(eventType()), m_jobCount(jobCount), m_queueCounts(std::move(queueCounts))
{
}

namespace {

// The count of a printer's queue: an instance's ("queue/instance") is its queue's.
int32_t countOf(const QHash<QString, int>& queueCounts, const QString& device)
{
    // "office/draft" looks up "office", a name without a slash is looked up whole, and a queue
    // missing from the table counts 0.
    return queueCounts.value(device.section(u'/', 0, 0));
}

}  // namespace

int32_t TSpoolerStatusEvent::jobCountOf(const QString& device) const
{
    // Only an empty table falls back to the single count: with {"office": 3}, "lab" gives 0
    // whatever m_jobCount holds.
    return m_queueCounts.isEmpty() ? m_jobCount : countOf(m_queueCounts, device);
}

QEvent::Type TSpoolerStatusEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TPrinterStatusEvent::TPrinterStatusEvent(QStringList printers) : QEvent(eventType()), m_printers(std::move(printers))
{
}

QEvent::Type TPrinterStatusEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool TPrinterStatusEvent::concerns(const QString& device) const
{
    return m_printers.contains(device.section(u'/', 0, 0), Qt::CaseInsensitive);
}

namespace Notifications {

namespace {

bool configurationPending = false;
quint64 configurationNotifications = 0;
int subscribers = 0;
std::shared_ptr<PrintSystem> watched;  // the system started for the subscribers, stopped after the last

// What the print system reports becomes the notifications.
class Listener final : public PrintSystemListener {
public:
    void printersChanged() override { postPrinterConfigurationChanged(); }
    void jobCountsChanged(const QHash<QString, int>& counts) override { spoolerStatus(counts); }
    // The qualified name is needed: unqualified, it would find this override and call itself
    // without end.
    void printerStatusChanged(const QStringList& printers) override { Notifications::printerStatusChanged(printers); }
};

// Never destroyed: a watch that a program leaves running at its exit may still report.
PrintSystemListener& listener()
{
    static auto* const one = new Listener;
    return *one;
}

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
        // Each target gets a fresh event, so one receiver's accepting or ignoring it doesn't carry
        // over to the next; sendEvent leaves ownership here.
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
        // Cleared before the broadcast, so a change reported by a handler schedules another round
        // instead of being dropped. Invalidating first lets handlers read the new printers.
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

void spoolerStatus(const QHash<QString, int>& queueCounts)
{
    int32_t current = 0;
    try {
        // With {"office": 2, "lab": 5} and the current printer "lab/duplex", this gives 5.
        current = countOf(queueCounts, Printer()->currentPrinter());
    } catch (const std::exception&) {
        // No current printer: its count is none.
    }
    broadcast([&] { return TSpoolerStatusEvent(current, queueCounts); });
}

void printerStatusChanged(const QStringList& printers)
{
    broadcast([&] { return TPrinterStatusEvent(printers); });
}

void subscribe()
{
    if (subscribers++ == 0) {
        // Kept so that unsubscribe stops the same system that was started here.
        watched = currentPrintSystem();
        watched->startWatching(listener());
    }
}

void unsubscribe()
{
    // Each call must pair with an earlier subscribe, as the count has no lower bound.
    if (--subscribers == 0 && watched) {
        watched->stopWatching();
        watched.reset();
    }
}

}  // namespace Notifications

}  // namespace Vandeck
