#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "app/area_registry.h"

namespace corvane::test {

/// The reply the simulated radio gives for a window's identification form.
inline sim::ReplyForm replyFormFor(link::IdentForm form) {
    switch (form) {
        case link::IdentForm::Short: return sim::ReplyForm::Short;
        case link::IdentForm::Long: return sim::ReplyForm::Long;
        case link::IdentForm::Factory: return sim::ReplyForm::Factory;
        case link::IdentForm::Any: break;
    }
    return sim::ReplyForm::Short;
}

/// One editor's area driven as the command-line tool drives it: the real engine, QSerialPort
/// and precise timers, talking to a simulated radio on a pseudo-terminal. Everything lives on
/// the thread that made the session, which must not run an event loop of its own meanwhile.
class AreaSession {
public:
    using Memory = std::array<quint8, sim::RadioCore::kMemorySize>;

    /// A transfer that neither finishes nor fails within this time counts as hung.
    static constexpr int kHangMs = 120000;

    explicit AreaSession(const QString& areaName) : area(makeArea(areaName, state)) {}
    ~AreaSession() { unplug(); }

    /// Puts a fresh simulated radio holding `memory` on COM1, in place of any earlier one, set
    /// to answer the area's identification form. False when no pseudo-terminal can be made.
    bool plugRadio(const Memory& memory, bool lineTime = false) {
        unplug();
        radio = std::make_unique<sim::PtyRadio>();
        if (!radio->open()) return false;
        radio->setLineTime(lineTime);
        const sim::ReplyForm form = replyFormFor(area->profile().ident);
        radio->withCore([&](sim::RadioCore& core) {
            core.memory() = memory;
            core.identity.form = form;
        });
        radio->start();
        state.ports().set(1, radio->devicePath());
        return true;
    }

    /// Runs one transfer to its end; true when it finished, false when it failed, did not
    /// start or hung.
    bool run(const link::TransferProfile& profile, link::TransferPlan& plan,
             link::Direction direction) {
        link::TransferEngine engine(state, serial, timers_, profile);

        TransferPresenter presenter(state, prompt, engine);
        QObject::connect(&presenter, &TransferPresenter::progressChanged,
                         [this](int v) { lastProgress = v; });
        QObject::connect(&presenter, &TransferPresenter::labelChanged,
                         [this](const QString& text) { lastLabel = text; });
        if (onEngine) onEngine(engine);
        // Both ends come from the engine's timers, never from inside start().
        QEventLoop loop;
        QElapsedTimer clock;
        bool ok = false;
        QObject::connect(&presenter, &TransferPresenter::finished, [&] {
            ok = true;
            lastRunNs = clock.nsecsElapsed();
        });
        QObject::connect(&presenter, &TransferPresenter::failed,
                         [&] { lastRunNs = clock.nsecsElapsed(); });
        QObject::connect(&presenter, &TransferPresenter::finished, &loop, &QEventLoop::quit);
        QObject::connect(&presenter, &TransferPresenter::failed, &loop, &QEventLoop::quit);
        clock.start();
        if (!presenter.start(direction, plan)) return false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            hung = true;
            loop.quit();
        });
        guard.start(kHangMs);
        loop.exec();
        return ok;
    }

    /// The identification the editor runs before its transfer: the main window's exchange,
    /// waiting for the area's reply form.
    bool identify() {
        link::IdentifyPlan plan;
        return run(identifyProfile(), plan, link::Direction::Read);
    }
    link::TransferProfile identifyProfile() const {
        link::TransferProfile profile = link::TransferProfile::mainWindow();
        profile.ident = area->profile().ident;
        return profile;
    }

    /// The area's own transfer.
    bool transfer(link::Direction direction) {
        return run(area->profile(), area->plan(), direction);
    }

    AppState state;
    RecordingPrompt prompt;
    std::unique_ptr<RadioArea> area;
    std::unique_ptr<sim::PtyRadio> radio;
    platform::QtSerialLink serial;
    /// Called with every engine before it starts, to connect more to it.
    std::function<void(link::TransferEngine&)> onEngine;
    int lastProgress = -1;
    QString lastLabel;
    bool hung = false;
    /// How long the last transfer took, from its start to its end.
    qint64 lastRunNs = 0;

private:
    void unplug() {
        if (radio) radio->stop();
    }

    platform::QtTimerFactory timers_;
};

}  // namespace corvane::test
