// corvane-bench: measures what the protocol's pace leaves to the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "area_session.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "simple_plan.h"
#include "app/area_registry.h"
#include "app/radio_session.h"
#include "app/whole_radio.h"
#include "channels/channel_edits.h"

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
    state.ports().set(1, radio.devicePath());
    RecordingPrompt prompt;
    StampingLink serial;
    platform::QtTimerFactory timers;
    link::TransferEngine engine(state, serial, timers, profile);

    TransferPresenter presenter(state, prompt, engine);
    test::SimplePlan plan(0x0100, 0, records);
    // A plain event loop: waiting helpers that sleep between rounds would distort the pace.
    QEventLoop loop;
    QObject::connect(&presenter, &TransferPresenter::finished, &loop, &QEventLoop::quit);
    QObject::connect(&presenter, &TransferPresenter::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    serial.clock.start();
    presenter.start(link::Direction::Write, plan);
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

/// Wraps an editor's plan and adds up the least time its exchanges can take: every frame the
/// engine sends waits the first-byte delay and then, byte by byte, the profile's interval (a
/// burst goes out whole at the first tick); every byte the radio answers takes its line time.
class Ledger : public link::TransferPlan {
public:
    Ledger(link::TransferPlan& plan, const link::TransferProfile& profile, int identReplyBytes)
        : plan_(plan), profile_(profile), identReplyBytes_(identReplyBytes) {}

    void begin(link::Direction direction) override {
        plan_.begin(direction);
        pace(int(link::Link_request().size()));  // every exchange opens with the link request
    }
    link::Step linked() override {
        answered(identReplyBytes_);
        return send(plan_.linked());
    }
    link::Step readReply(const QByteArray& reply) override {
        answered(link::kReadReplyLength);
        ++sentBytes;  // the acknowledgement, sent at once
        return send(plan_.readReply(reply));
    }
    link::Step writeAcknowledged() override {
        answered(1);
        return send(plan_.writeAcknowledged());
    }
    link::Completion finish() override { return plan_.finish(); }

    double minimumMs = 0;
    qint64 sentBytes = 0;
    int frames = 0;

private:
    link::Step send(link::Step step) {
        if (!step.finish) pace(int(step.frame.size()));
        return step;
    }
    void pace(int bytes) {
        ++frames;
        sentBytes += bytes;
        minimumMs += link::TransferProfile::kFirstByteDelayMs;
        if (profile_.pace == link::Pace::PerByte && bytes > 1)
            minimumMs += (bytes - 1) * profile_.byteIntervalMs;
    }
    void answered(int bytes) { minimumMs += bytes * sim::PtyRadio::kByteMicros / 1000.0; }

    link::TransferPlan& plan_;
    link::TransferProfile profile_;
    int identReplyBytes_;
};

/// The demo radio's memory: every area's demo content.
test::AreaSession::Memory demoImage() {
    test::AreaSession::Memory m;
    m.fill(0xFF);
    AppState state;
    for (const QString& name : areaNames()) makeArea(name, state)->fillDemo(m.data());
    return m;
}

struct Transfer {
    bool ok = false;
    double seconds = 0;    // identification and transfer, as measured
    double minimumS = 0;   // what the pace and the line allow for the same frames
    int frames = 0;
    QByteArray file;       // the area's file afterwards
};

/// The editor's identification and a full transfer of the area (a write sends `file`), with
/// the line time of the radio's bytes emulated.
Transfer transfer(const QString& areaName, link::Direction direction, const QByteArray& file) {
    Transfer t;
    test::AreaSession s(areaName);
    if (!s.plugRadio(demoImage(), true)) return t;
    qint64 sent = 0;
    s.onEngine = [&sent](link::TransferEngine& engine) {
        QObject::connect(&engine, &link::TransferEngine::bytesSent,
                         [&sent](const QByteArray& b) { sent += b.size(); });
    };
    const int identBytes = s.radio->withCore([](sim::RadioCore& c) { return int(c.identReply().size()); });

    const link::TransferProfile identProfile = s.identifyProfile();
    link::IdentifyPlan identify;
    Ledger identLedger(identify, identProfile, identBytes);
    if (!s.run(identProfile, identLedger, link::Direction::Read)) return t;
    qint64 ns = s.lastRunNs;

    s.area->prepare();
    number_file::Error e;
    if (direction == link::Direction::Write && !s.area->loadBytes(file, &e)) return t;
    Ledger ledger(s.area->plan(), s.area->profile(), identBytes);
    if (!s.run(s.area->profile(), ledger, direction)) return t;
    ns += s.lastRunNs;

    // The ledger must have seen every byte the engine sent, or its minimum means nothing.
    t.ok = sent == identLedger.sentBytes + ledger.sentBytes;
    t.seconds = ns / 1e9;
    t.minimumS = (identLedger.minimumMs + ledger.minimumMs) / 1000.0;
    t.frames = identLedger.frames + ledger.frames;
    t.file = s.area->saveBytes();
    return t;
}

/// Median of `runs` transfers; the minimum is the same for every run that went as planned.
std::optional<Transfer> medianTransfer(const QString& areaName, link::Direction direction,
                                       const QByteArray& file, int runs) {
    std::vector<double> seconds;
    Transfer last;
    for (int i = 0; i < runs; ++i) {
        last = transfer(areaName, direction, file);
        if (!last.ok) return std::nullopt;
        seconds.push_back(last.seconds);
    }
    last.seconds = median(seconds);
    return last;
}

void benchTransfers(int runs) {
    std::printf("%-10s %-6s %7s %11s %10s %7s\n", "area", "dir", "frames", "measured_s",
                "minimum_s", "ratio");
    for (const QString& name : areaNames()) {
        QByteArray file;
        for (link::Direction d : {link::Direction::Read, link::Direction::Write}) {
            const char* dir = d == link::Direction::Read ? "read" : "write";
            const auto t = medianTransfer(name, d, file, runs);
            if (!t) {
                std::printf("%-10s %-6s failed\n", qPrintable(name), dir);
                break;
            }
            if (d == link::Direction::Read) file = t->file;
            std::printf("%-10s %-6s %7d %11.3f %10.3f %7.3f\n", qPrintable(name), dir, t->frames,
                        t->seconds, t->minimumS, t->seconds / t->minimumS);
            std::fflush(stdout);
        }
    }
}

/// The least time of the main window's identification exchange, for a reply of this length.
double identMinimumS(int replyBytes) {
    link::IdentifyPlan plan;
    Ledger ledger(plan, link::TransferProfile::mainWindow(), replyBytes);
    ledger.begin(link::Direction::Read);
    ledger.linked();
    return ledger.minimumMs / 1000.0;
}

/// A radio on a pseudo-terminal with the line time of its bytes, answering `form`.
std::unique_ptr<sim::PtyRadio> lineRadio(sim::ReplyForm form, const test::AreaSession::Memory& memory) {
    auto radio = std::make_unique<sim::PtyRadio>();
    if (!radio->open()) return nullptr;
    radio->setLineTime(true);
    radio->withCore([&](sim::RadioCore& c) {
        c.identity.form = form;
        c.memory() = memory;
    });
    radio->start();
    return radio;
}

/// Backup and restore of every area a reply form offers against the sum of those areas' own
/// transfers' minima (each with its identification) and the one identification that learns
/// the form.
void benchWholeRadio(int runs) {
    std::printf("%-8s %-8s %11s %10s %7s\n", "reply", "run", "measured_s", "minimum_s", "ratio");
    const struct {
        const char* name;
        sim::ReplyForm form;
        QStringList areas;
    } forms[] = {{"short", sim::ReplyForm::Short, {"channels", "options", "dtmf", "fm"}},
                 {"long", sim::ReplyForm::Long, {"2tone", "5tone"}}};
    for (const auto& f : forms) {
        double readMin = 0, writeMin = 0;
        for (const QString& area : f.areas) {
            const Transfer r = transfer(area, link::Direction::Read, {});
            const Transfer w = transfer(area, link::Direction::Write, r.file);
            if (!r.ok || !w.ok) {
                std::printf("%-8s the areas' own transfers failed\n", f.name);
                return;
            }
            readMin += r.minimumS;
            writeMin += w.minimumS;
        }
        const int replyBytes = [&] {
            sim::RadioCore core;
            core.identity.form = f.form;
            return int(core.identReply().size());
        }();
        readMin += identMinimumS(replyBytes);
        writeMin += identMinimumS(replyBytes);

        std::vector<double> backups, restores;
        whole_radio::RadioFile file;
        for (int i = 0; i < runs; ++i) {
            auto source = lineRadio(f.form, demoImage());
            auto blank = demoImage();
            blank.fill(0xFF);
            auto target = lineRadio(f.form, blank);
            if (!source || !target) return;
            RadioSession from(source->devicePath()), to(target->devicePath());
            QElapsedTimer clock;
            clock.start();
            if (!whole_radio::backup(from, false, &file).ok()) {
                std::printf("%-8s backup failed\n", f.name);
                return;
            }
            backups.push_back(clock.nsecsElapsed() / 1e9);
            clock.restart();
            if (!whole_radio::restore(to, file, {}, nullptr).ok()) {
                std::printf("%-8s restore failed\n", f.name);
                return;
            }
            restores.push_back(clock.nsecsElapsed() / 1e9);
        }
        std::printf("%-8s %-8s %11.3f %10.3f %7.3f\n", f.name, "backup", median(backups), readMin,
                    median(backups) / readMin);
        std::printf("%-8s %-8s %11.3f %10.3f %7.3f\n", f.name, "restore", median(restores), writeMin,
                    median(restores) / writeMin);
        std::fflush(stdout);
    }
}

/// The channels written to 1, 2, 4 and 8 radios at once, each on its own line and thread, as
/// the command-line tool does; the total time against one radio's.
void benchSeveralRadios(int runs) {
    std::printf("%-7s %11s %7s\n", "radios", "measured_s", "ratio");
    const auto demo = demoImage();
    const Transfer read = transfer(QStringLiteral("channels"), link::Direction::Read, {});
    if (!read.ok) return;
    double single = 0;
    for (int n : {1, 2, 4, 8}) {
        std::vector<double> seconds;
        for (int i = 0; i < runs; ++i) {
            auto blank = demo;
            blank.fill(0xFF);
            std::vector<std::unique_ptr<sim::PtyRadio>> radios;
            for (int k = 0; k < n; ++k) radios.push_back(lineRadio(sim::ReplyForm::Short, blank));
            std::vector<int> ok(size_t(n), 0);
            std::vector<std::unique_ptr<QThread>> threads;
            QElapsedTimer clock;
            clock.start();
            for (int k = 0; k < n; ++k) {
                if (!radios[size_t(k)]) return;
                const QString path = radios[size_t(k)]->devicePath();
                threads.emplace_back(QThread::create([&, k, path] {
                    RadioSession s(path);
                    auto area = makeArea(QStringLiteral("channels"), s.state);
                    ok[size_t(k)] = s.writeArea(*area, read.file, false).ok();
                }));
                threads.back()->start();
            }
            for (auto& t : threads) t->wait();
            seconds.push_back(clock.nsecsElapsed() / 1e9);
            if (std::count(ok.begin(), ok.end(), 1) != n) {
                std::printf("%-7d a write failed\n", n);
                return;
            }
        }
        const double s = median(seconds);
        if (n == 1) single = s;
        std::printf("%-7d %11.3f %7.3f\n", n, s, s / single);
        std::fflush(stdout);
    }
}

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/// The offscreen screen of the runs of the application: full size, so it starts without the
/// display mode warning.
constexpr const char* kBenchScreen =
    R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

struct Startup {
    double shownMs = -1;
    double identifiedMs = -1;
    long peakRssKb = -1;
};

/// Starts the application with its start-up report and reads what it prints. The offscreen
/// screen is made full size: on the default 800 x 600 one the application first warns about
/// the display mode and waits for the warning to be dismissed.
std::optional<Startup> startOnce(const QString& program, const QStringList& args,
                                 const QString& screenConfig) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + screenConfig);
    env.insert(QStringLiteral("CORVANE_REPORT_STARTUP"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const long long t0 = monotonicNs();
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    Startup s;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() != 2) continue;
        if (w[0] == "shown") s.shownMs = (w[1].toLongLong() - t0) / 1e6;
        if (w[0] == "identified") s.identifiedMs = (w[1].toLongLong() - t0) / 1e6;
        if (w[0] == "peak_rss_kb") s.peakRssKb = w[1].toLong();
    }
    if (s.shownMs < 0 || s.peakRssKb < 0) return std::nullopt;
    return s;
}

void benchStartup(int runs) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/corvane");
    QTemporaryFile screen;
    if (!screen.open()) return;
    screen.write(kBenchScreen);
    screen.flush();
    std::printf("%-22s %9s %14s %12s\n", "mode", "shown_ms", "identified_ms", "peak_rss_kb");
    const struct {
        const char* name;
        QStringList args;
    } modes[] = {{"--demo --all-editors", {"--demo", "--all-editors"}}, {"no radio", {}}};
    for (const auto& mode : modes) {
        std::vector<double> shown, identified, rss;
        for (int i = 0; i < runs; ++i) {
            const auto s = startOnce(program, mode.args, screen.fileName());
            if (!s) break;
            shown.push_back(s->shownMs);
            if (s->identifiedMs >= 0) identified.push_back(s->identifiedMs);
            rss.push_back(double(s->peakRssKb));
        }
        if (shown.size() != size_t(runs)) {
            std::printf("%-22s failed (is %s built?)\n", mode.name, qPrintable(program));
            continue;
        }
        std::printf("%-22s %9.1f %14s %12.0f\n", mode.name, median(shown),
                    identified.empty() ? "-" : qPrintable(QString::number(median(identified), 'f', 1)),
                    median(rss));
    }
}

/// CPU time (user + system, ms) of a process so far, from /proc; -1 when unknown.
double cpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> w = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (w.size() < 13) return -1;
    return (w[11].toDouble() + w[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

/// The application left alone after start-up (demo radio identified, every editor open)
/// should use no processor at all: no timer runs while nothing is being transferred.
void benchIdle(const QString& screenConfig) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/corvane");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + screenConfig);
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--demo"), QStringLiteral("--all-editors")});
    if (!p.waitForStarted(10000)) {
        std::printf("idle: failed (is %s built?)\n", qPrintable(program));
        return;
    }
    QThread::sleep(3);  // start-up and identification
    const double before = cpuMs(p.processId());
    constexpr int kSeconds = 10;
    QThread::sleep(kSeconds);
    const double after = cpuMs(p.processId());
    p.kill();
    p.waitForFinished();
    std::printf("idle for %d s after start-up: %.0f ms of processor time\n", kSeconds, after - before);
}

/// What the grid asks of the sheet to show it whole: every cell's text.
int readEveryCell(const channels::ChannelSheet& sheet) {
    int chars = 0;
    for (int r = 1; r <= sheet.rows(); ++r)
        for (int c = 0; c < channels::kColumns; ++c) chars += int(sheet.text(r, c).size());
    return chars;
}

/// Spreadsheet edits of a full channel list, each followed by what the grid reads to show it.
void benchChannelEditing(int runs) {
    AppState state;
    channels::ChannelSheet full(state);
    for (int r = 1; r <= channels::kMaxChannels; ++r) {
        // Frequencies out of order, names of every kind, so the sort has work to do.
        full.enterReceive(r, QStringLiteral("%1.%2").arg(400 + (r * 37) % 70).arg((r * 125) % 100000, 5, 10, QLatin1Char('0')), false);
        full.enterName(r, QStringLiteral("CH%1").arg((r * 53) % 1000));
        full.enterChoice(r, channels::ColRxTone, QStringLiteral("88.5"));
    }
    const QString text = channels::copyCells(full, {1, channels::ColRxFreq, channels::kMaxChannels, channels::ColName});
    const auto time = [runs](const std::function<void()>& setUp, const std::function<void()>& op) {
        std::vector<double> ms;
        for (int i = 0; i < runs * 5; ++i) {
            setUp();
            QElapsedTimer t;
            t.start();
            op();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        return median(ms);
    };
    channels::ChannelSheet sheet(state);
    const channels::ChannelSheet::Snapshot empty = sheet.snapshot();
    const channels::ChannelSheet::Snapshot read = full.snapshot();
    std::printf("%-28s %10s\n", "edit (128 channels)", "median_ms");
    std::printf("%-28s %10.3f\n", "paste of 128 rows", time([&] { sheet.restore(empty); }, [&] {
                    channels::pasteCells(sheet, 1, channels::ColRxFreq, text);
                    readEveryCell(sheet);
                }));
    std::printf("%-28s %10.3f\n", "sort by RX frequency", time([&] { sheet.restore(read); }, [&] {
                    channels::sortChannels(sheet, {}, channels::SortKey::RxFrequency);
                    readEveryCell(sheet);
                }));
    std::printf("%-28s %10.3f\n", "undo of a whole read", time([&] { sheet.restore(read); }, [&] {
                    sheet.restore(empty);
                    readEveryCell(sheet);
                }));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 3;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--quick")) runs = 1;
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) runs = args[++i].toInt(&ok);
        else ok = false;
        if (!ok || runs < 1) {
            std::fprintf(stderr, "usage: corvane-bench [--runs N | --quick]\n");
            return 2;
        }
    }

    std::printf("# channel editing: each under 50 ms on 128 channels; median of %d runs\n", runs * 5);
    benchChannelEditing(runs);
    std::printf("\n# per-byte send interval (byte-per-tick profiles)\n");
    benchPace();
    std::printf("\n# full transfers with the radio's line time (%.4f ms a byte), identification\n"
                "# included; seconds: median of %d run(s); minimum: first-byte delays, byte\n"
                "# intervals and the radio's line time of the same frames\n",
                sim::PtyRadio::kByteMicros / 1000.0, runs);
    benchTransfers(runs);
    std::printf("\n# whole radio (line time emulated): backup and restore of every area a reply\n"
                "# form offers; minimum: the areas' own transfers' minima and one identification\n");
    benchWholeRadio(runs);
    std::printf("\n# channels written to several radios at once, one line and thread each\n");
    benchSeveralRadios(runs);
    std::printf("\n# start-up of corvane (offscreen, 1920 x 1080), median of %d run(s): window\n"
                "# shown, radio identified, peak resident memory with every editor open\n",
                runs);
    benchStartup(runs);
    std::printf("\n# processor time while idle (demo radio identified, nothing transferred)\n");
    {
        QTemporaryFile screen;
        if (screen.open()) {
            screen.write(kBenchScreen);
            screen.flush();
            benchIdle(screen.fileName());
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("\n# peak resident memory of corvane-bench (engine, areas, simulated radio): %ld kB\n",
                ru.ru_maxrss);
    return 0;
}
