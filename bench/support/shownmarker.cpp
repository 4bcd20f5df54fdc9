// Linked into the start-up benchmark's programs: once the first main window is shown and
// the events queued with it have run (the program's first activation opens the project
// named on its command line), the window is drawn, "shown <n> <w>x<h>" is written on the
// output (n: the shared objects mapped into the process; the window's size) and the
// program ends.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace {

int mappedSharedObjects() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    QSet<QByteArray> objects;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0) objects.insert(line.mid(path));
    }
    return int(objects.size());
}

class ShownMarker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (!window || event->type() != QEvent::Show || done_) return false;
        done_ = true;
        // Two turns of the event loop: the second runs after what was queued as the window
        // was shown.
        QTimer::singleShot(0, window, [window] {
            QTimer::singleShot(0, window, [window] {
                window->grab();
                std::printf("shown %d %dx%d\n", mappedSharedObjects(), window->width(), window->height());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
        return false;
    }

private:
    bool done_ = false;
};

void installShownMarker() {
    qApp->installEventFilter(new ShownMarker);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installShownMarker)
