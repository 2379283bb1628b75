/*
 * Drives a transfer as a chain of timed steps. beginExchange opens the port and queues the link
 * request, timer1 sends the frame out, timer2 waits for the answer, and onReceive judges the
 * identification reply. It then hands each read reply or write acknowledgement to the plan, whose
 * Step gives the next frame or finishes. A time-out or wrong answer closes the port, and timer3
 * starts the whole exchange again from the link request until the retries run out. The flags
 * active_, exchange_ and linked_ tell every handler which phase the line is in.
 */
#include "link/transfer_engine.h"

#include "core/app_state.h"
#include "link/frames.h"

namespace corvane::link {

namespace {
// At 9600 baud 8N1 each byte takes ten bits, about 1.04 ms on the line.
constexpr int kQuietMs = 30;
}  // namespace

// All four timers repeat; every handler that wants a single shot stops or restarts its own timer.
TransferEngine::TransferEngine(AppState& state, SerialLink& link, TimerFactory& timers,
                               TransferProfile profile, QObject* parent)
    : QObject(parent),
      state_(state),
      link_(link),
      profile_(profile),
      timer1_(timers.create()),
      timer2_(timers.create()),
      timer3_(timers.create()),
      quiet_(timers.create()) {
    timer1_->onTimeout = [this] { onTimer1(); };
    quiet_->onTimeout = [this] { onQuiet(); };
    timer2_->onTimeout = [this] { onTimer2(); };
    timer3_->onTimeout = [this] { onTimer3(); };
    link_.onReceive = [this] { onReceive(); };
}

TransferEngine::~TransferEngine() {
    // Cleared first, so the link no longer calls back into this engine while it is torn down.
    link_.onReceive = nullptr;
    stopTimers();
    if (link_.isOpen()) link_.close();
}

Start TransferEngine::start(Direction direction, TransferPlan& plan, const QString& device) {
    // active_ stays true through the pause before a retry, so a start in that pause is refused
    // too.
    if (active_) return Start::Busy;
    return begin(direction, plan, device);
}

// abort clears active_, so begin runs even while another transfer is in progress; that transfer
// ends without a finished or failed signal.
Start TransferEngine::restart(Direction direction, TransferPlan& plan, const QString& device) {
    abort();
    return begin(direction, plan, device);
}

Start TransferEngine::begin(Direction direction, TransferPlan& plan, const QString& device) {
    // Another device than the one open (the port was changed): open the new one.
    if (link_.isOpen() && device != device_) link_.close();
    device_ = device;
    plan_ = &plan;
    // Three retries after the first attempt: four attempts in all before failed is emitted (see
    // onTimer3).
    retries_ = TransferProfile::kRetries;
    return beginExchange(direction, false) ? Start::Started : Start::PortError;
}

void TransferEngine::abort() {
    stopTimers();
    active_ = exchange_ = false;
    linked_ = false;
    if (link_.isOpen()) link_.close();
}

bool TransferEngine::openPort(const QString& device) {
    device_ = device;
    if (link_.isOpen()) link_.close();
    return link_.open(device);
}

bool TransferEngine::beginExchange(Direction direction, bool retry) {
    // Kept for onTimer3, which restarts the exchange in the same direction.
    writeMode_ = direction == Direction::Write;
    if (!link_.isOpen() && !link_.open(device_)) {
        // A port that vanished between attempts (a pulled cable) counts as one more failed
        // attempt, so the transfer still ends in the fault report.
        if (retry) {
            lastFault_ = Failure::PortLost;
            timer3_->start(profile_.retryDelayMs);
        } else {
            // A first attempt whose port will not open ends here; start reports PortError and no
            // signal is sent.
            active_ = false;
        }
        // True on a retry, because the retry chain goes on through timer3.
        return retry;
    }
    active_ = exchange_ = true;
    linked_ = heard_ = false;
    // Stale bytes from before the request would otherwise be judged as its identification reply.
    link_.clearInput();
    cmd_ = Link_request();
    // The plan rewinds its counters at every attempt, since each retry starts again from the link
    // request.
    plan_->begin(direction);
    startSend();
    return true;
}

void TransferEngine::startSend() {
    frameSent_ = false;
    bytePos_ = 0;
    // The first byte waits 15 ms; onTimer1 then switches the timer to the window's byte interval.
    timer1_->start(TransferProfile::kFirstByteDelayMs);
}

void TransferEngine::send(const QByteArray& bytes) {
    link_.write(bytes);
    emit bytesSent(bytes);
}

// Per byte at 10 ms, a 3-byte frame goes out at 15, 25 and 35 ms, each byte re-arming the 2000 ms
// byte time-out. The third tick finds bytePos_ at 3, so the 1000 ms reply time-out runs from 35
// ms. In a burst the single tick sends everything and goes straight to the reply time-out.
void TransferEngine::onTimer1() {
    if (profile_.pace == Pace::Burst) {
        send(cmd_.mid(bytePos_));
        bytePos_ = cmd_.size();
    } else {
        // Only the first tick runs at the first-byte delay; restarting here sets the steady pace.
        if (timer1_->interval() != profile_.byteIntervalMs)
            timer1_->start(profile_.byteIntervalMs);
        if (bytePos_ < cmd_.size()) send(cmd_.mid(bytePos_, 1));
        timer2_->start(TransferProfile::kByteTimeoutMs);
        ++bytePos_;
    }
    if (bytePos_ >= cmd_.size()) {
        timer2_->start(TransferProfile::kFrameTimeoutMs);
        timer1_->stop();
        // frameSent_ gates acknowledgements in onReceive: an ACK that arrives before the frame is
        // fully out is ignored.
        frameSent_ = true;
    }
}

void TransferEngine::onTimer2() {
    // Bytes without a link mean the radio answered with something that was rejected; otherwise it
    // stayed silent, or fell silent after linking.
    failAttempt(heard_ && !linked_ ? Failure::MalformedReply : Failure::NoAnswer);
}

void TransferEngine::failAttempt(Failure why) {
    lastFault_ = why;
    timer1_->stop();
    timer2_->stop();
    // The port closes and exchange_ clears, but active_ stays true, so the transfer is busy
    // through the pause. A quiet timer still pending finds exchange_ false and does nothing.
    timer3_->start(profile_.retryDelayMs);
    if (link_.isOpen()) link_.close();
    exchange_ = false;
    linked_ = false;
}

void TransferEngine::onTimer3() {
    stopTimers();
    // retries_ counts down from kRetries; at 0 the last attempt's fault is reported with an empty
    // Completion.
    if (retries_ < 1) {
        active_ = exchange_ = false;
        emit failed(writeMode_ ? Direction::Write : Direction::Read, lastFault_, Completion{});
        return;
    }
    --retries_;
    // The result is unused: a port that will not reopen re-arms timer3 itself with PortLost.
    beginExchange(writeMode_ ? Direction::Write : Direction::Read, true);
}

QByteArray TransferEngine::take(int n) {
    QByteArray bytes = link_.read(n);
    emit bytesReceived(bytes);
    return bytes;
}

void TransferEngine::onReceive() {
    // plan_ is null until the first start; a closed port means the attempt has already failed.
    if (!plan_ || !link_.isOpen()) return;
    if (link_.bytesAvailable() > 0) heard_ = true;
    if (linked_ && writeMode_) {
        // The line reports bytes in bunches; each byte counts as its own receive event.
        while (linked_ && writeMode_ && link_.bytesAvailable() > 0) {
            const QByteArray b = take(1);
            // apply may finish, clearing linked_, or start the next frame, clearing frameSent_.
            // Later bytes of the same bunch meet that new state, so further ACKs are ignored until
            // the new frame is out.
            if (quint8(b.at(0)) == kAck && frameSent_) {
                timer2_->stop();
                apply(plan_->writeAcknowledged());
            }
        }
    } else if (linked_ && !writeMode_) {
        // Waits for the whole reply; partial bunches stay buffered until a later receive completes
        // them.
        if (link_.bytesAvailable() >= kReadReplyLength) {
            timer2_->stop();
            const QByteArray reply = take(kReadReplyLength);
            // Anything beyond the reply is discarded.
            link_.clearInput();
            // An answer for another block than the one asked for is a failed attempt: storing
            // it would leave the block asked for missing, and skipping it would finish a read
            // with a hole in it.
            const auto asked = readRequestAddress(cmd_);
            if (!asked || replyAddress(reply) != *asked) {
                failAttempt(Failure::WrongAddress);
                return;
            }
            // The ACK goes out before the plan's step, so the next request frame follows it on the
            // line.
            send(QByteArray(1, char(kAck)));
            apply(plan_->readReply(reply));
        }
    }
    if (!linked_ && exchange_ && link_.bytesAvailable() > 0) {
        // Peeks, so the bytes stay waiting when identTakeNow says the reply is still incomplete.
        const int need = identTakeNow(profile_.ident, link_.peek(SerialLink::kInBufferSize));
        if (need > 0) judgeIdentification(need);
        // A reply of any form: judged 30 ms (about 30 byte times) after its last byte.
        else if (profile_.ident == IdentForm::Any) quiet_->start(kQuietMs);
    }
}

void TransferEngine::onQuiet() {
    // The quiet timer repeats; stopping it here makes it a single shot.
    quiet_->stop();
    // Between arming and firing, the reply may have been judged or the attempt may have failed.
    if (linked_ || !exchange_ || !link_.isOpen() || link_.bytesAvailable() == 0) return;
    judgeIdentification(identTakeQuiet(link_.peek(SerialLink::kInBufferSize)));
}

void TransferEngine::judgeIdentification(int n) {
    quiet_->stop();
    const QByteArray taken = take(n);
    // Bytes after the taken reply are dropped, so they cannot start another judgement.
    link_.clearInput();
    const auto id = parseIdentification(profile_.ident, taken);
    if (!id) return;  // the time-out restarts the exchange
    linked_ = true;
    timer2_->stop();
    timer3_->stop();
    // Limits are applied before identified is emitted, so every listener already sees them.
    applyLimits(state_, *id);
    emit identified(*id);
    // For IdentifyPlan this step is done, so the transfer finishes right after the link.
    apply(plan_->linked());
}

// Every plan step ends here; a new frame restarts sending at its first byte after the 15 ms delay.
void TransferEngine::apply(const Step& step) {
    if (step.progress) emit progressChanged(*step.progress);
    if (step.label) emit labelChanged(*step.label);
    if (step.finish) {
        finishTransfer();
        return;
    }
    cmd_ = step.frame;
    if (step.clearInput) link_.clearInput();
    startSend();
}

void TransferEngine::finishTransfer() {
    stopTimers();
    // Read before the flags are reset; the port is closed before the plan decodes what was read.
    const Direction direction = writeMode_ ? Direction::Write : Direction::Read;
    active_ = exchange_ = false;
    linked_ = false;
    if (link_.isOpen()) link_.close();
    const Completion c = plan_->finish();
    // A refused read still reports failed, with Failure::Refused and the plan's own message.
    if (c.ok) emit finished(direction, c);
    else emit failed(direction, Failure::Refused, c);
}

void TransferEngine::stopTimers() {
    timer1_->stop();
    timer2_->stop();
    timer3_->stop();
    quiet_->stop();
}

}  // namespace corvane::link
