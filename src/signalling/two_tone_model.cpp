/*
 * Converts the 2-tone memory area to and from an in-memory model, and applies the entry rules of
 * the encode cells, decode cells and tone boxes. Two_tone_decode reads the area into encode
 * frequencies, decode groups, raw tone-set records and timing indexes. Two_tone_encode writes the
 * same fields into a fresh zero-filled area, so a decode followed by an encode keeps every field
 * it knows. Words are little-endian 16-bit values. A tone-set record holds the frequency words of
 * tones A to D in bytes 0..7 and their period words in bytes 8..15, and only Tone_set_show and
 * Tone_set_store convert between that record and text.
 */
#include "signalling/two_tone_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/code_tables.h"
#include "signalling/dtmf_two_tone_texts.h"

namespace corvane::two_tone {

namespace t = dtmf_two_tone::texts;

namespace {

// A pair's code is its index here, and that index is the byte stored in the area.
constexpr const char* kPairTexts[kPairs] = {"A-B", "A-C", "A-D", "B-A", "B-C", "B-D",
                                            "C-A", "C-B", "C-D", "D-A", "D-B", "D-C"};

// Keeps a list index inside a list of `entries` items, so 150 with 101 entries becomes 100;
// `entries` must be at least 1.
int clampIndex(int value, int entries) {
    return std::clamp(value, 0, entries - 1);
}

// Little-endian: bytes 0x34 then 0x12 give 0x1234. The caller keeps offset + 1 inside the area.
int word(const QByteArray& area, int offset) {
    return quint8(area.at(offset)) | (quint8(area.at(offset + 1)) << 8);
}

// Inverse of word(); only the low 16 bits of value are written.
void putWord(QByteArray& area, int offset, int value) {
    area[offset] = char(value & 0xFF);
    area[offset + 1] = char((value >> 8) & 0xFF);
}

// Both bounds are inclusive, so 300 and 3000 are accepted.
bool inRange(double hz) {
    return hz >= kMinHz && hz <= kMaxHz;
}

}  // namespace

// Exact, case-sensitive match with no trimming, so "a-b" or " A-B" gets 255.
int Pair_code(const QString& text) {
    for (int i = 0; i < kPairs; ++i)
        if (text == QLatin1String(kPairTexts[i])) return i;
    // Two_tone_decode reads 255, like any byte of 12 or more, as an empty pair.
    return 255;
}

QString Pair_text(int code) {
    return code >= 0 && code < kPairs ? QString::fromLatin1(kPairTexts[code]) : QString();
}

QStringList pairList() {
    QStringList l;
    for (const char* p : kPairTexts) l << QString::fromLatin1(p);
    return l;
}

QStringList durationList() {
    QStringList l;
    // Entry i shows 10 × i, so the default index 60 shows "600".
    for (int i = 0; i < kDurationEntries; ++i) l << QString::number(10 * i);
    return l;
}

QStringList resetList() {
    QStringList l;
    // Entry i shows 100 + 100 × i, so the default index 59 shows "6000".
    for (int i = 0; i < kResetEntries; ++i) l << QString::number(100 + 100 * i);
    return l;
}

QStringList alertList() {
    QStringList l;
    // List entry k stands for alert k + 1 in preselected and decodeCellLeft.
    for (int i = 1; i <= 16; ++i) l << QString::number(i);
    return l;
}

std::optional<double> hertzValue(const QString& text) {
    // Accepts "1981", "1981.", "1981.5" and ".5". It refuses a sign, an exponent, a comma, an
    // empty text, and more than nine digits before or after the point.
    static const QRegularExpression number(
        QStringLiteral("^(\\d{1,9}(\\.\\d{0,9})?|\\.\\d{1,9})$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch()) return std::nullopt;
    return trimmed.toDouble();
}

int frequencyWord(double hz) {
    // Halves go up: 1981.5 gives 1982, and 1981.49 gives 1981.
    return int(std::floor(hz + 0.5));
}

int periodWord(double hz) {
    // A zero or negative frequency gives 0 instead of dividing by zero.
    if (hz <= 0) return 0;
    return int(std::floor(1000.0 / (hz * Tone2_factor) + 0.5));
}

QString hertzText(int hz) {
    // Only whole hertz are shown, so the text always ends in ".0".
    return QString::number(hz) + QStringLiteral(".0");
}

DecodeColumn decodeColumn(int column) {
    // Columns 1, 4, 7 and 10 are pairs, 2, 5, 8 and 11 are responses, and 3, 6, 9 and 12 are
    // alerts. Column 0 gives −1 % 3 = −1 and lands in the default case, so callers keep the
    // row-number column out.
    switch ((column - 1) % 3) {
        case 0:
            return DecodeColumn::Pair;
        case 1:
            return DecodeColumn::Response;
        default:
            return DecodeColumn::Alert;
    }
}

void TwoToneModel::Two_tone_default() {
    // Every tone-set record is zeroed here. Encode and decode rows are only overwritten where they
    // are listed below.
    for (auto& row : Tone_sets) row.fill(0);
    firstDuration = 60;
    secondDuration = 60;
    gap = 30;
    // These are list indexes: 60 and 30 show "600" and "300", and 59 shows "6000".
    resetTime = 59;

    // Codes and rows not named here keep what they hold.
    const struct {
        int row, first, second;
    } codes[] = {{0, 1981, 1124},  {1, 1358, 1446},  {2, 1540, 1640}, {11, 2200, 970},
                 {12, 1060, 1160}, {13, 1400, 1530}, {14, 1670, 1830}};
    // Encode row n is code n + 1.
    for (const auto& c : codes) encode[c.row] = {c.first, c.second};

    // Each group lists its pair, response and alert in that order, so {0, 1, 1} is pair "A-B",
    // response entry 1 and alert 1.
    const std::array<DecodeGroup, kGroups> forward{DecodeGroup{0, 1, 1}, DecodeGroup{4, 2, 2},
                                                   DecodeGroup{8, 3, 3}, DecodeGroup{9, 0, 4}};
    // The same four groups in reverse order.
    const std::array<DecodeGroup, kGroups> backward{forward[3], forward[2], forward[1], forward[0]};
    // Only rows 0, 1 and 13 get the forward groups, and only row 14 gets the reversed ones.
    decode[0] = decode[1] = decode[13] = forward;
    decode[14] = backward;

    const struct {
        int row;
        int tones[kTones];
    } sets[] = {{0, {1981, 1124, 1197, 1275}},
                {1, {1358, 1446, 1540, 1640}},
                {13, {2200, 970, 1060, 1160}},
                {14, {1400, 1530, 1670, 1830}}};
    // Each text goes through Tone_set_store, which stores both the frequency word and the period
    // word. Records 2 to 12 and record 15 stay zero from the fill above.
    for (const auto& s : sets) {
        ToneBoxes boxes;
        // Every default tone lies in 300..3000, so each one passes the range check in
        // Tone_set_store.
        for (int i = 0; i < kTones; ++i) boxes[i] = hertzText(s.tones[i]);
        Tone_set_store(s.row, boxes);
    }
}

void TwoToneModel::Two_tone_decode(const QByteArray& source) {
    // A shorter source is padded with zeros so that every offset read below is in bounds. Bytes
    // past kAreaBytes are ignored.
    QByteArray area = source.left(kAreaBytes);
    if (area.size() < kAreaBytes) area.append(QByteArray(kAreaBytes - area.size(), char(0)));
    const auto byte = [&](int offset) { return quint8(area.at(offset)); };

    for (int n = 0; n < kRows; ++n) {
        for (int c = 0; c < 2; ++c) {
            // Code n starts at 16 × n, with its first word at byte 0 and its second word at byte
            // 8.
            const int w = word(area, at::kEncode + 16 * n + 8 * c);
            // A word outside 300..3000, including 0, is read as an empty cell.
            encode[n][c] = inRange(w) ? w : 0;
        }
        for (int g = 0; g < kGroups; ++g) {
            // Each group takes 3 bytes, so the four groups use 12 of the row's 16 bytes.
            const int base = at::kDecode + 16 * n + 3 * g;
            const int pair = byte(base), response = byte(base + 1), alert = byte(base + 2);
            DecodeGroup& group = decode[n][g];
            group.pair = pair < kPairs ? pair : kNone;
            // 255 is empty, 0..3 are kept, and any other byte becomes response 0 rather than
            // empty.
            group.response = response == 255 ? kNone : (response <= 3 ? response : 0);
            // An alert of 0 is kept as 0, which alertList cannot show; anything above 16 is empty.
            group.alert = alert <= 16 ? alert : kNone;
        }
    }
    // All 16 records are copied raw with no range check, so a stored word outside the range can
    // reach Tone_set_show. Record 15 starts at kResetTime, so its first byte is the reset-time
    // byte.
    for (int r = 0; r < 16; ++r)
        for (int i = 0; i < 16; ++i) Tone_sets[r][i] = byte(at::kToneSets + 16 * r + i);

    // The stored durations are selected too, so that a read and a write keep them.
    firstDuration = clampIndex(byte(at::kFirstDuration), kDurationEntries);
    secondDuration = clampIndex(byte(at::kSecondDuration), kDurationEntries);
    gap = clampIndex(byte(at::kGap), kDurationEntries);
    resetTime = clampIndex(byte(at::kResetTime), kResetEntries);
    // A decode always selects row 0 again.
    selectedRow = 0;
}

QByteArray TwoToneModel::Two_tone_encode() const {
    // Bytes that no field covers go out as zero.
    QByteArray area(kAreaBytes, char(0));
    for (int n = 0; n < kRows; ++n) {
        for (int c = 0; c < 2; ++c) putWord(area, at::kEncode + 16 * n + 8 * c, encode[n][c]);
        for (int g = 0; g < kGroups; ++g) {
            const int base = at::kDecode + 16 * n + 3 * g;
            const DecodeGroup& group = decode[n][g];
            // kNone goes out as 255, which Two_tone_decode reads back as kNone.
            area[base] = char(group.pair == kNone ? 255 : group.pair);
            area[base + 1] = char(group.response == kNone ? 255 : group.response);
            area[base + 2] = char(group.alert == kNone ? 255 : group.alert);
        }
    }
    // Indexes set from outside are clamped so that each timing byte is a valid list index.
    area[at::kFirstDuration] = char(clampIndex(firstDuration, kDurationEntries));
    area[at::kSecondDuration] = char(clampIndex(secondDuration, kDurationEntries));
    area[at::kGap] = char(clampIndex(gap, kDurationEntries));
    // Only kRows records are written. Record 15 would start at kResetTime, so the rest of its
    // bytes stay zero and the reset byte is written afterwards.
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < 16; ++i) area[at::kToneSets + 16 * r + i] = char(Tone_sets[r][i]);
    area[at::kResetTime] = char(clampIndex(resetTime, kResetEntries));
    return area;
}

// The frequency word of tone t is in bytes 2t and 2t + 1. Nothing is bounds-checked here, so
// callers pass a row from 0 to 15 and a tone from 0 to 3.
int TwoToneModel::toneWord(int row, int tone) const {
    const auto& r = Tone_sets[size_t(row)];
    return r[2 * tone] | (r[2 * tone + 1] << 8);
}

// The period word of tone t is in bytes 8 + 2t and 9 + 2t.
int TwoToneModel::periodOf(int row, int tone) const {
    const auto& r = Tone_sets[size_t(row)];
    return r[8 + 2 * tone] | (r[8 + 2 * tone + 1] << 8);
}

TwoToneModel::ToneBoxes TwoToneModel::Tone_set_show(int row) const {
    ToneBoxes boxes;
    // A row outside 0..14 gives four empty texts.
    if (row < 0 || row >= kRows) return boxes;
    for (int i = 0; i < kTones; ++i) {
        const int w = toneWord(row, i);
        // A zero word shows as an empty box. Any other word is shown, even one outside the range.
        if (w != 0) boxes[i] = hertzText(w);
    }
    return boxes;
}

void TwoToneModel::Tone_set_store(int row, const ToneBoxes& boxes) {
    if (row < 0 || row >= kRows) return;
    auto& r = Tone_sets[size_t(row)];
    for (int i = 0; i < kTones; ++i) {
        // A box that holds no frequency of the range leaves the stored tone as it is (the
        // boxes only show a stored word outside the range, they never make one).
        const auto hz = hertzValue(boxes[i]);
        // An empty, malformed or out-of-range box leaves both words of that tone as they are.
        if (!hz || !inRange(*hz)) continue;
        // For example, "1400.6" gives f = 1401. The period is computed from the unrounded
        // frequency.
        const int f = frequencyWord(*hz), p = periodWord(*hz);
        // f is at most 3000, so it fits in the two bytes.
        r[2 * i] = quint8(f & 0xFF);
        r[2 * i + 1] = quint8(f >> 8);
        r[8 + 2 * i] = quint8(p & 0xFF);
        r[8 + 2 * i + 1] = quint8(p >> 8);
    }
}

QString TwoToneModel::encodeCellText(int row, int column) const {
    // Column 0 holds the row number, column 1 the first frequency and column 2 the second.
    if (row < 0 || row >= kRows || column < 1 || column > 2) return {};
    const int hz = encode[row][column - 1];
    return hz == 0 ? QString() : hertzText(hz);
}

QString TwoToneModel::decodeCellText(int row, int column, bool langChn) const {
    // The group is (column − 1) / 3, so column 5 is the response of group 1.
    if (row < 0 || row >= kRows || column < 1 || column > 3 * kGroups) return {};
    const DecodeGroup& g = decode[row][decodeGroup(column)];
    switch (decodeColumn(column)) {
        case DecodeColumn::Pair:
            return Pair_text(g.pair);
        case DecodeColumn::Response:
            // QStringList::value gives an empty string for an index the list lacks.
            return g.response == kNone ? QString() : Resp_list(langChn).value(g.response);
        case DecodeColumn::Alert:
            return g.alert == kNone ? QString() : QString::number(g.alert);
    }
    return {};
}

// The choices depend only on the column's kind, so no row or model state is needed.
QStringList TwoToneModel::decodeChoices(int column, bool langChn) {
    switch (decodeColumn(column)) {
        case DecodeColumn::Pair:
            return pairList();
        case DecodeColumn::Response:
            return Resp_list(langChn);
        case DecodeColumn::Alert:
            return alertList();
    }
    return {};
}

int TwoToneModel::preselected(int row, int column) const {
    if (row >= 0 && row < kRows && column >= 1 && column <= 3 * kGroups) {
        const DecodeGroup& g = decode[row][decodeGroup(column)];
        switch (decodeColumn(column)) {
            case DecodeColumn::Pair:
                if (g.pair >= 0 && g.pair < kPairs) return g.pair;
                break;
            case DecodeColumn::Response:
                if (g.response >= 0 && g.response <= 3) return g.response;
                break;
            case DecodeColumn::Alert:
                // Alert k is list entry k − 1. Alert 0 is not in the list, so it falls to the
                // default below.
                if (g.alert >= 1 && g.alert <= 16) return g.alert - 1;
                break;
        }
    }
    // Used for an empty or out-of-list cell and for a row or column out of range: response columns
    // get entry 2, and the other columns get entry 0.
    return decodeColumn(column) == DecodeColumn::Response ? 2 : 0;
}

EntryOutcome TwoToneModel::encodeCellLeft(int row, int column, const QString& editor) {
    // The old text is taken before any change so that a refused entry can restore it.
    const QString old = encodeCellText(row, column);
    if (row < 0 || row >= kRows || column < 1 || column > 2) return {old, std::nullopt, false};
    const auto hz = hertzValue(editor);
    if (hz && inRange(*hz)) {
        // For example, " 1124.5 " is stored as 1125.
        encode[row][column - 1] = frequencyWord(*hz);
        return {encodeCellText(row, column), std::nullopt, false};
    }
    // An empty editor leaves the cell as it was, so only clearEncodeRow empties an encode cell.
    if (editor.trimmed().isEmpty()) return {old, std::nullopt, false};
    // A refused text keeps the old value and brings a message. Focus is not kept, unlike in
    // toneBoxLeft.
    return {old, RuleMessage{t::kCheckTitle, t::kFrequencyRange}, false};
}

void TwoToneModel::decodeCellLeft(int row, int column, int choice) {
    if (row < 0 || row >= kRows || column < 1 || column > 3 * kGroups) return;
    DecodeGroup& g = decode[row][decodeGroup(column)];
    switch (decodeColumn(column)) {
        case DecodeColumn::Pair:
            // A choice outside the list, such as −1 for no current entry, changes nothing.
            if (choice >= 0 && choice < kPairs) g.pair = choice;
            break;
        case DecodeColumn::Response:
            if (choice >= 0 && choice <= 3) g.response = choice;
            // This check runs after the assignment, so a group without a pair never keeps a
            // response. The same order holds for the alert below.
            if (g.pair == kNone) g.response = kNone;
            break;
        case DecodeColumn::Alert:
            // Choices 0..15 become alerts 1..16.
            if (choice >= 0 && choice < 16) g.alert = choice + 1;
            if (g.pair == kNone) g.alert = kNone;
            break;
    }
}

EntryOutcome TwoToneModel::toneBoxLeft(const QString& text) {
    const auto hz = hertzValue(text);
    // std::nearbyint in the default rounding mode takes halves to the even neighbour, so "1400.5"
    // becomes "1400.0". The window puts this text back into the box before Tone_set_store runs, so
    // this is the value that gets stored.
    if (hz && inRange(*hz)) return {hertzText(int(std::nearbyint(*hz))), std::nullopt, false};
    // An empty box stays empty, and Tone_set_store then keeps the stored tone.
    if (text.trimmed().isEmpty()) return {QString(), std::nullopt, false};
    // A refused text empties the box, brings a message and keeps focus in the box.
    return {QString(), RuleMessage{t::kCheckTitle, t::kFrequencyRange}, true};
}

void TwoToneModel::clearEncodeRow(int row) {
    // Both frequencies become 0, which the grid shows as empty cells.
    if (row >= 0 && row < kRows) encode[row] = {0, 0};
}

void TwoToneModel::clearDecodeRow(int row) {
    if (row < 0 || row >= kRows) return;
    decode[row].fill(DecodeGroup{});
    // The row's tone-set record is zeroed as well, so Tone_set_show then gives four empty boxes.
    Tone_sets[size_t(row)].fill(0);
}

}  // namespace corvane::two_tone
