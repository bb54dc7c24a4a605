#pragma once
// A job the program sent, and how it is doing. TPrinter::endDoc and lastJob() give the job (its printer and
// number); a TPrintJobWatcher follows it and tells each change of its state: pending, held (and why),
// processing, stopped, and how it ended (completed, canceled, aborted, with the server's message and the
// printer's reasons at that moment). Nothing is asked of the print system for a job that nobody watches.

#include <vandeck/printing/printerstatus.h>
#include <vandeck/vandeck_export.h>

#include <QObject>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace Vandeck {

class TJobStatusData;
class TPrintJobWatcherPrivate;

class VANDECK_EXPORT TPrintJob {
public:
    TPrintJob() = default;
    // printer: the queue (an instance's queue prints it); id: the print system's job number.
    TPrintJob(const QString& printer, int id) : m_printer(printer), m_id(id) {}
    QString printer() const { return m_printer; }
    int id() const { return m_id; }
    bool isValid() const { return m_id > 0; }
    bool operator==(const TPrintJob& other) const { return m_printer == other.m_printer && m_id == other.m_id; }

private:
    QString m_printer;
    int m_id = 0;
};

class VANDECK_EXPORT TJobStatus {
public:
    // IPP's job states, and Unknown where the print system does not say (it keeps no such job).
    enum class State { Unknown, Pending, Held, Processing, Stopped, Canceled, Aborted, Completed };

    TJobStatus();
    // ippState: IPP's job-state (3 pending … 9 completed); reasons: job-state-reasons; message:
    // job-state-message; printer: the printer's status as the state changed.
    TJobStatus(int ippState, const QStringList& reasons, const QString& message = {},
               const TPrinterStatus& printer = {});
    TJobStatus(const TJobStatus& other);
    TJobStatus& operator=(const TJobStatus& other);
    ~TJobStatus();
    bool operator==(const TJobStatus& other) const;
    bool operator!=(const TJobStatus& other) const { return !(*this == other); }

    State state() const;
    // Completed, canceled or aborted: nothing more happens to it.
    bool isFinished() const;
    QStringList reasons() const;
    QString message() const;
    TPrinterStatus printerStatus() const;
    // It waits on a printer that was stopped: it prints once someone starts it.
    bool waitsOnAStoppedPrinter() const;
    // Why it is held, in words ("Waiting for a password"); empty where it is not held.
    QString heldBecause() const;
    // One line for a person: "Printed", "Waiting: Out of paper", "Held: Waiting for a password",
    // "Failed: the printer stopped".
    QString text() const;

private:
    QSharedDataPointer<TJobStatusData> d;
};

// Follows a job from the moment it is made until it ended or the watcher goes: status() is its state as last
// heard (waiting, until the print system says more), statusChanged tells every change a person can see,
// finished its end, once. It learns of them from the print system's own
// notifications, without polling, on the thread it lives on (the application's).
class VANDECK_EXPORT TPrintJobWatcher : public QObject {
    Q_OBJECT

public:
    explicit TPrintJobWatcher(const TPrintJob& job, QObject* parent = nullptr);
    ~TPrintJobWatcher() override;

    TPrintJob job() const;
    TJobStatus status() const;

Q_SIGNALS:
    void statusChanged(const Vandeck::TJobStatus& status);
    void finished(const Vandeck::TJobStatus& status);

private:
    std::unique_ptr<TPrintJobWatcherPrivate> d;
};

}  // namespace Vandeck

Q_DECLARE_METATYPE(Vandeck::TJobStatus)
