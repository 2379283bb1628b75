#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

#include "link/identification.h"
#include "link/serial_link.h"
#include "link/timer.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane {
class AppState;
}

namespace corvane::link {

/// How a request to start a transfer went.
enum class Start {
    Started,    ///< the link request is on its way
    Busy,       ///< a transfer of this engine runs (its pauses between attempts included)
    PortError,  ///< the device would not open; portFailure() says why
};

/// The block transfer engine every radio-talking window and the command-line tool run: a
/// frame sent byte by byte (or in a burst) by a timer, a reply time-out, a delayed retry that
/// starts the exchange again from the link request, and the receive handler. An editor plugs
/// in its plan. The engine reports typed outcomes and shows nothing itself: the windows'
/// presenter and the command-line tool word them.
class TransferEngine : public QObject {
    Q_OBJECT
public:
    TransferEngine(AppState& state, SerialLink& link, TimerFactory& timers, TransferProfile profile,
                   QObject* parent = nullptr);
    ~TransferEngine() override;

    /// A read or a write runs: from its start to its final outcome, the pauses between two
    /// attempts included.
    bool busy() const { return active_; }
    bool reading() const { return active_ && !writeMode_; }
    bool writing() const { return active_ && writeMode_; }
    const TransferProfile& profile() const { return profile_; }
    /// Restarts left in the running transfer.
    int retriesLeft() const { return retries_; }

    /// Starts a read or a write with the plan on the device.
    Start start(Direction direction, TransferPlan& plan, const QString& device);
    /// Stops whatever runs and starts again (the main window's identification).
    Start restart(Direction direction, TransferPlan& plan, const QString& device);
    /// Stops everything and closes the port (the window is closing).
    void abort();

    /// Opens the device and leaves it open (the start-up scan, the port dialog); false when
    /// it will not open.
    bool openPort(const QString& device);
    /// Why the last open failed, and the system's own words for it.
    OpenFailure portFailure() const { return link_.lastFailure(); }
    QString portFailureText() const { return link_.lastFailureText(); }
    /// The device of the last start or open.
    const QString& device() const { return device_; }

signals:
    /// New value for the window's progress bar (it is shown).
    void progressChanged(int value);
    /// New text for the window's transfer status label.
    void labelChanged(const QString& text);
    /// An identification reply was accepted; the shared limits already follow it.
    void identified(const corvane::link::Identification& id);
    /// The transfer ended normally (after the editor decoded what it read), with what the
    /// editor asks to show.
    void finished(corvane::link::Direction direction, const corvane::link::Completion& shown);
    /// The transfer failed after its last retry, or the editor refused what it read (then
    /// `shown` says why).
    void failed(corvane::link::Direction direction, corvane::link::Failure why,
                const corvane::link::Completion& shown);
    /// Every byte sent and received, for tracing.
    void bytesSent(const QByteArray& bytes);
    void bytesReceived(const QByteArray& bytes);

private:
    Start begin(Direction direction, TransferPlan& plan, const QString& device);
    bool beginExchange(Direction direction, bool retry);
    /// This attempt failed (no answer in time, or not the answer asked for): close the port
    /// and retry after the window's delay.
    void failAttempt(Failure why);
    void startSend();
    void apply(const Step& step);
    void finishTransfer();
    void onTimer1();
    void onTimer2();
    void onTimer3();
    void onReceive();
    void onQuiet();
    /// Takes `n` waiting bytes as the identification reply and links when they are one.
    void judgeIdentification(int n);
    QByteArray take(int n);
    void send(const QByteArray& bytes);
    void stopTimers();

    AppState& state_;
    SerialLink& link_;
    TransferProfile profile_;
    std::unique_ptr<Timer> timer1_, timer2_, timer3_;
    std::unique_ptr<Timer> quiet_;  // a reply of any form is judged once the line goes quiet
    TransferPlan* plan_ = nullptr;
    QString device_;

    QByteArray cmd_;  // the frame being sent
    int bytePos_ = 0;
    bool frameSent_ = false;
    bool linked_ = false;
    bool writeMode_ = false;
    bool active_ = false;    // a transfer runs, from its start to its final outcome
    bool exchange_ = false;  // an attempt is on the line (not in the pause before a retry)
    int retries_ = 0;
    Failure lastFault_ = Failure::NoAnswer;
    bool heard_ = false;  // bytes came in this attempt
};

}  // namespace corvane::link
