#include "signalling/dtmf_area.h"

#include <algorithm>

namespace corvane::dtmf {

QByteArray fileBytes(const DtmfModel& model) {
    return dtmf_two_tone::areaFileBytes(model.Dtmf_encode());
}

bool loadFile(DtmfModel& model, const QByteArray& content, number_file::Error* error) {
    const auto area = dtmf_two_tone::parseAreaFile(content, kWriteBytes, error);
    if (!area) return false;
    model.Dtmf_decode(*area);
    return true;
}

DtmfArea::DtmfArea(AppState& state)
    : plan_(kLayout, state, [this](const QByteArray& area) { model_.Dtmf_decode(area); }) {}

link::TransferPlan& DtmfArea::plan() {
    plan_.setWriteImage(model_.Dtmf_encode());
    return plan_;
}

QByteArray DtmfArea::saveBytes() {
    return fileBytes(model_);
}

QByteArray DtmfArea::contentKey() {
    DtmfModel still = model_;
    still.seconds = [] { return 0; };
    return fileBytes(still);
}

bool DtmfArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFile(model_, content, error);
}

void DtmfArea::fillDemo(quint8* memory) const {
    DtmfModel demo;
    demo.seconds = [] { return 30; };
    demo.encode[1] = QStringLiteral("12345");
    demo.encode[2] = QStringLiteral("*0#");
    demo.encode[3] = QStringLiteral("A1B2C");
    demo.encode[7] = QStringLiteral("808");
    demo.ani = QStringLiteral("10234");
    demo.pttPress = true;
    demo.onTime = 5;
    demo.offTime = 8;
    demo.groupCode = QStringLiteral("#");
    const QByteArray area = demo.Dtmf_encode();
    std::copy(area.begin(), area.end(), memory + kLayout.base);
}

}  // namespace corvane::dtmf
