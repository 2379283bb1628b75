/*
 * Runs the simulated radio behind --demo and sets up what it answers. start opens the
 * pseudo-terminal, then sets the radio's identity and fills its memory from every area's demo
 * data, and only then starts serving. useForm changes the identity reply form between exchanges,
 * and the destructor stops the radio.
 */
#include "app/demo_radio.h"

#include "pty_radio.h"
#include "core/app_state.h"
#include "app/area_registry.h"

namespace corvane {

DemoRadio::DemoRadio() : radio_(std::make_unique<sim::PtyRadio>()) {}

DemoRadio::~DemoRadio() { radio_->stop(); }

bool DemoRadio::start(QString* error) {
    if (!radio_->open(error)) return false;
    radio_->withCore([](sim::RadioCore& core) {
        // Both bands span 400 to 470 with 128 channels.
        core.identity.aLow = core.identity.bLow = 400;
        core.identity.aHigh = core.identity.bHigh = 470;
        core.identity.channels = 128;
        AppState state;
        for (const QString& name : areaNames())
            if (auto area = makeArea(name, state)) area->fillDemo(core.memory().data());
    });
    // Serving starts only after the memory is filled, so the first request already sees the demo
    // data.
    radio_->start();
    return true;
}

QString DemoRadio::devicePath() const { return radio_->devicePath(); }

void DemoRadio::useForm(link::IdentForm form) {
    radio_->withCore([form](sim::RadioCore& core) {
        switch (form) {
            case link::IdentForm::Short: core.identity.form = sim::ReplyForm::Short; break;
            case link::IdentForm::Long: core.identity.form = sim::ReplyForm::Long; break;
            case link::IdentForm::Factory: core.identity.form = sim::ReplyForm::Factory; break;
            case link::IdentForm::Any: break;  // it answers as it last did
        }
    });
}

}  // namespace corvane
