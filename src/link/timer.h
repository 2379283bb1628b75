#pragma once

#include <functional>
#include <memory>

namespace corvane::link {

/// A repeating timer with a millisecond interval, as the transfer engine paces the line.
class Timer {
public:
    virtual ~Timer() = default;
    /// Starts (or restarts) counting with the given interval.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

    /// Called on every tick.
    std::function<void()> onTimeout;
};

/// Makes timers: precise Qt timers in the application, virtual ones in tests.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create() = 0;
};

}  // namespace corvane::link
