#include "signalling/five_tone_area.h"

#include "core/app_state.h"
#include "signalling/five_tone_file.h"
#include "signalling/five_tone_model.h"
#include "signalling/five_tone_transfer.h"

namespace corvane::five_tone {

FiveToneArea::FiveToneArea(AppState& state) : state_(state) {
    prepare();
}

FiveToneArea::~FiveToneArea() = default;

QString FiveToneArea::name() const {
    return QStringLiteral("5tone");
}
QString FiveToneArea::fileSuffix() const {
    return QStringLiteral(".5tone");
}
link::TransferProfile FiveToneArea::profile() const {
    return link::TransferProfile::fiveTone();
}

void FiveToneArea::prepare() {
    plan_.reset();
    model_ = std::make_unique<FiveToneModel>(state_.Lang_chn());
    model_->Five_tone_default();
    plan_ = std::make_unique<FiveTonePlan>(*model_);
}

link::TransferPlan& FiveToneArea::plan() {
    return *plan_;
}

QByteArray FiveToneArea::saveBytes() {
    return fileBytes(*model_);
}

bool FiveToneArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFileBytes(*model_, content, error);
}

void FiveToneArea::fillDemo(quint8* memory) const {
    // The defaults, a few more message codes and actions, and timings off their defaults, so
    // a read shows that it took something from the radio.
    FiveToneModel demo(false);
    demo.Five_tone_default();
    demo.setStdCell(1, 1, QStringLiteral("120"));
    demo.setStdCell(4, 2, QStringLiteral("C"));
    const char* encode[][5] = {{"12345", "23456", "", "54321", "ZVEI1"},
                               {"70707", "", "", "11111", "EEA"},
                               {"ABCDE", "F0123", "45678", "", "EURO"}};
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 5; ++c)
            demo.setEncodeCell(2 + i, c, QString::fromLatin1(encode[i][c - 1]));
    const QStringList f = demo.functionTexts();
    const QString decode[][8] = {{"ZVEI1", "12345", f[3], "", "", "", "", "54321"},
                                 {"EIA", "90909", f[5], "80808", f[6], "", "", "00000"},
                                 {"NATEL", "1A2B3", f[8], "", "", "", "", ""}};
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 8; ++c) demo.setDecodeCell(2 + i, c, decode[i][c - 1]);
    OptionBoxes boxes{};
    boxes[0][Disp] = boxes[0][Ts] = boxes[0][Zh0] = boxes[0][Zh1] = true;
    boxes[1][Led] = true;
    demo.Options_store(2, boxes);
    demo.setDelay(0, 30);
    demo.setDelay(3, 5);
    demo.setResetTime(49);
    demo.setBackTime(8);
    const MemoryImage area = demo.Five_tone_encode();
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) memory[kAreaBase + r * kRowBytes + b] = area.at(r, b);
}

}  // namespace corvane::five_tone
