#pragma once

#include <QTimer>

#include "link/timer.h"

namespace corvane::platform {

/// A precise Qt timer, so a 5 ms byte interval really is about 5 ms.
class QtTimer : public link::Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout) onTimeout();
        });
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

/// Makes QtTimers.
class QtTimerFactory : public link::TimerFactory {
public:
    std::unique_ptr<link::Timer> create() override { return std::make_unique<QtTimer>(); }
};

}  // namespace corvane::platform
