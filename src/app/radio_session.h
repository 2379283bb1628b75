#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/app_state.h"
#include "core/number_file.h"
#include "core/radio_area.h"
#include "link/identification.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane {

namespace link {
class SerialLink;
class TimerFactory;
}  // namespace link

/// How a step with a radio ended. The numbers are the command-line tool's exit statuses.
enum class Status {
    Ok = 0,
    TransferFailed = 1,  ///< the radio did not answer as it must, or the editor refused it
    Refused = 2,         ///< a file or a request that cannot be taken; nothing was sent
    PortError = 3,       ///< the serial device would not open
    Differs = 4,         ///< a verification or a comparison found differences
};

/// The outcome of a step, and what to tell the user: in English (the command-line tool's
/// words) and, for the windows, in Chinese (empty: the English serves both).
struct StepResult {
    Status status = Status::Ok;
    QString message;
    QString chn;

    bool ok() const { return status == Status::Ok; }
    QString text(bool langChn) const { return langChn && !chn.isEmpty() ? chn : message; }
    static StepResult fail(Status s, QString eng, QString chn = {}) {
        return {s, std::move(eng), std::move(chn)};
    }
};

/// One radio on one serial device, driven as the command-line tool drives it: the real
/// engine on QSerialPort and precise timers, the same areas the editor windows own. Each
/// step runs its own event loop until the transfer ends, so a session belongs to the thread
/// that made it (several radios are served by a session each, on threads of their own).
class RadioSession {
public:
    /// The device as the user named it (a relative path is taken from the working folder).
    explicit RadioSession(const QString& device);
    /// On a line and timers of the caller's (the windows' own).
    RadioSession(const QString& device, std::unique_ptr<link::SerialLink> line, link::TimerFactory& timers);
    ~RadioSession();
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    const QString& device() const { return device_; }
    /// Records every byte of the session to a file (false when it cannot be written).
    bool setTrace(const QString& path);
    /// Called while a transfer runs with what runs and how far it is (0..100).
    std::function<void(const QString& what, int percent)> onProgress;
    /// Called before every exchange with the reply form it waits for.
    std::function<void(link::IdentForm)> beforeExchange;

    /// Runs one transfer to its end.
    StepResult transfer(const link::TransferProfile& profile, link::TransferPlan& plan,
                        link::Direction direction, const QString& what);
    /// The main window's identification exchange, waiting for a reply of `form`.
    StepResult identify(link::IdentForm form, link::Identification* id = nullptr);
    /// Reads an area as its editor does: its identification, then its read.
    StepResult readArea(RadioArea& area, std::optional<int> channels = std::nullopt);
    /// Writes a file to the radio as the area's editor does: its identification, the file
    /// loaded and checked against the radio's limits (refused: nothing is sent), the write,
    /// and, with `verify`, a read of every byte written compared with what was sent.
    StepResult writeArea(RadioArea& area, const QByteArray& file, bool verify);

    /// What the radio reported at the last accepted identification.
    const link::Identification& identification() const { return identification_; }

    AppState state;

private:
    StepResult verifyWrite(const link::TransferProfile& profile, const QString& what);

    class Trace;
    QString device_;
    link::Identification identification_;
    QByteArray sent_;  // every byte of the last transfer
    std::unique_ptr<link::SerialLink> serial_;
    std::unique_ptr<link::TimerFactory> ownTimers_;
    link::TimerFactory* timers_;
    std::unique_ptr<Trace> trace_;
};

/// The name of a reply form on the command line ("short", "long", "factory", "any").
QString formName(link::IdentForm form);
std::optional<link::IdentForm> formByName(const QString& name);

}  // namespace corvane
