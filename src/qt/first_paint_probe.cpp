#include "qt/first_paint_probe.h"

#include <cstdio>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMdiSubWindow>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace quotarium {

namespace {

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QCoreApplication& app) : QObject(&app) { m_clock.start(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && isViewArea(watched)) {
            m_seen = true;
            // Reported from the event loop, after this paint has been drawn
            // and flushed to the window.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    static bool isViewArea(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            return false;
        }
        auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        if (area == nullptr || area->viewport() != widget) {
            return false;
        }
        for (QWidget* up = area; up != nullptr; up = up->parentWidget()) {
            if (qobject_cast<QMdiSubWindow*>(up) != nullptr) {
                return true;
            }
        }
        return false;
    }

    void report() {
        std::printf("%s %lld ms\n", kFirstPaintLine, static_cast<long long>(m_clock.elapsed()));
        std::fflush(stdout);
        // Again at every turn of whatever loop runs: a nested loop that the
        // paint came in (the start-up picture's wait) ends before the main
        // loop begins, and the main loop must end too.
        auto* quitting = new QTimer(this);
        connect(quitting, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        quitting->start(0);
    }

    QElapsedTimer m_clock;
    bool m_seen = false;
};

}  // namespace

QObject* installFirstPaintProbe(QCoreApplication& app) {
    if (qEnvironmentVariableIsEmpty(kExitAfterFirstPaintVariable)) {
        return nullptr;
    }
    auto* probe = new FirstPaintProbe(app);
    app.installEventFilter(probe);
    return probe;
}

}  // namespace quotarium
