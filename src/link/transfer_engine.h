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
class Prompt;
}  // namespace corvane

namespace corvane::link {

/// Which button asked while a transfer runs; each has its own busy message.
enum class BusyButton { ReadWriteOpenSave, Clear, Close, CloseBox };

/// The block transfer engine every radio-talking window runs: a frame sent byte by byte (or
/// in a burst) by a timer, a reply time-out, a delayed retry that starts the exchange again
/// from the link request, and the receive handler. An editor plugs in its plan.
class TransferEngine : public QObject {
    Q_OBJECT
public:
    TransferEngine(AppState& state, Prompt& prompt, SerialLink& link, TimerFactory& timers,
                   TransferProfile profile, QObject* parent = nullptr);
    ~TransferEngine() override;

    /// A read or a write runs: from its start to its final report, the pauses between two
    /// attempts included.
    bool busy() const { return active_; }
    bool reading() const { return active_ && !writeMode_; }
    bool writing() const { return active_ && writeMode_; }
    const TransferProfile& profile() const { return profile_; }
    /// Restarts left in the running transfer.
    int retriesLeft() const { return retries_; }

    /// The busy message a button shows while a transfer runs.
    static QString busyText(BusyButton button, bool langChn);
    /// Shows the busy message for the button when a transfer runs; true when it did.
    bool refuseIfBusy(BusyButton button);

    /// Transfer start of a read or write button: refused with the busy message while a
    /// transfer runs. False when it did not start (busy, or the port would not open).
    bool start(Direction direction, TransferPlan& plan);
    /// Stops whatever runs and starts again, without the busy check (identification).
    bool restart(Direction direction, TransferPlan& plan);
    /// Stops everything and closes the port (the window is closing).
    void abort();

    /// Opens the window's port on the current COMn; shows the port error when it fails.
    bool openPort(bool silent = false);
    /// The port error message for the current port and failure, in the current language.
    QString portErrorText() const;
    QString portErrorTitle() const;

signals:
    /// New value for the window's progress bar (it is shown).
    void progressChanged(int value);
    /// New text for the window's transfer status label.
    void labelChanged(const QString& text);
    /// This window accepted an identification reply.
    void identified(const corvane::link::Identification& id);
    /// The transfer ended normally (after the editor decoded what it read).
    void finished(corvane::link::Direction direction);
    /// The transfer failed after its last retry, or the editor refused what it read.
    void failed(corvane::link::Direction direction, corvane::link::Failure why);
    /// Every byte sent and received, for tracing.
    void bytesSent(const QByteArray& bytes);
    void bytesReceived(const QByteArray& bytes);

private:
    bool beginExchange(Direction direction, bool retry);
    /// This attempt failed (no answer in time, or not the answer asked for): close the port
    /// and retry after the window's delay.
    void failAttempt(Failure why);
    void startSend();
    void apply(const Step& step);
    void finishTransfer();
    void reportFailure();
    void onTimer1();
    void onTimer2();
    void onTimer3();
    void onReceive();
    QByteArray take(int n);
    void send(const QByteArray& bytes);
    void stopTimers();

    AppState& state_;
    Prompt& prompt_;
    SerialLink& link_;
    TransferProfile profile_;
    std::unique_ptr<Timer> timer1_, timer2_, timer3_;
    TransferPlan* plan_ = nullptr;

    QByteArray cmd_;  // the frame being sent
    int bytePos_ = 0;
    bool frameSent_ = false;
    bool linked_ = false;
    bool writeMode_ = false;
    bool active_ = false;   // a transfer runs, from its start to its final report
    bool exchange_ = false; // an attempt is on the line (not in the pause before a retry)
    int retries_ = 0;
    Failure lastFault_ = Failure::NoAnswer;
    bool heard_ = false;  // bytes came in this attempt
};

}  // namespace corvane::link
