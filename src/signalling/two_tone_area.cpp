/*
 * Ties a TwoToneModel to the RadioArea interface for the command-line tool and the tests. File
 * saving, file loading, transfer reads and transfer writes all pass through the model's
 * Two_tone_encode and Two_tone_decode, so a file and a radio area hold the same image. describe
 * flattens the model into labelled items for listing, and fillDemo writes a sample encoded image
 * into a memory buffer.
 */
#include "signalling/two_tone_area.h"

#include "signalling/dtmf_two_tone_texts.h"

#include <algorithm>

namespace corvane::two_tone {

QByteArray fileBytes(const TwoToneModel& model) {
    return dtmf_two_tone::areaFileBytes(model.Two_tone_encode());
}

bool loadFile(TwoToneModel& model, const QByteArray& content, number_file::Error* error) {
    const auto area = dtmf_two_tone::parseAreaFile(content, kAreaBytes, error);
    // When parsing fails the function returns before decoding, so the model is left untouched.
    if (!area) return false;
    model.Two_tone_decode(*area);
    return true;
}

TwoToneArea::TwoToneArea(AppState& state)
    : plan_(kLayout, state, [this](const QByteArray& area) { model_.Two_tone_decode(area); }) {}

link::TransferPlan& TwoToneArea::plan() {
    // The write image is re-encoded on every call, so a write carries any edits made since the
    // last call.
    plan_.setWriteImage(model_.Two_tone_encode());
    return plan_;
}

QByteArray TwoToneArea::saveBytes() {
    return fileBytes(model_);
}

bool TwoToneArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFile(model_, content, error);
}

std::vector<AreaItem> TwoToneArea::describe(bool chn) {
    namespace t = dtmf_two_tone::texts;
    const auto value = itemValue;
    const QStringList encode = plainTitles(t::kEncodeHeader.in(chn));
    const QStringList decode = plainTitles(t::kDecodeHeader.in(chn));
    std::vector<AreaItem> items;
    const QString code = chn ? QStringLiteral("2-tone 编码 %1") : QStringLiteral("2-tone code %1");
    const QString row = chn ? QStringLiteral("2-tone 解码 %1") : QStringLiteral("2-tone decode %1");
    // Items are emitted in a fixed order. First come encode columns 1 and 2 for each row. Then,
    // for each decode row, come its 3 * kGroups cells followed by its kTones tone values, labelled
    // A, B and so on. Last come the four timing settings.
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c <= 2; ++c)
            items.push_back({code.arg(r + 1), encode.value(c), value(model_.encodeCellText(r, c))});
    for (int r = 0; r < kRows; ++r) {
        for (int c = 1; c <= 3 * kGroups; ++c)
            items.push_back({row.arg(r + 1), decode.value(c), value(model_.decodeCellText(r, c, chn))});
        const TwoToneModel::ToneBoxes tones = model_.Tone_set_show(r);
        for (int k = 0; k < kTones; ++k)
            items.push_back({row.arg(r + 1), QStringLiteral("%1 (HZ)").arg(QChar('A' + k)), value(tones[size_t(k)])});
    }
    const QString place = QStringLiteral("2-tone");
    const QStringList durations = durationList();
    // QStringList::value gives an empty string when a stored index lies past the end of the list.
    items.push_back({place, chn ? QStringLiteral("第 1 音时长") : QStringLiteral("First tone (ms)"), durations.value(model_.firstDuration)});
    items.push_back({place, chn ? QStringLiteral("第 2 音时长") : QStringLiteral("Second tone (ms)"), durations.value(model_.secondDuration)});
    items.push_back({place, chn ? QStringLiteral("间隔") : QStringLiteral("Gap (ms)"), durations.value(model_.gap)});
    items.push_back({place, chn ? QStringLiteral("复位时间") : QStringLiteral("Reset time (ms)"), resetList().value(model_.resetTime)});
    return items;
}

// Builds a sample model, encodes it and copies the image to kLayout.base in memory. The buffer
// must hold base plus the encoded area's length.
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
