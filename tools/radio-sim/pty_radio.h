#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "radio_core.h"

namespace corvane::sim {

/// Serves a RadioCore on a pseudo-terminal, so the program reaches it through a real serial
/// device path, the same way a USB programming cable is reached.
class PtyRadio {
public:
    /// Time one byte takes on the line at 9600 baud 8N1, in microseconds.
    static constexpr double kByteMicros = 1041.7;

    PtyRadio();
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    /// Creates the pseudo-terminal; false (with a reason) when it cannot.
    bool open(QString* error = nullptr);
    /// Path of the device the program opens ("/dev/pts/N").
    QString devicePath() const { return path_; }

    /// Space each byte the radio sends by the line time (off: answer at once).
    void setLineTime(bool on) { lineTime_ = on; }

    /// Runs the radio on a thread of its own until stop().
    void start();
    void stop();
    /// Runs the radio on the calling thread until the flag is set.
    void run(const std::atomic<bool>& quit);

    /// Gives locked access to the radio's state (identity, faults, memory, log).
    template <typename F>
    auto withCore(F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(core_);
    }

private:
    void serveOnce(int timeoutMs);
    void sendOut(const QByteArray& bytes);
    void hangUp();

    RadioCore core_;
    std::mutex mutex_;
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    bool lineTime_ = false;
    std::atomic<bool> quit_{false};
    int wake_[2] = {-1, -1};  ///< a pipe that wakes the serving thread to stop it
    std::thread thread_;
};

}  // namespace corvane::sim
