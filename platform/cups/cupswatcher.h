#pragma once
// Watches the CUPS server for changes of its printers and jobs with a pull subscription (ippget), polled
// on a thread of its own so the user interface never waits for it; the subscription is renewed before it
// expires and made again when cupsd restarts. Printers added, deleted or modified, and changes of the
// lpoptions files (another default printer), become the configuration notification; jobs created or
// completed report every queue's job count on the user-interface thread.

#include <QFileSystemWatcher>
#include <QHash>
#include <QThread>

#include <functional>

namespace Vandeck {

class CupsWatcher {
public:
    // outOfTouch: the program could not reach the server when the watch began, so the first contact is
    // reported as a configuration change.
    explicit CupsWatcher(bool outOfTouch);
    ~CupsWatcher();
    CupsWatcher(const CupsWatcher&) = delete;
    CupsWatcher& operator=(const CupsWatcher&) = delete;

    // Called on the user-interface thread with the queued-job-count of every queue.
    void onJobCounts(std::function<void(const QHash<QString, int>&)> handler);

    static constexpr int pollIntervalMs = 200;

private:
    void watchLpOptions();
    QString lpOptionsSignature() const;

    QThread* m_thread = nullptr;
    std::shared_ptr<std::function<void(const QHash<QString, int>&)>> m_jobCounts;
    QFileSystemWatcher m_files;
    QString m_lpOptions;
};

}  // namespace Vandeck
