/*
 * Binds the DTMF model to the generic radio area interface. Files are the encoded write area in
 * the shared DTMF/two-tone file format. Transfers run through an area plan whose read callback
 * decodes into the model, and describe lists the model as name and value rows. The model's seconds
 * function feeds the filler bytes, so contentKey and fillDemo fix it to get repeatable bytes.
 */
#include "signalling/dtmf_area.h"

#include <algorithm>

namespace corvane::dtmf {

QByteArray fileBytes(const DtmfModel& model) {
    return dtmf_two_tone::areaFileBytes(model.Dtmf_encode());
}

bool loadFile(DtmfModel& model, const QByteArray& content, number_file::Error* error) {
    const auto area = dtmf_two_tone::parseAreaFile(content, kWriteBytes, error);
    // A refused file leaves the model untouched, because decoding happens only after parsing
    // succeeds.
    if (!area) return false;
    model.Dtmf_decode(*area);
    return true;
}

DtmfArea::DtmfArea(AppState& state)
    : plan_(kLayout, state, [this](const QByteArray& area) { model_.Dtmf_decode(area); }) {}

link::TransferPlan& DtmfArea::plan() {
    // The write image is encoded on every call, so a write sends the model as it is when the plan
    // is fetched rather than when the area was built.
    plan_.setWriteImage(model_.Dtmf_encode());
    return plan_;
}

QByteArray DtmfArea::saveBytes() {
    return fileBytes(model_);
}

QByteArray DtmfArea::contentKey() {
    DtmfModel still = model_;
    // With seconds fixed at 0 the filler blocks come out identical each time, so two keys of the
    // same model compare equal whatever the clock says.
    still.seconds = [] { return 0; };
    return fileBytes(still);
}

bool DtmfArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFile(model_, content, error);
}

std::vector<AreaItem> DtmfArea::describe(bool chn) {
    const auto value = itemValue;
    const auto onOff = [](bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); };
    const auto rights = [](const std::array<bool, kRights>& r) {
        QString s;
        // Each right becomes one character in array order, so {true, true, false, false, false}
        // reads "11000".
        for (bool on : r) s += on ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    std::vector<AreaItem> items;
    const QString code = chn ? QStringLiteral("DTMF 编码 %1") : QStringLiteral("DTMF code %1");
    // Encode rows are named "DTMF code 1" onwards, with the middle field left empty.
    for (int r = 0; r < kEncodeRows; ++r) items.push_back({code.arg(r + 1), {}, value(model_.encode[size_t(r)])});
    const QString place = QStringLiteral("DTMF");
    const QStringList times = timeList();
    const std::pair<Tr, QString> settings[] = {
        {{"本机身份码", "ANI"}, value(model_.ani)},
        {{"发送时长", "On time"}, times.value(model_.onTime)},
        {{"间隔时长", "Off time"}, times.value(model_.offTime)},
        {{"组呼码", "Group code"}, value(model_.groupCode)},
        {{"按下 PTT 发送", "Send on PTT press"}, onOff(model_.pttPress)},
        {{"松开 PTT 发送", "Send on PTT release"}, onOff(model_.pttRelease)},
        {{"禁止接收", "RX disabled"}, onOff(model_.rxDisable)},
        {{"禁止发射", "TX disabled"}, onOff(model_.txDisable)},
        {{"巡查码", "Inspection code"}, value(model_.decode[0])},
        {{"监听码", "Monitor code"}, value(model_.decode[1])},
        {{"报警码", "Alarm code"}, value(model_.decode[2])},
        {{"遥晕码", "Stun code"}, value(model_.decode[3])},
        {{"遥毙码", "Kill code"}, value(model_.decode[4])},
        {{"激活码", "Revive code"}, value(model_.decode[5])},
        {{"仅限控制", "Control only"}, onOff(model_.ctrlOnly)},
        {{"主控身份码", "Master ID"}, value(model_.masterId)},
        {{"副控身份码", "Vice ID"}, value(model_.viceId)},
        {{"主控权限", "Master rights"}, rights(model_.masterRights)},
        {{"副控权限", "Vice rights"}, rights(model_.viceRights)},
    };
    for (const auto& [name, v] : settings) items.push_back({place, name.in(chn), v});
    return items;
}

void DtmfArea::fillDemo(quint8* memory) const {
    DtmfModel demo;
    // A fixed clock value keeps the demo's filler bytes the same on every run.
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
    // The encoded area lands at the layout's base offset, so memory needs room for the whole area
    // past that point.
    std::copy(area.begin(), area.end(), memory + kLayout.base);
}

}  // namespace corvane::dtmf
