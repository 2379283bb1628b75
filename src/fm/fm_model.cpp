/*
 * Holds the FM editor's state: 16 presets, four band limit box texts, a write image and a read
 * image. In the write image, rows 0..15 are preset records padded to the file's 22 numbers, and
 * row 16 is the band limit record. The read image stores a read's raw replies. Grid and box
 * commits check the typed text, may return a message in both languages, and re-encode the row.
 * Fm_decode turns the stored replies back into presets and boxes. fileBytes and loadFile move
 * write image rows to and from the number file. Band limits come from AppState, which keeps its
 * upper limits one above the reported value.
 */
#include "fm/fm_model.h"

#include "link/frames.h"
#include "core/app_state.h"

namespace corvane::fm {

namespace {

struct DefaultPreset {
    int row;
    const char* freq;
    const char* name;
};

// Rows not listed here start as empty channels.
constexpr DefaultPreset kDefaults[] = {
    {1, "88.90000", "HLNEW"},   {2, "90.40000", "CCTV1"},   {4, "92.30000", "JTZS2"},
    {6, "95.50000", "HLBBC"},   {8, "96.90000", "CCTV4"},   {10, "98.30000", "FJQX"},
    {12, "103.90000", "CCTV6"}, {14, "100.70000", "DNZS3"}, {16, "105.90000", "CCTV9"},
};

// A stored reply's record bytes begin at byte 5; its bytes 2 and 3 hold the address.
constexpr int kReplyDataOffset = 5;
constexpr int kRepliesPerRead = 5;

bool isLower(BandBox box) { return box == BandBox::ALow || box == BandBox::BLow; }
bool isBandA(BandBox box) { return box == BandBox::ALow || box == BandBox::AHigh; }

FmMessage withNumber(const Tr& t, qint64 n) {
    return {QString::fromUtf8(t.chn).arg(n), QString::fromUtf8(t.eng).arg(n)};
}

}  // namespace

// Load runs here so a new model already matches a freshly opened editor.
FmModel::FmModel(const AppState& state) : state_(state) { load(); }

void FmModel::load() {
    read_.fill(0xFF);
    write_.fill(0xFF);
    tail_ = {0xFF, 0xFF, 0xFF, 0xFF};
    presets_.fill(Preset{});
    for (const auto& d : kDefaults)
        presets_[d.row - 1] = {QString::fromLatin1(d.freq), QString::fromLatin1(d.name)};
    for (BandBox box : {BandBox::ALow, BandBox::AHigh, BandBox::BLow, BandBox::BHigh})
        boxes_[int(box)] = wholeMhzText(isLower(box) ? bandLow(box) : bandHigh(box));
}

void FmModel::clear() {
    // The reply image goes to zeros here, not 255 as in load. With the boxes empty,
    // bandBoxesRefusal refuses until they are set again.
    read_.fill(0);
    presets_.fill(Preset{});
    boxes_.fill(QString());
}

int FmModel::bandLow(BandBox box) const {
    return isBandA(box) ? state_.BandA_low() : state_.BandB_low();
}

int FmModel::bandHigh(BandBox box) const {
    // The shared upper limits are kept as reported + 1.
    return (isBandA(box) ? state_.BandA_high() : state_.BandB_high()) - 1;
}

std::optional<FmMessage> FmModel::commitFrequency(int row, const QString& typed) {
    Preset& p = presets_[index(row)];
    std::optional<FmMessage> message;
    const Decimal value = Decimal::parse(typed);
    // Text after the number is ignored: "91.5 MHz" stops at the space and becomes 9150000, so the
    // cell shows "91.50000".
    if (inFmBand(value)) {
        // Formed from the value, so whatever trails the number never reaches the cell.
        p.freq = frequencyText(value.units);
    } else if (!typed.trimmed().isEmpty()) {
        // Non-empty text outside the band, such as "120", sets the cell to 87.5 MHz and keeps the
        // name.
        message = FmMessage::of(texts::kFreqOutOfRange);
        p.freq = fmLowText();
    } else {
        // Clearing the frequency also clears the name, so the record encodes as empty.
        p = Preset{};
    }
    Fm_encode(row);
    return message;
}

std::optional<FmMessage> FmModel::commitName(int row, const QString& typed) {
    Preset& p = presets_[index(row)];
    const QString t = typed.trimmed();
    const QString name =
        p.freq.trimmed().isEmpty() ? QString() : t.left(kNameMax).toUpper().left(kNameMax);
    for (QChar c : name) {
        // A refusal still re-encodes the row, but p.name is left as it was.
        if (!fitsNameByte(c)) {
            Fm_encode(row);
            return FmMessage::of(texts::kNameNotOneByte);
        }
    }
    std::optional<FmMessage> message;
    // A longer name is still committed, cut to six, along with a message.
    if (t.size() > kNameMax) message = FmMessage::of(texts::kNameTooLong, true);
    p.name = name;
    Fm_encode(row);
    return message;
}

std::optional<FmMessage> FmModel::bandBoxChanged(BandBox box) const {
    // "470.00000" is 9 characters, so only a longer text shows the range message.
    if (boxes_[int(box)].trimmed().size() <= 9) return std::nullopt;
    const Tr& start = isBandA(box) ? texts::kBandRangeA : texts::kBandRangeB;
    const QString lo = wholeMhzText(bandLow(box));
    const QString hi = wholeMhzText(bandHigh(box));
    FmMessage m;
    for (bool chn : {true, false}) {
        QString& text = chn ? m.chn : m.eng;
        text = start.in(chn) + lo + texts::kBandRangeTo.in(chn) + hi + texts::kBandRangeEnd.in(chn);
    }
    return m;
}

std::optional<FmMessage> FmModel::bandBoxesRefusal() const {
    const auto name = [](int b, bool chn) { return texts::kBoxNames[b].in(chn); };
    for (int b = 0; b < 4; ++b) {
        const BandBox box = BandBox(b);
        const QString text = boxes_[b].trimmed();
        if (text.isEmpty()) {
            FmMessage m = FmMessage::of(texts::kBoxEmpty);
            m.chn = m.chn.arg(name(b, true));
            m.eng = m.eng.arg(name(b, false));
            return m;
        }
        const qint64 mhz = Decimal::parse(text).roundedMhz();
        const int lo = bandLow(box), hi = bandHigh(box);
        // Before any identification there is no band to hold the box to; a limit of 0 MHz
        // is never one.
        const bool known = lo > 0 && hi >= lo;
        // Limits outside 1..999 are always refused. With a band of 400..470, "471" is refused,
        // while "470.4" rounds to 470 and passes.
        if (mhz < 1 || mhz > 999 || (known && (mhz < lo || mhz > hi))) {
            FmMessage m = FmMessage::of(texts::kBoxOutOfRange);
            m.chn = m.chn.arg(name(b, true), text).arg(lo).arg(hi);
            m.eng = m.eng.arg(name(b, false), text).arg(lo).arg(hi);
            return m;
        }
    }
    // Checks the pairs (A lower, A upper) and (B lower, B upper) after rounding. So "450" against
    // "449.6" counts as 450 against 450 and passes.
    for (int b : {0, 2}) {
        if (Decimal::parse(boxes_[b]).roundedMhz() > Decimal::parse(boxes_[b + 1]).roundedMhz()) {
            FmMessage m = FmMessage::of(texts::kBoxesOutOfOrder);
            m.chn = m.chn.arg(name(b, true), name(b + 1, true));
            m.eng = m.eng.arg(name(b, false), name(b + 1, false));
            return m;
        }
    }
    return std::nullopt;
}

const QString& FmModel::otherBox(BandBox box) const {
    return boxes_[int(box) ^ 1];  // ALow <-> AHigh, BLow <-> BHigh
}

std::optional<FmMessage> FmModel::bandBoxLeft(BandBox box) {
    QString& text = boxes_[int(box)];
    const int lo = bandLow(box);
    const int hi = bandHigh(box);
    const Decimal value = Decimal::parse(text);
    const Decimal other = Decimal::parse(otherBox(box));
    std::optional<FmMessage> message;
    // This comparison is exact and unrounded: with an upper limit of 470, "470.4" is above it and
    // is reset to the band limit.
    if (value.compare(lo) < 0 || value.compare(hi) > 0) {
        const bool a = isBandA(box);
        message = FmMessage::of(isLower(box) ? (a ? texts::kLowOutA : texts::kLowOutB)
                                             : (a ? texts::kHighOutA : texts::kHighOutB));
        text = QString::number(isLower(box) ? lo : hi);
    } else if (isLower(box) && other.compare(value) < 0) {
        message = FmMessage::of(texts::kLowAboveHigh);
        text = QString::number(lo);
    } else if (!isLower(box) && other.compare(value) > 0) {
        message = FmMessage::of(texts::kHighBelowLow);
        text = QString::number(hi);
    }
    // Every path ends in the whole-MHz form. For example, "455.5" rounds to even and becomes
    // "456.00000".
    text = wholeMhzText(text);
    return message;
}

void FmModel::Fm_encode(int row) {
    const Record r = encodePreset(presets_[index(row)]);
    for (int c = 0; c < kRecordSize; ++c) write_.set(index(row), c, r[c]);
    // The file's line carries six more numbers that no record byte stands for.
    for (int c = kRecordSize; c < 22; ++c) write_.set(index(row), c, 0xFF);

    // The band limit row is rebuilt on every row's encode; bytes 12..15 repeat what the last read
    // returned.
    const auto limits = encodeBandLimits(boxes_);
    for (int c = 0; c < 12; ++c) write_.set(kBandRow, c, limits[c]);
    for (int c = 0; c < 4; ++c) write_.set(kBandRow, 12 + c, tail_[c]);
}

void FmModel::encodeAll() {
    for (int row = 1; row <= kPresetCount; ++row) Fm_encode(row);
}

Record FmModel::writeRecord(int imageRow) const {
    Record r{};
    for (int c = 0; c < kRecordSize; ++c) r[c] = write_.at(imageRow, c);
    return r;
}

void FmModel::Fm_decode_record(const quint8* record, int row) {
    presets_[index(row)] = decodePreset(record);
}

bool FmModel::Fm_decode() {
    std::array<std::optional<Record>, kPresetCount> rows;
    std::optional<Record> band;
    for (int n = 1; n <= kRepliesPerRead; ++n) {
        const int imageRow = n + 1;
        // The address is read high byte first from bytes 2 and 3 of the reply.
        const int address = (read_.at(imageRow, 2) << 8) | read_.at(imageRow, 3);
        for (int j = 0; j < link::kReadBlockSize / kRecordSize; ++j) {
            Record r{};
            for (int k = 0; k < kRecordSize; ++k)
                r[k] = read_.at(imageRow, kReplyDataOffset + j * kRecordSize + k);
            const int at = address + j * kRecordSize;
            const int offset = at - kPresetBase;
            // Only 0x3F80 and 16-byte boundaries in 0x3000..0x30FF are placed; any other record is
            // ignored, and a later reply replaces an earlier one at the same address.
            if (at == kBandLimitAddress)
                band = r;
            else if (offset >= 0 && offset < kPresetCount * kRecordSize &&
                     offset % kRecordSize == 0)
                rows[offset / kRecordSize] = r;
        }
    }
    // Completeness is checked before anything changes, so a partial read leaves presets and boxes
    // untouched.
    if (!band) return false;
    for (const auto& r : rows)
        if (!r) return false;

    for (int row = 1; row <= kPresetCount; ++row) Fm_decode_record(rows[row - 1]->data(), row);
    for (int b = 0; b < 4; ++b) {
        // Memory that never held a limit keeps the box as it was rather than show garbage.
        if (const auto mhz = decodeLimit(band->data() + b * 3)) boxes_[b] = wholeMhzText(*mhz);
    }
    // The tail is kept so later encodes send these bytes back unchanged.
    for (int c = 0; c < 4; ++c) tail_[c] = (*band)[12 + c];
    return true;
}

QByteArray FmModel::fileBytes() {
    encodeAll();
    std::vector<std::vector<int>> lines;
    // The file starts with the count 16, followed by a line of 22 numbers for each preset; the
    // band limit row is not in the file.
    lines.push_back({kPresetCount});
    for (int r = 0; r < kPresetCount; ++r) {
        std::vector<int> line;
        for (int c = 0; c < 22; ++c) line.push_back(write_.at(r, c));
        lines.push_back(std::move(line));
    }
    return number_file::format(lines);
}

bool FmModel::loadFile(const QByteArray& content, number_file::Error* error) {
    const auto numbers = number_file::parse(content, error);
    if (!numbers) return false;
    const auto refuse = [error](const FmMessage& m) {
        if (error) *error = number_file::Error{m.chn, m.eng};
        return false;
    };
    // An empty content passes this test and is then refused by the count check.
    if (!numbers->empty() && numbers->front() != kPresetCount)
        return refuse(withNumber(texts::kNotFmFile, numbers->front()));
    if (int(numbers->size()) != kFileNumbers)
        return refuse(withNumber(texts::kFmFileCount, qint64(numbers->size())));
    for (int ch = 0; ch < kPresetCount; ++ch) {
        // Only the eight frequency numbers of each line are checked here.
        for (int k = 0; k < 8; ++k) {
            const int v = (*numbers)[1 + ch * 22 + k];
            if (v > 9) {
                FmMessage m = withNumber(texts::kFmFileDigit, ch + 1);
                m.chn = m.chn.arg(v);
                m.eng = m.eng.arg(v);
                return refuse(m);
            }
        }
    }

    // All refusals happen before this loop, so a refused file changes nothing.
    for (int ch = 0; ch < kPresetCount; ++ch) {
        Record r{};
        for (int c = 0; c < 22; ++c) {
            const int v = (*numbers)[1 + ch * 22 + c];
            // All 22 numbers go into the write image, but only the first 16 are decoded into the
            // grid.
            write_.set(ch, c, v);
            if (c < kRecordSize) r[c] = quint8(v);
        }
        Fm_decode_record(r.data(), ch + 1);
    }
    return true;
}

}  // namespace corvane::fm
