#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace corvane::link {

/// Direction of a transfer.
enum class Direction { Read, Write };

/// Why a transfer failed. For a transfer that ran out of retries, the fault of its last
/// attempt.
enum class Failure {
    NoAnswer,        ///< the radio stayed silent (or stopped answering) until the time-out
    MalformedReply,  ///< bytes came, but not an identification reply this window accepts
    WrongAddress,    ///< a read reply carried another block's address
    PortLost,        ///< the port would not open again for a retry (a pulled cable)
    Refused,         ///< every byte came, but the editor refused what it got
};

/// What an editor's step asks the engine to do next.
struct Step {
    bool finish = false;
    QByteArray frame;         ///< the next frame, when not finishing
    bool clearInput = false;  ///< discard waiting input before sending
    std::optional<int> progress;
    std::optional<QString> label;

    static Step send(QByteArray f) { return Step{false, std::move(f), false, {}, {}}; }
    static Step done() { return Step{true, {}, false, {}, {}}; }
    Step& withProgress(int value, QString text) {
        progress = value;
        label = std::move(text);
        return *this;
    }
};

/// What a finished transfer shows.
struct Completion {
    std::optional<int> progress;
    QString label;
    QString title;
    QString message;  ///< empty: no message box
    /// False when the bytes came but the editor could not take them (a read it refuses):
    /// the transfer ends as failed, with the message above.
    bool ok = true;
};

/// An editor's side of a transfer: where it starts, which frames follow which replies, and
/// what is done with the data. The engine knows nothing about what the bytes mean.
class TransferPlan {
public:
    virtual ~TransferPlan() = default;
    /// Called at every start of an exchange, also on a retry (counters back to the start).
    virtual void begin(Direction direction) = 0;
    /// The identification reply was accepted: the first frame of the transfer.
    virtual Step linked() = 0;
    /// A 69-byte read reply arrived (already acknowledged).
    virtual Step readReply(const QByteArray& reply) = 0;
    /// The radio acknowledged the last write frame.
    virtual Step writeAcknowledged() = 0;
    /// The last step said done: decode what was read, and say what to show.
    virtual Completion finish() = 0;
};

/// The main window's plan: identification only, nothing transferred after the link.
class IdentifyPlan : public TransferPlan {
public:
    void begin(Direction) override {}
    Step linked() override { return Step::done(); }
    Step readReply(const QByteArray&) override { return Step::done(); }
    Step writeAcknowledged() override { return Step::done(); }
    Completion finish() override { return {}; }
};

}  // namespace corvane::link
