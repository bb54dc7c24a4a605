// One idle program of the watcher benchmark: a form with a watching component, left alone. Each time the
// printer configuration notification has refreshed its list with QUEUE in it for the first time, it prints
// the wall-clock time in milliseconds since the epoch, so the benchmark can tell how long the news took.
//   vandeck_watcher QUEUE
#include "component/printerdefinition.h"
#include "widgets/notify_p.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Looks at the list once the notification has been handled, which is when the component has refilled it.
struct ListWatch : QObject {
    Vandeck::TPrinterDefinition* definition = nullptr;
    QString queue;
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == Vandeck::TPrinterConfigurationEvent::eventType())
            QTimer::singleShot(0, this, [this] {
                if (!seen && definition->findText(queue) >= 0) {
                    seen = true;
                    std::printf("%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                    std::fflush(stdout);
                }
            });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    ListWatch watch;
    watch.definition = new Vandeck::TPrinterDefinition(&form);
    watch.definition->Loaded();
    watch.queue = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bench_Live");
    form.installEventFilter(&watch);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
