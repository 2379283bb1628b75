/*
 * Drives one radio over one serial line, one transfer at a time. Each call to transfer builds a
 * fresh TransferEngine over the session's AppState, line and timers. It wires the engine's signals
 * to the optional trace, the progress callback and local flags, then runs a QEventLoop until the
 * engine reports finished or failed, and turns that into a StepResult in English and Chinese.
 * identify, readArea and writeArea are built on transfer, each area step identifying first. A
 * verified write then reads back, through a BlockReadPlan, every byte the write sent, which
 * transfer kept in sent_.
 */
#include "app/radio_session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <vector>

#include "app/area_registry.h"
#include "core/port_map.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "platform/serial_diagnosis.h"

namespace corvane {

namespace {

// Refused has no text of its own here: transfer shows the plan's refusal message when it carries
// one and falls back to the generic pair below otherwise.
Tr failureText(link::Failure why) {
    switch (why) {
        case link::Failure::NoAnswer:
            return {"联机故障 ！对讲机没有应答。", "Communication fault. The radio did not answer."};
        case link::Failure::MalformedReply:
            return {"联机故障 ！对讲机的应答不是本区域能接受的。",
                    "Communication fault. The radio's answer was not a reply this area accepts."};
        case link::Failure::WrongAddress:
            return {"联机故障 ！对讲机应答了另一个数据块。",
                    "Communication fault. The radio answered for another block than the one asked for."};
        case link::Failure::PortLost:
            return {"联机故障 ！串口设备已断开。", "Communication fault. The serial device went away."};
        case link::Failure::Refused: break;
    }
    return {"联机故障 ！", "Communication fault."};
}

/// Why a device did not open, naming the device as the user gave it, in either language.
QString openFailureText(const link::SerialLink& line, const QString& device, bool chn) {
    // The reason comes from the line's last recorded failure code and its text; the platform
    // hints, if any, follow on the same line, each after a space.
    QString text = (chn ? QStringLiteral("无法打开 %1：%2") : QStringLiteral("cannot open %1: %2"))
                       .arg(device, platform::openFailureReason(line.lastFailure(), line.lastFailureText(), chn));
    for (const QString& hint : platform::openFailureHints(device, line.lastFailure(), chn))
        text += QLatin1Char(' ') + hint;
    return text;
}

/// Reads 64-byte blocks at the given addresses, for a verification; keeps every reply's data
/// by its address.
class BlockReadPlan : public link::TransferPlan {
public:
    // The starts are read in the order given; n_ indexes the one whose request is outstanding.
    explicit BlockReadPlan(std::vector<quint16> starts) : starts_(std::move(starts)) {}

    // Resetting here lets the same plan run again from its first block with an empty memory map.
    void begin(link::Direction) override {
        n_ = 0;
        memory.clear();
    }
    link::Step linked() override { return request(true); }
    // The data bytes sit from offset 5 of the reply and are stored at the address the reply names,
    // so an overlapping later block overwrites shared addresses. Requests go on until every start
    // has had a reply.
    link::Step readReply(const QByteArray& reply) override {
        const int at = link::replyAddress(reply);
        for (int k = 0; k < link::kReadBlockSize; ++k)
            memory[at + k] = quint8(reply.at(5 + k));
        ++n_;
        return n_ < starts_.size() ? request(false) : link::Step::done();
    }
    link::Step writeAcknowledged() override { return link::Step::done(); }
    link::Completion finish() override { return {}; }

    // Address to byte for every byte received; verifyWrite looks each written address up here.
    std::map<int, quint8> memory;

private:
    // Progress is the share of blocks answered before this request: with three starts the requests
    // report 0, 33 and 66. `first` is true only for the request sent from linked().
    link::Step request(bool first) const {
        return link::Step::send(link::readRequest(starts_[n_], first))
            .withProgress(int(n_ * 100 / starts_.size()), QString());
    }
    std::vector<quint16> starts_;
    size_t n_ = 0;
};

}  // namespace

/// Records every byte run on the line with a time stamp in milliseconds.
class RadioSession::Trace {
public:
    // The clock starts with the trace, so every time stamp counts from when setTrace made it.
    explicit Trace(const QString& path) : file_(path) { clock_.start(); }
    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text); }
    // Consecutive chunks in one direction merge into one run stamped with its first chunk's time;
    // a change of direction writes the pending run first. Empty chunks neither start a run nor
    // split one.
    void add(char dir, const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        if (dir != dir_ && !run_.isEmpty()) flush();
        if (run_.isEmpty()) start_ = clock_.nsecsElapsed();
        dir_ = dir;
        run_ += bytes;
    }
    // One line per run: milliseconds with one decimal, right-aligned in ten columns, then TX for
    // '>' and RX for anything else, then the bytes as upper-case hex pairs separated by spaces. A
    // run is dropped if the file never opened.
    void flush() {
        if (run_.isEmpty() || !file_.isOpen()) return;
        file_.write(QStringLiteral("%1 %2 %3\n")
                        .arg(start_ / 1e6, 10, 'f', 1)
                        .arg(dir_ == '>' ? QStringLiteral("TX") : QStringLiteral("RX"))
                        .arg(QString::fromLatin1(run_.toHex(' ').toUpper()))
                        .toLatin1());
        run_.clear();
    }
    // A run still pending when the session goes away is written out here.
    ~Trace() { flush(); }

private:
    QFile file_;
    QElapsedTimer clock_;
    QByteArray run_;
    // Starting at 0 means the first add never flushes an empty run.
    char dir_ = 0;
    qint64 start_ = 0;
};

// This session makes and owns both its line and its timers; timers_ points into ownTimers_.
RadioSession::RadioSession(const QString& device)
    : device_(PortMap::resolveDevice(device)),
      serial_(std::make_unique<platform::QtSerialLink>()),
      ownTimers_(std::make_unique<platform::QtTimerFactory>()),
      timers_(ownTimers_.get()) {}

// The timers are borrowed, not owned, so they must outlive the session; ownTimers_ stays empty.
RadioSession::RadioSession(const QString& device, std::unique_ptr<link::SerialLink> line,
                           link::TimerFactory& timers)
    : device_(PortMap::resolveDevice(device)), serial_(std::move(line)), timers_(&timers) {}

RadioSession::~RadioSession() = default;

// An empty path leaves any existing trace as it was and reports success; otherwise a new trace
// replaces the old one, whose destruction writes its last run, and the file is truncated.
bool RadioSession::setTrace(const QString& path) {
    if (path.isEmpty()) return true;
    trace_ = std::make_unique<Trace>(path);
    return trace_->open();
}

StepResult RadioSession::transfer(const link::TransferProfile& profile, link::TransferPlan& plan,
                                  link::Direction direction, const QString& what) {
    // A new engine for every transfer: the lambdas below capture locals by reference, which holds
    // only because the engine and its connections end with this call.
    link::TransferEngine engine(state, *serial_, *timers_, profile);
    if (trace_) {
        QObject::connect(&engine, &link::TransferEngine::bytesSent,
                         [this](const QByteArray& b) { trace_->add('>', b); });
        QObject::connect(&engine, &link::TransferEngine::bytesReceived,
                         [this](const QByteArray& b) { trace_->add('<', b); });
    }
    if (onProgress)
        QObject::connect(&engine, &link::TransferEngine::progressChanged,
                         [this, what](int v) { onProgress(what, v); });
    QEventLoop loop;
    bool ok = false, done = false;
    link::Failure why = link::Failure::NoAnswer;
    link::Completion refusal;
    // identification_ is updated whenever the engine reports one, also in a transfer that goes on
    // to fail.
    QObject::connect(&engine, &link::TransferEngine::identified,
                     [this](const link::Identification& id) { identification_ = id; });
    QObject::connect(&engine, &link::TransferEngine::finished, [&] {
        ok = done = true;
        loop.quit();
    });
    QObject::connect(&engine, &link::TransferEngine::failed,
                     [&](link::Direction, link::Failure reason, const link::Completion& c) {
                         why = reason;
                         refusal = c;
                         done = true;
                         loop.quit();
                     });
    // Cleared before the collector is attached, so afterwards sent_ holds exactly this transfer's
    // bytes, which verifyWrite relies on.
    sent_.clear();
    QObject::connect(&engine, &link::TransferEngine::bytesSent,
                     [this](const QByteArray& b) { sent_ += b; });
    if (beforeExchange) beforeExchange(profile.ident);
    if (engine.start(direction, plan, device_) != link::Start::Started)
        return StepResult::fail(Status::PortError, openFailureText(*serial_, device_, false),
                                openFailureText(*serial_, device_, true));
    // The engine may finish or fail inside start itself, and a quit() issued before exec() starts
    // does not end it; the done flag keeps the call from waiting forever.
    if (!done) loop.exec();
    // Flushed so the last run is in the file before the caller continues.
    if (trace_) trace_->flush();
    if (ok) return {};
    // A refused read says why in the editor's own message; a fault on the line in the
    // tool's words.
    const bool refused = why == link::Failure::Refused && !refusal.message.isEmpty();
    const Tr text = failureText(why);
    // For example, an identification that got no answer reads "identify: Communication fault. The
    // radio did not answer."
    return StepResult::fail(Status::TransferFailed,
                            what + QStringLiteral(": ") + (refused ? refusal.message : text.in(false)),
                            what + QStringLiteral("：") + (refused ? refusal.message : text.in(true)));
}

// Only the reply form differs from the main window's profile; *id is filled only on success.
StepResult RadioSession::identify(link::IdentForm form, link::Identification* id) {
    link::TransferProfile p = link::TransferProfile::mainWindow();
    p.ident = form;
    link::IdentifyPlan plan;
    StepResult r = transfer(p, plan, link::Direction::Read, QStringLiteral("identify"));
    if (r.ok() && id) *id = identification_;
    return r;
}

// The area's own reply form is identified first, so a radio answering another form fails before
// the area's read starts. A given channel total goes into the shared state before the area is
// prepared.
StepResult RadioSession::readArea(RadioArea& area, std::optional<int> channels) {
    StepResult r = identify(area.profile().ident);
    if (!r.ok()) return r;
    if (channels) state.setChannTotal(*channels);
    area.prepare();
    return transfer(area.profile(), area.plan(), link::Direction::Read,
                    QStringLiteral("read %1").arg(area.name()));
}

StepResult RadioSession::writeArea(RadioArea& area, const QByteArray& file, bool verify) {
    StepResult r = identify(area.profile().ident);
    if (!r.ok()) return r;
    area.prepare();
    number_file::Error e;
    // A file that doesn't load or goes past the radio's limits is refused with the area's own
    // message; only the identification has been exchanged by then.
    if (!area.loadBytes(file, &e) || !area.canWrite(&e)) return StepResult::fail(Status::Refused, e.eng, e.chn);
    const QString what = QStringLiteral("write %1").arg(area.name());
    r = transfer(area.profile(), area.plan(), link::Direction::Write, what);
    if (!r.ok() || !verify) return r;
    // The verification must follow the write directly, since the next transfer clears sent_, which
    // holds the write frames to check.
    return verifyWrite(area.profile(), QStringLiteral("verify %1").arg(area.name()));
}

StepResult RadioSession::verifyWrite(const link::TransferProfile& profile, const QString& what) {
    // What the radio holds now, at every address a write frame went to, against the byte that
    // frame carried.
    const std::map<int, quint8> written = link::writtenBytes(sent_);
    std::vector<quint16> starts;
    // The map's keys come sorted, so a block starts at each written address the previous block
    // doesn't cover: with 64-byte blocks, addresses 0x100 to 0x13F, 0x150 and 0x200 give starts
    // 0x100, 0x150 and 0x200.
    for (const auto& [address, byte] : written) {
        (void)byte;
        if (starts.empty() || address >= starts.back() + link::kReadBlockSize)
            starts.push_back(quint16(address));
    }
    BlockReadPlan back(starts);
    StepResult r = transfer(profile, back, link::Direction::Read, what);
    if (!r.ok()) return r;
    QStringList diffs;
    for (const auto& [address, byte] : written) {
        const auto held = back.memory.find(address);
        // An address the read-back never reached counts as a difference and is reported as
        // "nothing"; addresses print as four hex digits, bytes in decimal.
        if (held == back.memory.end() || held->second != byte)
            diffs << QStringLiteral("address 0x%1: written %2, radio holds %3")
                         .arg(address, 4, 16, QLatin1Char('0'))
                         .arg(byte)
                         .arg(held == back.memory.end() ? QStringLiteral("nothing")
                                                        : QString::number(held->second));
    }
    if (diffs.isEmpty()) return {};
    QString text = QStringLiteral("verification found %1 difference(s):").arg(diffs.size());
    QString chn = QStringLiteral("校验发现 %1 处不同：").arg(diffs.size());
    // At most 40 differences are listed while the heading gives the full count; both languages
    // share the English lines.
    for (qsizetype i = 0; i < std::min<qsizetype>(diffs.size(), 40); ++i) {
        text += QStringLiteral("\n  ") + diffs[i];
        chn += QStringLiteral("\n  ") + diffs[i];
    }
    return StepResult::fail(Status::Differs, text, chn);
}

// A value outside the four named forms gives an empty string.
QString formName(link::IdentForm form) {
    switch (form) {
        case link::IdentForm::Short: return QStringLiteral("short");
        case link::IdentForm::Long: return QStringLiteral("long");
        case link::IdentForm::Factory: return QStringLiteral("factory");
        case link::IdentForm::Any: return QStringLiteral("any");
    }
    return {};
}

// An exact, case-sensitive inverse of formName: "Short" or "" gives nullopt.
std::optional<link::IdentForm> formByName(const QString& name) {
    for (link::IdentForm f : {link::IdentForm::Short, link::IdentForm::Long, link::IdentForm::Factory,
                              link::IdentForm::Any})
        if (name == formName(f)) return f;
    return std::nullopt;
}

}  // namespace corvane
