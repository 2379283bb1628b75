#include "signalling/two_tone_area.h"

#include <algorithm>

namespace corvane::two_tone {

QByteArray fileBytes(const TwoToneModel& model) {
    return dtmf_two_tone::areaFileBytes(model.Two_tone_encode());
}

bool loadFile(TwoToneModel& model, const QByteArray& content, number_file::Error* error) {
    const auto area = dtmf_two_tone::parseAreaFile(content, kAreaBytes, error);
    if (!area) return false;
    model.Two_tone_decode(*area);
    return true;
}

TwoToneArea::TwoToneArea(AppState& state)
    : plan_(kLayout, state, [this](const QByteArray& area) { model_.Two_tone_decode(area); }) {}

link::TransferPlan& TwoToneArea::plan() {
    plan_.setWriteImage(model_.Two_tone_encode());
    return plan_;
}

QByteArray TwoToneArea::saveBytes() {
    return fileBytes(model_);
}

bool TwoToneArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFile(model_, content, error);
}

void TwoToneArea::fillDemo(quint8* memory) const {
    TwoToneModel demo;
    demo.encode[4] = {697, 1209};
    demo.encode[5] = {770, 1336};
    demo.decode[4] = {DecodeGroup{1, 3, 5}, DecodeGroup{}, DecodeGroup{}, DecodeGroup{}};
    demo.Tone_set_store(4, {QStringLiteral("697.0"), QStringLiteral("1209.0"),
                            QStringLiteral("770.0"), QStringLiteral("1336.0")});
    demo.firstDuration = 50;
    demo.secondDuration = 70;
    demo.gap = 20;
    demo.resetTime = 39;
    const QByteArray area = demo.Two_tone_encode();
    std::copy(area.begin(), area.end(), memory + kLayout.base);
}

}  // namespace corvane::two_tone
