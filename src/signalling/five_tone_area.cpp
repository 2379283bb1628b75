/*
 * Wraps a FiveToneModel and its FiveTonePlan as a radio area, so the same model, transfer plan and
 * file format work without the editor window. The constructor calls prepare, which builds a fresh
 * model in the current language, fills in its defaults and builds the plan over it. saveBytes and
 * loadBytes go through the five_tone file functions. describe flattens the model into place, title
 * and value items, and fillDemo writes an encoded demo image into a memory buffer.
 */
#include "signalling/five_tone_area.h"

#include "core/app_state.h"
#include "signalling/five_tone_file.h"
#include "signalling/five_tone_model.h"
#include "signalling/five_tone_texts.h"
#include "signalling/five_tone_transfer.h"

namespace corvane::five_tone {

FiveToneArea::FiveToneArea(AppState& state) : state_(state) {
    // prepare runs here, so model() and plan() have objects from the start.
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
    // The old plan goes first, because it was built on the model that is about to be replaced.
    plan_.reset();
    model_ = std::make_unique<FiveToneModel>(state_.Lang_chn());
    model_->Five_tone_default();
    // The plan gets a callable rather than the flag, so it reads the current language each time it
    // asks. The model keeps the language it was made with.
    plan_ = std::make_unique<FiveTonePlan>(*model_, [this] { return state_.Lang_chn(); });
}

link::TransferPlan& FiveToneArea::plan() {
    // Valid only once prepare has run, which the constructor ensures.
    return *plan_;
}

QByteArray FiveToneArea::saveBytes() {
    return fileBytes(*model_);
}

bool FiveToneArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return loadFileBytes(*model_, content, error);
}

std::vector<AreaItem> FiveToneArea::describe(bool chn) {
    const auto value = [](const QString& v) { return itemValue(v.trimmed()); };
    // QStringList::value gives an empty string for a missing title, so short header lists leave
    // titles blank rather than failing.
    const QStringList stdTitles = plainTitles(texts::kStdHeader.in(chn));
    const QStringList encTitles = plainTitles(texts::kEncodeHeader.in(chn));
    const QStringList decTitles = plainTitles(texts::kDecodeHeader.in(chn));
    std::vector<AreaItem> items;
    // Standard rows use the row's standard name (column 0) as their place, with one item for each
    // of columns 1..3.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 3; ++c)
            items.push_back({model_->stdCell(r, 0), stdTitles.value(c), value(model_->stdCell(r, c))});
    const QString code = chn ? QStringLiteral("5-tone 编码 %1") : QStringLiteral("5-tone code %1");
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kEncodeCols; ++c)
            // The first frame stands for the code itself.
            items.push_back({code.arg(r), c == 1 ? QString() : encTitles.value(c), value(model_->encodeCell(r, c))});
    const QString decode = chn ? QStringLiteral("5-tone 解码 %1") : QStringLiteral("5-tone decode %1");
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c < kDecodeCols; ++c) {
            QString name = decTitles.value(c);
            // Function columns 3, 5 and 7 are prefixed with the title of the frame column to their
            // left, so column 5 is shown as title 4, a space, then title 5.
            if (c >= 3 && c <= 7 && c % 2 == 1) name = decTitles.value(c - 1) + QLatin1Char(' ') + name;
            items.push_back({decode.arg(r), name, value(model_->decodeCell(r, c))});
        }
        const OptionBoxes boxes = model_->Options_show(r - 1);
        for (int f = 0; f < 3; ++f) {
            QString bits;
            // Each frame's boxes become one '1' or '0' character per box, in index order.
            for (bool on : boxes[size_t(f)]) bits += on ? QLatin1Char('1') : QLatin1Char('0');
            items.push_back({decode.arg(r), (chn ? QStringLiteral("第 %1 帧操作") : QStringLiteral("Frame %1 actions")).arg(f + 1), bits});
        }
    }
    const QString place = QStringLiteral("5-tone");
    const QStringList delays = FiveToneModel::delayList();
    for (int i = 0; i < 4; ++i)
        items.push_back({place, (chn ? QStringLiteral("延时 %1") : QStringLiteral("Delay %1 (ms)")).arg(i + 1), delays.value(model_->delay(i))});
    items.push_back({place, chn ? QStringLiteral("复位时间") : QStringLiteral("Reset time (ms)"), FiveToneModel::resetTimeList().value(model_->resetTime())});
    items.push_back({place, chn ? QStringLiteral("回复时间") : QStringLiteral("Reply time (ms)"), FiveToneModel::backTimeList().value(model_->backTime())});
    return items;
}

void FiveToneArea::fillDemo(quint8* memory) const {
    // The defaults, a few more message codes and actions, and timings off their defaults, so
    // a read shows that it took something from the radio.
    FiveToneModel demo(false);
    demo.Five_tone_default();
    // Rows and columns count from 1 here, as in the editor's tables. Column 0 of the encode and
    // decode rows keeps the row number set by the defaults.
    demo.setStdCell(1, 1, QStringLiteral("120"));
    demo.setStdCell(4, 2, QStringLiteral("C"));
    const char* encode[][5] = {{"12345", "23456", "", "54321", "ZVEI1"},
                               {"70707", "", "", "11111", "EEA"},
                               {"ABCDE", "F0123", "45678", "", "EURO"}};
    // Fills encode rows 2..4, columns 1..5. Column 5 is the standard's list cell.
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 5; ++c)
            demo.setEncodeCell(2 + i, c, QString::fromLatin1(encode[i][c - 1]));
    const QStringList f = demo.functionTexts();
    // f indexes the function texts. The decode cell stores the text, and encoding keeps only its
    // leading digit.
    const QString decode[][8] = {{"ZVEI1", "12345", f[3], "", "", "", "", "54321"},
                                 {"EIA", "90909", f[5], "80808", f[6], "", "", "00000"},
                                 {"NATEL", "1A2B3", f[8], "", "", "", "", ""}};
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 8; ++c) demo.setDecodeCell(2 + i, c, decode[i][c - 1]);
    OptionBoxes boxes{};
    boxes[0][Disp] = boxes[0][Ts] = boxes[0][Zh0] = boxes[0][Zh1] = true;
    boxes[1][Led] = true;
    // Options_store counts rows from 0, so these boxes belong to decode row 3, the EIA entry.
    demo.Options_store(2, boxes);
    // These timings are list indices: delay 1 becomes 300 ms, delay 4 becomes 50 ms, the reset
    // time 5000 ms and the reply time 1300 ms.
    demo.setDelay(0, 30);
    demo.setDelay(3, 5);
    demo.setResetTime(49);
    demo.setBackTime(8);
    const MemoryImage area = demo.Five_tone_encode();
    // Copies the whole encoded image into memory at kAreaBase, one row of kRowBytes after another.
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) memory[kAreaBase + r * kRowBytes + b] = area.at(r, b);
}

}  // namespace corvane::five_tone
