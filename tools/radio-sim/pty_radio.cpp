#include "pty_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace corvane::sim {

PtyRadio::PtyRadio() = default;

PtyRadio::~PtyRadio() {
    stop();
    hangUp();
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
}

bool PtyRadio::open(QString* error) {
    auto fail = [&](const char* what) {
        if (error) *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
        hangUp();
        if (slave_ >= 0) ::close(slave_);
        slave_ = -1;
        return false;
    };
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("grantpt/unlockpt");
    const char* name = ptsname(master_);
    if (!name) return fail("ptsname");
    path_ = QString::fromLocal8Bit(name);
    // Holding the slave side open keeps the line up while the program closes and reopens
    // its port between exchanges.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return fail("open slave");
    termios tio{};
    if (tcgetattr(slave_, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetspeed(&tio, B9600);
        tcsetattr(slave_, TCSANOW, &tio);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyRadio::start() {
    if (thread_.joinable() || master_ < 0) return;
    if (wake_[0] < 0 && pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    quit_ = false;
    thread_ = std::thread([this] { run(quit_); });
}

void PtyRadio::stop() {
    quit_ = true;
    if (wake_[1] >= 0) (void)!::write(wake_[1], "q", 1);
    if (thread_.joinable()) thread_.join();
    for (int& fd : wake_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void PtyRadio::run(const std::atomic<bool>& quit) {
    // Without the wake pipe, look for the stop request now and then.
    while (!quit) serveOnce(wake_[0] >= 0 ? -1 : 20);
}

void PtyRadio::serveOnce(int timeoutMs) {
    // Sleeps until the program sends something or stop() wakes it: an idle radio costs no
    // processor time. A line that was hung up only waits for the stop.
    pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(p, 2, timeoutMs) <= 0 || (p[1].revents & POLLIN)) return;
    if (!(p[0].revents & POLLIN)) {
        if (p[0].revents) usleep(20000);  // an error on the line: do not spin on it
        return;
    }
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return;
    QByteArray out;
    bool hang = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        out = core_.feed(QByteArray(buf, int(n)));
        hang = core_.hungUp();
    }
    if (hang) {
        hangUp();
        return;
    }
    sendOut(out);
}

void PtyRadio::sendOut(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (!lineTime_) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(master_, bytes.constData() + done, bytes.size() - done);
            if (w <= 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    usleep(1000);
                    continue;
                }
                return;
            }
            done += w;
        }
        return;
    }
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (char c : bytes) {
        next.tv_nsec += long(kByteMicros * 1000);
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        if (::write(master_, &c, 1) < 0 && errno != EAGAIN) return;
    }
}

void PtyRadio::hangUp() {
    // The line goes dead: the program's port reads end and opening the device fails. Our own
    // hold on the device stays until this radio is gone, so its number is not handed to a
    // pseudo-terminal made meanwhile, which the program's next attempt would then reach.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

}  // namespace corvane::sim
