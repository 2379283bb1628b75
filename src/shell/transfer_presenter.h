#pragma once

#include <QObject>
#include <QString>

#include "link/transfer_engine.h"

namespace corvane {

class AppState;
class Prompt;

/// Which button asked while a transfer runs; each has its own busy message.
enum class BusyButton { ReadWriteOpenSave, Clear, Close, CloseBox };

/// Turns one window's engine outcomes into what the user sees: the busy and port messages,
/// "Connecting with transceiver.", the main window's status panels after an identification,
/// the window's own way of reporting a failed transfer, and the editor's completion message.
/// Windows listen to the presenter, not to the engine, so what they refresh on a finished
/// read is in place before its message shows.
class TransferPresenter : public QObject {
    Q_OBJECT
public:
    TransferPresenter(AppState& state, Prompt& prompt, link::TransferEngine& engine,
                      QObject* parent = nullptr);

    /// The transfer start of a read or write button, on the current port: the busy message
    /// while a transfer runs, the port message when the port will not open. True when it
    /// started.
    bool start(link::Direction direction, link::TransferPlan& plan);
    /// Stops whatever runs and starts again on the current port (the main window's
    /// identification); the port message when it will not open.
    bool restart(link::Direction direction, link::TransferPlan& plan);
    /// Opens the current port and leaves it open; the port message unless silent.
    bool openPort(bool silent = false);

    /// Shows the busy message for the button when a transfer runs; true when it did.
    bool refuseIfBusy(BusyButton button);
    /// The port error message for the current port and the engine's last failure.
    QString portErrorText() const;
    /// The first line of the port error message, in the window's wording.
    QString portErrorHeadline() const;
    /// The port last tried, its device and why it did not open (empty when it did):
    /// "COM1 (/dev/ttyUSB0): the device does not exist; ...".
    QString portFailureLine() const;
    QString portErrorTitle() const;

    /// Range text of status panels 8 and 10: " 136-- 174 MHZ".
    static QString rangeText(int low, int high);

signals:
    void progressChanged(int value);
    void labelChanged(const QString& text);
    /// The transfer ended normally; sent before its completion message shows.
    void finished(corvane::link::Direction direction);
    /// The transfer failed (after the window's report) or the editor refused what it read.
    void failed(corvane::link::Direction direction, corvane::link::Failure why);

private:
    /// The busy message a button shows while a transfer runs.
    static QString busyText(BusyButton button, bool langChn);
    /// Why the last port did not open, in a few words (empty when it did).
    QString portFailureReason() const;
    /// The likely causes on this machine, a line each (each line starts with a line break).
    QString portHints() const;

    bool started(link::Start result);
    void showIdentification(const link::Identification& id);
    void showCompletion(const link::Completion& c);
    void reportFailure(link::Direction direction, link::Failure why, const link::Completion& c);

    AppState& state_;
    Prompt& prompt_;
    link::TransferEngine& engine_;
};

}  // namespace corvane
