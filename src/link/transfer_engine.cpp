#include "link/transfer_engine.h"

#include "link/frames.h"
#include "platform/serial_diagnosis.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "core/texts.h"

namespace corvane::link {

namespace {

constexpr Tr kConnecting{"正在与对讲机联络 ！", "Connecting with transceiver. "};
constexpr Tr kFault{"联机故障 ！", "Communication fault."};
constexpr Tr kFailConnect{"与对讲机联络失败 ！", "Fail connect with transceiver."};
constexpr Tr kFaultLabel{"与对讲机通讯故障 ！", "Communication fault."};

}  // namespace

TransferEngine::TransferEngine(AppState& state, Prompt& prompt, SerialLink& link,
                               TimerFactory& timers, TransferProfile profile, QObject* parent)
    : QObject(parent),
      state_(state),
      prompt_(prompt),
      link_(link),
      profile_(profile),
      timer1_(timers.create()),
      timer2_(timers.create()),
      timer3_(timers.create()) {
    timer1_->onTimeout = [this] { onTimer1(); };
    timer2_->onTimeout = [this] { onTimer2(); };
    timer3_->onTimeout = [this] { onTimer3(); };
    link_.onReceive = [this] { onReceive(); };
}

TransferEngine::~TransferEngine() {
    link_.onReceive = nullptr;
    stopTimers();
    if (link_.isOpen()) link_.close();
}

QString TransferEngine::busyText(BusyButton button, bool langChn) {
    switch (button) {
        case BusyButton::ReadWriteOpenSave:
            return Tr{"正在与对讲机进行读写操作 ！", "Read-write operating with transceiver ."}.in(
                langChn);
        case BusyButton::Clear:
            return Tr{"正在进行读写操作,请勿进行清除操作 ！,",
                      "Read-write operating，don't clear operate .,"}
                .in(langChn);
        case BusyButton::Close:
            return Tr{"正在进行读写操作,请勿关窗口 ！,",
                      "Read-write operating，don't close the window. ,"}
                .in(langChn);
        case BusyButton::CloseBox:
            return Tr{"正在进行读写操作,请勿关窗口 ！,",
                      "Read-write operating，don't close the window.,"}
                .in(langChn);
    }
    return {};
}

bool TransferEngine::refuseIfBusy(BusyButton button) {
    if (!busy()) return false;
    prompt_.show(kOperatePrompt.in(state_.Lang_chn), busyText(button, state_.Lang_chn));
    return true;
}

bool TransferEngine::start(Direction direction, TransferPlan& plan) {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return false;
    plan_ = &plan;
    retries_ = TransferProfile::kRetries;
    if (!beginExchange(direction, false)) return false;
    emit progressChanged(0);
    emit labelChanged(kConnecting.in(state_.Lang_chn));
    return true;
}

bool TransferEngine::restart(Direction direction, TransferPlan& plan) {
    abort();
    plan_ = &plan;
    retries_ = TransferProfile::kRetries;
    return beginExchange(direction, false);
}

void TransferEngine::abort() {
    stopTimers();
    active_ = exchange_ = false;
    linked_ = false;
    if (link_.isOpen()) link_.close();
}

QString TransferEngine::portErrorTitle() const {
    return (profile_.portErrors == PortErrorStyle::Main ? kOperatePromptCap : kOperatePrompt)
        .in(state_.Lang_chn);
}

QString TransferEngine::portErrorText() const {
    const bool chn = state_.Lang_chn;
    QString text = profile_.portErrors == PortErrorStyle::Main
                       ? Tr{"通讯端口打开错误，请正确设置通讯端口 ！",
                            "Communication Port Open Error ！"}
                             .in(chn)
                       : Tr{"通讯端口打开错误，请正确设置通讯端口 ！",
                            "Communication port is error, please setting right communication "
                            "port . ！"}
                             .in(chn);
    const QString port = QStringLiteral("COM%1").arg(state_.Comm_port);
    const QString path = state_.portPath();
    const QString where = path.isEmpty() ? port : QStringLiteral("%1 (%2)").arg(port, path);
    QString why;
    switch (link_.lastFailure()) {
        case OpenFailure::None: break;
        case OpenFailure::NoDevice:
            why = Tr{"：没有与此端口对应的串口设备。", ": no serial device is mapped to this port."}
                      .in(chn);
            break;
        case OpenFailure::NotFound:
            why = Tr{"：设备不存在，请检查编程线是否已连接。",
                     ": the device does not exist; check that the programming cable is plugged in."}
                      .in(chn);
            break;
        case OpenFailure::Permission:
            why = Tr{"：没有访问权限。请将当前用户加入 dialout 组（sudo usermod -aG dialout "
                     "$USER），然后重新登录。",
                     ": permission denied. Add your user to the dialout group (sudo usermod -aG "
                     "dialout $USER), then log out and in again."}
                      .in(chn);
            break;
        case OpenFailure::Busy:
            why = Tr{"：端口正被其他程序使用。", ": the port is in use by another program."}.in(
                chn);
            break;
        case OpenFailure::Other:
            why = QStringLiteral(": ") + link_.lastFailureText();
            break;
    }
    if (!why.isEmpty()) text += QStringLiteral("\n") + where + why;
    // The usual culprits on Linux, where they apply (the permission reason above already
    // names the group).
    if (!path.isEmpty()) {
        platform::SerialSituation situation = platform::inspectSerial(path);
        if (link_.lastFailure() == OpenFailure::Permission) situation.userInDeviceGroup = true;
        for (const QString& hint : platform::serialHints(situation, chn)) text += QStringLiteral("\n") + hint;
    }
    return text;
}

bool TransferEngine::openPort(bool silent) {
    state_.Port_error = false;
    if (link_.open(state_.portPath())) return true;
    state_.Port_error = true;
    if (!silent) prompt_.show(portErrorTitle(), portErrorText());
    return false;
}

bool TransferEngine::beginExchange(Direction direction, bool retry) {
    writeMode_ = direction == Direction::Write;
    if (!link_.isOpen() && !openPort(retry)) {
        // A port that vanished between attempts (a pulled cable) counts as one more failed
        // attempt, so the transfer still ends in the fault report.
        if (retry) {
            lastFault_ = Failure::PortLost;
            timer3_->start(profile_.retryDelayMs);
        } else {
            active_ = false;
        }
        return retry;
    }
    active_ = exchange_ = true;
    linked_ = heard_ = false;
    link_.clearInput();
    cmd_ = Link_request();
    plan_->begin(direction);
    startSend();
    return true;
}

void TransferEngine::startSend() {
    frameSent_ = false;
    bytePos_ = 0;
    timer1_->start(TransferProfile::kFirstByteDelayMs);
}

void TransferEngine::send(const QByteArray& bytes) {
    link_.write(bytes);
    emit bytesSent(bytes);
}

void TransferEngine::onTimer1() {
    if (profile_.pace == Pace::Burst) {
        send(cmd_.mid(bytePos_));
        bytePos_ = cmd_.size();
    } else {
        if (timer1_->interval() != profile_.byteIntervalMs)
            timer1_->start(profile_.byteIntervalMs);
        if (bytePos_ < cmd_.size()) send(cmd_.mid(bytePos_, 1));
        timer2_->start(TransferProfile::kByteTimeoutMs);
        ++bytePos_;
    }
    if (bytePos_ >= cmd_.size()) {
        timer2_->start(TransferProfile::kFrameTimeoutMs);
        timer1_->stop();
        frameSent_ = true;
    }
}

void TransferEngine::onTimer2() {
    failAttempt(heard_ && !linked_ ? Failure::MalformedReply : Failure::NoAnswer);
}

void TransferEngine::failAttempt(Failure why) {
    lastFault_ = why;
    timer1_->stop();
    timer2_->stop();
    timer3_->start(profile_.retryDelayMs);
    if (link_.isOpen()) link_.close();
    exchange_ = false;
    linked_ = false;
}

void TransferEngine::onTimer3() {
    stopTimers();
    if (retries_ < 1) {
        active_ = exchange_ = false;
        reportFailure();
        return;
    }
    --retries_;
    beginExchange(writeMode_ ? Direction::Write : Direction::Read, true);
}

void TransferEngine::reportFailure() {
    const bool chn = state_.Lang_chn;
    switch (profile_.failure) {
        case FailureReport::StatusPanel: state_.setPanel(2, kFault.in(chn)); break;
        case FailureReport::MessageBox:
            prompt_.show(kOperatePrompt.in(chn), kFailConnect.in(chn));
            emit progressChanged(0);
            emit labelChanged(kFaultLabel.in(chn));
            break;
        case FailureReport::PanelAndZeroBar:
            state_.setPanel(2, kFault.in(chn));
            emit progressChanged(0);
            break;
    }
    emit failed(writeMode_ ? Direction::Write : Direction::Read, lastFault_);
}

QByteArray TransferEngine::take(int n) {
    QByteArray bytes = link_.read(n);
    emit bytesReceived(bytes);
    return bytes;
}

void TransferEngine::onReceive() {
    if (!plan_ || !link_.isOpen()) return;
    if (link_.bytesAvailable() > 0) heard_ = true;
    if (linked_ && writeMode_) {
        // The line reports bytes in bunches; each byte counts as its own receive event.
        while (linked_ && writeMode_ && link_.bytesAvailable() > 0) {
            const QByteArray b = take(1);
            if (quint8(b.at(0)) == kAck && frameSent_) {
                timer2_->stop();
                apply(plan_->writeAcknowledged());
            }
        }
    } else if (linked_ && !writeMode_) {
        if (link_.bytesAvailable() >= kReadReplyLength) {
            timer2_->stop();
            const QByteArray reply = take(kReadReplyLength);
            link_.clearInput();
            // An answer for another block than the one asked for is a failed attempt: storing
            // it would leave the block asked for missing, and skipping it would finish a read
            // with a hole in it.
            const auto asked = readRequestAddress(cmd_);
            if (!asked || replyAddress(reply) != *asked) {
                failAttempt(Failure::WrongAddress);
                return;
            }
            send(QByteArray(1, char(kAck)));
            apply(plan_->readReply(reply));
        }
    }
    if (!linked_ && exchange_ && link_.bytesAvailable() > 0) {
        const int need = identTakeNow(profile_.ident, link_.peek(SerialLink::kInBufferSize));
        if (need == 0) return;
        const QByteArray taken = take(need);
        link_.clearInput();
        const auto id = parseIdentification(profile_.ident, taken);
        if (!id) return;  // the time-out restarts the exchange
        linked_ = true;
        timer2_->stop();
        timer3_->stop();
        applyIdentification(state_, *id);
        emit identified(*id);
        apply(plan_->linked());
    }
}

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
    const Direction direction = writeMode_ ? Direction::Write : Direction::Read;
    active_ = exchange_ = false;
    linked_ = false;
    if (link_.isOpen()) link_.close();
    const Completion c = plan_->finish();
    if (c.ok) emit finished(direction);
    if (c.progress) emit progressChanged(*c.progress);
    if (!c.label.isEmpty()) emit labelChanged(c.label);
    if (!c.message.isEmpty()) prompt_.show(c.title, c.message);
    if (!c.ok) emit failed(direction, Failure::Refused);
}

void TransferEngine::stopTimers() {
    timer1_->stop();
    timer2_->stop();
    timer3_->stop();
}

}  // namespace corvane::link
