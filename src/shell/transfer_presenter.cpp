/*
 * Sits between one window's transfer engine and the user. It starts transfers and turns the
 * engine's start results, identification, completion and failure signals into prompts, status
 * panels in the shared state, and its own progress and label signals. It also builds the port
 * error message from the engine's profile and last port failure. The port error flag in the shared
 * state is cleared before each start and set from each open or start result.
 */
#include "shell/transfer_presenter.h"

#include "core/app_state.h"
#include "core/prompt.h"
#include "core/texts.h"
#include "platform/serial_diagnosis.h"

namespace corvane {

using link::Direction;
using link::FailureReport;

namespace {

constexpr Tr kConnecting{"正在与对讲机联络 ！", "Connecting with transceiver. "};
constexpr Tr kLinked{"与对讲机数据通讯正常", "Connect well with radio."};
constexpr Tr kFault{"联机故障 ！", "Communication fault."};
constexpr Tr kFailConnect{"与对讲机联络失败 ！", "Fail connect with transceiver."};
constexpr Tr kFaultLabel{"与对讲机通讯故障 ！", "Communication fault."};

}  // namespace

TransferPresenter::TransferPresenter(AppState& state, Prompt& prompt, link::TransferEngine& engine,
                                     QObject* parent)
    : QObject(parent), state_(state), prompt_(prompt), engine_(engine) {
    connect(&engine_, &link::TransferEngine::progressChanged, this,
            &TransferPresenter::progressChanged);
    connect(&engine_, &link::TransferEngine::labelChanged, this, &TransferPresenter::labelChanged);
    connect(&engine_, &link::TransferEngine::identified, this,
            &TransferPresenter::showIdentification);
    // finished goes out before showCompletion, so listeners have refreshed before the modal
    // message blocks.
    connect(&engine_, &link::TransferEngine::finished, this,
            [this](Direction d, const link::Completion& c) {
                emit finished(d);
                showCompletion(c);
            });
    connect(&engine_, &link::TransferEngine::failed, this, &TransferPresenter::reportFailure);
}

bool TransferPresenter::started(link::Start result) {
    switch (result) {
        case link::Start::Started: return true;
        // A running transfer gets the same busy message that the read, write, open and save
        // buttons show.
        case link::Start::Busy: refuseIfBusy(BusyButton::ReadWriteOpenSave); return false;
        case link::Start::PortError:
            state_.setPortError(true);
            prompt_.show(portErrorTitle(), portErrorText());
            return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

bool TransferPresenter::start(Direction direction, link::TransferPlan& plan) {
    state_.setPortError(false);
    if (!started(engine_.start(direction, plan, state_.portPath()))) return false;
    // Only a fresh start resets the bar and shows the connecting label; restart emits neither.
    emit progressChanged(0);
    emit labelChanged(kConnecting.in(state_.Lang_chn()));
    return true;
}

bool TransferPresenter::restart(Direction direction, link::TransferPlan& plan) {
    state_.setPortError(false);
    return started(engine_.restart(direction, plan, state_.portPath()));
}

bool TransferPresenter::openPort(bool silent) {
    // The flag takes the open result, so a success clears an earlier error; silent only suppresses
    // the message.
    state_.setPortError(!engine_.openPort(state_.portPath()));
    if (state_.Port_error() && !silent) prompt_.show(portErrorTitle(), portErrorText());
    return !state_.Port_error();
}

QString TransferPresenter::busyText(BusyButton button, bool langChn) {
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

bool TransferPresenter::refuseIfBusy(BusyButton button) {
    if (!engine_.busy()) return false;
    prompt_.show(kOperatePrompt.in(state_.Lang_chn()), busyText(button, state_.Lang_chn()));
    return true;
}

QString TransferPresenter::portErrorTitle() const {
    // Windows whose profile uses the Main style get the capitalised title; every other style gets
    // the plain one.
    return (engine_.profile().portErrors == link::PortErrorStyle::Main ? kOperatePromptCap
                                                                       : kOperatePrompt)
        .in(state_.Lang_chn());
}

QString TransferPresenter::portErrorHeadline() const {
    // Both styles share the Chinese headline; only the English wording differs.
    return engine_.profile().portErrors == link::PortErrorStyle::Main
               ? Tr{"通讯端口打开错误，请正确设置通讯端口 ！", "Communication Port Open Error ！"}.in(
                     state_.Lang_chn())
               : Tr{"通讯端口打开错误，请正确设置通讯端口 ！",
                    "Communication port is error, please setting right communication port . ！"}
                     .in(state_.Lang_chn());
}

QString TransferPresenter::portFailureReason() const {
    return platform::openFailureReason(engine_.portFailure(), engine_.portFailureText(), state_.Lang_chn());
}

QString TransferPresenter::portHints() const {
    QString text;
    for (const QString& hint : platform::openFailureHints(engine_.device(), engine_.portFailure(), state_.Lang_chn()))
        text += QStringLiteral("\n") + hint;
    return text;
}

QString TransferPresenter::portFailureLine() const {
    const QString why = portFailureReason();
    // An empty reason means the last open did not fail, and portErrorText then carries only the
    // headline and the hints.
    if (why.isEmpty()) return {};
    const QString port = QStringLiteral("COM%1").arg(state_.Comm_port());
    const QString path = engine_.device();
    // For port 3 on /dev/ttyUSB0 this gives "COM3 (/dev/ttyUSB0)", then a full-width colon in
    // Chinese or ": " in English, then the reason; with no device path it is just "COM3".
    const QString where = path.isEmpty() ? port : QStringLiteral("%1 (%2)").arg(port, path);
    return where + (state_.Lang_chn() ? QStringLiteral("：") : QStringLiteral(": ")) + why;
}

QString TransferPresenter::portErrorText() const {
    QString text = portErrorHeadline();
    const QString line = portFailureLine();
    if (!line.isEmpty()) text += QStringLiteral("\n") + line;
    // Hints come last, each already starting on its own line.
    return text + portHints();
}

QString TransferPresenter::rangeText(int low, int high) {
    // Low 400 and high 470 give " 400-- 470 MHZ".
    return QStringLiteral(" %1-- %2 MHZ").arg(low).arg(high);
}

void TransferPresenter::showIdentification(const link::Identification& id) {
    // The short reply only reports the link; in the other forms panels 2, 4 and 6 take the texts
    // the identification carries.
    if (id.form == link::IdentForm::Short) state_.setPanel(2, kLinked.in(state_.Lang_chn()));
    // Panels 8 and 10 show the two ranges whatever the reply form.
    state_.setPanel(8, rangeText(id.aLow, id.aHigh));
    state_.setPanel(10, rangeText(id.bLow, id.bHigh));
    if (id.form != link::IdentForm::Short) {
        state_.setPanel(2, id.panel2);
        state_.setPanel(4, id.panel4);
        state_.setPanel(6, id.panel6);
    }
}

void TransferPresenter::showCompletion(const link::Completion& c) {
    if (c.progress) emit progressChanged(*c.progress);
    if (!c.label.isEmpty()) emit labelChanged(c.label);
    if (!c.message.isEmpty()) prompt_.show(c.title, c.message);
}

void TransferPresenter::reportFailure(Direction direction, link::Failure why,
                                      const link::Completion& c) {
    // A refusal is reported through the completion's own title and message, never through the
    // window's failure style.
    if (why == link::Failure::Refused) {
        // The editor said why it did not take what it read.
        showCompletion(c);
        emit failed(direction, why);
        return;
    }
    const bool chn = state_.Lang_chn();
    // StatusPanel only marks panel 2; MessageBox shows a box, zeroes the bar and sets the fault
    // label; PanelAndZeroBar marks panel 2 and zeroes the bar.
    switch (engine_.profile().failure) {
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
    // failed is emitted only after the report has been shown.
    emit failed(direction, why);
}

}  // namespace corvane
