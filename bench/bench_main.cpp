// corvane-bench: measures what the protocol's pace leaves to the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "link/transfer_engine.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "shell/app_state.h"
#include "shell/prompt.h"
#include "simple_plan.h"

using namespace corvane;

namespace {

/// The real serial line, with the time of every byte handed to it.
class StampingLink : public platform::QtSerialLink {
public:
    void write(const QByteArray& bytes) override {
        for (qsizetype i = 0; i < bytes.size(); ++i) stamps.push_back(clock.nsecsElapsed());
        QtSerialLink::write(bytes);
    }
    QElapsedTimer clock;
    std::vector<qint64> stamps;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// Writes `records` records through the engine on a pseudo-terminal and returns the byte
/// intervals inside frames, in milliseconds.
std::vector<double> byteIntervals(link::TransferProfile profile, int records) {
    sim::PtyRadio radio;
    QString error;
    if (!radio.open(&error)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(error));
        return {};
    }
    radio.start();
    AppState state;
    state.ports.set(1, radio.devicePath());
    RecordingPrompt prompt;
    StampingLink serial;
    platform::QtTimerFactory timers;
    link::TransferEngine engine(state, prompt, serial, timers, profile);
    test::SimplePlan plan(0x0100, 0, records);
    // A plain event loop: waiting helpers that sleep between rounds would distort the pace.
    QEventLoop loop;
    QObject::connect(&engine, &link::TransferEngine::finished, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &link::TransferEngine::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    serial.clock.start();
    engine.start(link::Direction::Write, plan);
    loop.exec();
    radio.stop();
    // Frames: the 8-byte link request, then 21-byte write frames; intervals inside them.
    std::vector<double> gaps;
    size_t start = 0;
    size_t frameLength = 8;
    while (start + frameLength <= serial.stamps.size()) {
        for (size_t i = start + 1; i < start + frameLength; ++i)
            gaps.push_back((serial.stamps[i] - serial.stamps[i - 1]) / 1e6);
        start += frameLength;
        frameLength = 21;
    }
    return gaps;
}

void benchPace() {
    std::printf("%-10s %8s %10s %10s %10s %8s\n", "profile", "nominal", "median_ms", "mean_ms",
                "p95_ms", "within");
    struct Case {
        const char* name;
        link::TransferProfile profile;
    } cases[] = {{"5ms", link::TransferProfile::channels()},
                 {"10ms", link::TransferProfile::options()}};
    for (const Case& c : cases) {
        std::vector<double> gaps = byteIntervals(c.profile, 20);
        if (gaps.empty()) continue;
        const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
        std::vector<double> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        const double p95 = sorted[sorted.size() * 95 / 100];
        const double nominal = c.profile.byteIntervalMs;
        const bool ok = std::abs(mean - nominal) <= nominal * 0.10;
        std::printf("%-10s %8.1f %10.3f %10.3f %10.3f %8s\n", c.name, nominal, median(gaps), mean,
                    p95, ok ? "10%" : "NO");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("# per-byte send interval (byte-per-tick profiles)\n");
    benchPace();
    return 0;
}
