#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/timer.h"

namespace corvane::test {

/// Virtual time for engine tests: timers fire in deadline order as the test advances.
class VirtualClock : public link::TimerFactory {
public:
    class VTimer : public link::Timer {
    public:
        explicit VTimer(VirtualClock& clock) : clock_(clock) {}
        void start(int intervalMs) override {
            interval_ = intervalMs;
            deadline_ = clock_.now_ + intervalMs;
            active_ = true;
            seq_ = ++clock_.seq_;
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }
        int interval() const override { return interval_; }

    private:
        friend class VirtualClock;
        VirtualClock& clock_;
        int interval_ = 0;
        int64_t deadline_ = 0;
        bool active_ = false;
        uint64_t seq_ = 0;
    };

    std::unique_ptr<link::Timer> create() override {
        auto t = std::make_unique<VTimer>(*this);
        timers_.push_back(t.get());
        return t;
    }

    int64_t now() const { return now_; }

    /// Moves time forward by ms, firing every timer that falls due on the way.
    void advance(int64_t ms) {
        const int64_t end = now_ + ms;
        for (;;) {
            VTimer* next = nullptr;
            for (VTimer* t : timers_) {
                if (!t->active_ || t->deadline_ > end) continue;
                if (!next || t->deadline_ < next->deadline_ ||
                    (t->deadline_ == next->deadline_ && t->seq_ < next->seq_))
                    next = t;
            }
            if (!next) break;
            now_ = next->deadline_;
            next->deadline_ += std::max(1, next->interval_);
            if (next->onTimeout) next->onTimeout();
        }
        now_ = end;
    }

    /// Advances in small steps until pred() holds or maxMs passed; true when it held.
    template <typename Pred>
    bool advanceUntil(Pred pred, int64_t maxMs, int64_t stepMs = 1) {
        for (int64_t t = 0; t < maxMs; t += stepMs) {
            if (pred()) return true;
            advance(stepMs);
        }
        return pred();
    }

private:
    int64_t now_ = 0;
    uint64_t seq_ = 0;
    std::vector<VTimer*> timers_;  // owned by the engines; the clock outlives none of them
};

}  // namespace corvane::test
