/*
 * Holds the 5-tone settings: the standard tab, the encode and decode tables with their frame
 * actions, the delays and the reply timings. Cell calls take 1-based rows. The edit calls apply
 * the tables' rules and return messages or an EditOutcome, which can refuse an edit and keep the
 * editor open. Five_tone_encode packs everything into a MemoryImage on top of the carried bytes.
 * Five_tone_decode unpacks an image, and takeRead and takeFile decide which bytes become carried.
 * Five_tone_default or one of the take calls fills the model before it is encoded.
 */
#include "signalling/five_tone_model.h"

#include "core/code_tables.h"
#include "signalling/five_tone_texts.h"

namespace corvane::five_tone {

namespace {

constexpr int kDelayEntries = 101;    // 0..1000 ms
constexpr int kResetEntries = 80;     // 100..8000 ms
constexpr int kBackTimeEntries = 21;  // 500..2500 ms
// Count of function list entries. A decoded function code at or above it is shown as an empty
// cell.
constexpr int kFunctions = 9;

// Areas of the layout, as rows of the area image.
const int kStdRow = areaRow(0x2400);
const int kEncodeRow = areaRow(0x2500);
const int kTranspondRow = areaRow(0x2600);
const int kDelayRow = areaRow(0x26F0);
const int kDecodeRow = areaRow(0x2700);
const int kReplyRow = areaRow(0x2800);
const int kReplySettingsRow = areaRow(0x28F0);

bool validRow(int row) {
    // Public cell calls number table rows 1..kRows.
    return row >= 1 && row <= kRows;
}
bool isCodeChar(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}
// The decode table's function columns, each right of the frame code it belongs to.
bool isFunctionCol(int col) {
    return col == 3 || col == 5 || col == 7;
}
bool isDecodeCodeCol(int col) {
    return col == 2 || col == 4 || col == 6 || col == 8;
}

int clampIndex(int value, int entries) {
    // Keeps list indices in range: a negative value becomes 0 and a value past the end becomes the
    // last entry, so 120 with 101 entries becomes 100.
    return qBound(0, value, entries - 1);
}

// Stored function code of a function cell: the digit it begins with, 255 for an empty cell.
quint8 functionCode(const QString& cell) {
    const QString t = cell.trimmed();
    // "4.Inspection " stores 4. Text that does not begin with a digit stores kNone, as an empty
    // cell does.
    if (t.isEmpty() || !t.at(0).isDigit()) return kNone;
    return quint8(t.at(0).digitValue());
}

// The five-character rule of the code cells, shared by both tables.
std::optional<EditOutcome> checkCodeLength(const QString& editorText) {
    // A trimmed length of 0 (clearing) or exactly 5 passes with no outcome. Any other length, such
    // as "1234", refuses the edit and keeps the editor open.
    const int n = int(editorText.trimmed().size());
    if (n == 0 || n == 5) return std::nullopt;
    EditOutcome refused;
    refused.messages.push_back(texts::kEncodeLength);
    refused.keepEditing = true;
    return refused;
}

QStringList numberList(int from, int to, int step) {
    QStringList l;
    // Both ends are included, so numberList(500, 2500, 100) gives 21 entries, matching
    // kBackTimeEntries.
    for (int v = from; v <= to; v += step) l << QString::number(v);
    return l;
}

}  // namespace

FiveToneModel::FiveToneModel(bool langChn) : chn_(langChn) {}

QStringList FiveToneModel::delayList() {
    return numberList(0, 1000, 10);
}
QStringList FiveToneModel::resetTimeList() {
    return numberList(100, 8000, 100);
}
QStringList FiveToneModel::backTimeList() {
    return numberList(500, 2500, 100);
}
QStringList FiveToneModel::functionTexts() const {
    return Func_list(chn_);
}

int FiveToneModel::listChoiceFor(const QStringList& entries, const QString& cell) {
    // Entries may end in a space ("4.Inspection "): compare without it on both sides.
    const QString wanted = cell.trimmed();
    // Returns the index of the first match, or 0 when nothing matches, so unknown text selects the
    // first entry.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).trimmed() == wanted) return int(i);
    return 0;
}

// ---- Standard tab ----

QString FiveToneModel::stdCell(int row, int col) const {
    if (!validRow(row)) return {};
    // Column 0 is the standard's fixed name and is not stored in std_.
    if (col == 0) return Std_name(row - 1);
    if (col < 1 || col > 3) return {};
    return std_.cells[row - 1][col - 1];
}

void FiveToneModel::setStdCell(int row, int col, const QString& text) {
    if (validRow(row) && col >= 1 && col <= 3) std_.cells[row - 1][col - 1] = text;
}

void FiveToneModel::selectStandard(int index) {
    // Clamped to the kStandards entries.
    stdSelected_ = clampIndex(index, kStandards);
}

// ---- Encode table ----

QString FiveToneModel::encodeCell(int row, int col) const {
    if (!validRow(row) || col < 0 || col >= kEncodeCols) return {};
    // Column 0 holds the row number set by Five_tone_default.
    return enc_[row - 1][col];
}

void FiveToneModel::setEncodeCell(int row, int col, const QString& text) {
    if (validRow(row) && col >= 0 && col < kEncodeCols) enc_[row - 1][col] = text;
}

CellEditor FiveToneModel::encodeEditorFor(int row, int col) const {
    // Column 0, the row number, never gets an editor.
    if (!validRow(row) || col < 1 || col >= kEncodeCols) return CellEditor::None;
    // The other parts of a message code only exist once its frame 1 code does.
    if (col > 1 && enc_[row - 1][1].trimmed().isEmpty()) return CellEditor::None;
    // Column 5, the standard, is picked from a list. The code columns 1..4 are typed.
    return col == 5 ? CellEditor::List : CellEditor::Text;
}

std::vector<Tr> FiveToneModel::encodeTextChanged(const QString& text) {
    std::vector<Tr> messages;
    // Runs on each text change. Six or more characters give a length message. Exactly five give
    // one character message per character outside 0-9 and A-F, so "12G4H" gives two. Shorter text
    // passes.
    if (text.size() >= 6) {
        messages.push_back(texts::kEncodeLength);
    } else if (text.size() == 5) {
        for (QChar c : text.trimmed())
            if (!isCodeChar(c)) messages.push_back(texts::kCodeChars);
    }
    return messages;
}

EditOutcome FiveToneModel::leaveEncodeCell(int row, int col,
                                           const std::optional<QString>& editorText) {
    EditOutcome out;
    if (!validRow(row)) return out;
    auto& r = enc_[row - 1];
    // The standard's list cell takes whatever was chosen, without the length rule.
    if (col == 5) {
        if (editorText) r[5] = *editorText;
    } else if (col >= 1 && col <= 4 && editorText) {
        if (auto refused = checkCodeLength(*editorText)) return *refused;
        // An empty editor leaves the cell's earlier code in place rather than clearing it.
        if (!editorText->trimmed().isEmpty()) r[col] = *editorText;
    }
    // With no frame 1 code, the rest of the row is wiped and only column 0 is kept. This also runs
    // when no editor text is given.
    if (r[1].trimmed().isEmpty())
        for (int c = 1; c < kEncodeCols; ++c) r[c].clear();
    return out;
}

void FiveToneModel::clearEncodeRow(int row) {
    if (!validRow(row)) return;
    // Column 0 keeps the row number.
    for (int c = 1; c < kEncodeCols; ++c) enc_[row - 1][c].clear();
}

int FiveToneModel::delay(int i) const {
    // Indices outside 0..3 read as 0, and setDelay ignores them.
    return i >= 0 && i < 4 ? delays_[i] : 0;
}

void FiveToneModel::setDelay(int i, int index) {
    if (i >= 0 && i < 4) delays_[i] = clampIndex(index, kDelayEntries);
}

// ---- Decode table ----

QString FiveToneModel::decodeCell(int row, int col) const {
    if (!validRow(row) || col < 0 || col >= kDecodeCols) return {};
    return dec_[row - 1][col];
}

void FiveToneModel::setDecodeCell(int row, int col, const QString& text) {
    if (validRow(row) && col >= 0 && col < kDecodeCols) dec_[row - 1][col] = text;
}

CellEditor FiveToneModel::clickDecodeCell(int row, int col) {
    if (!validRow(row)) return CellEditor::None;
    // The clicked row becomes the selected decode row, even when its column gets no editor.
    selDecRow_ = row - 1;
    if (col < 1 || col >= kDecodeCols) return CellEditor::None;
    // A decode row only takes frames and functions once it has a standard.
    if (col > 1 && dec_[row - 1][1].trimmed().isEmpty()) return CellEditor::None;
    // The frame code columns 2, 4, 6 and 8 are typed. The standard in column 1 and the functions
    // in columns 3, 5 and 7 are lists.
    return isDecodeCodeCol(col) ? CellEditor::Text : CellEditor::List;
}

std::vector<Tr> FiveToneModel::decodeTextChanged(const QString& text) {
    std::vector<Tr> messages;
    // Unlike the encode check, every length under six is checked, so partial text such as "12A "
    // already gives one message for its trailing space.
    if (text.size() >= 6) {
        messages.push_back(texts::kDecodeLength);
        return messages;
    }
    // Positions past the trimmed text count as wrong characters: a code holds no spaces.
    const QString trimmed = text.trimmed();
    for (int i = 0; i < text.size(); ++i)
        if (i >= trimmed.size() || !isCodeChar(trimmed.at(i)))
            messages.push_back(texts::kCodeChars);
    return messages;
}

EditOutcome FiveToneModel::leaveDecodeCell(int row, int col,
                                           const std::optional<QString>& editorText) {
    EditOutcome out;
    if (!validRow(row)) return out;
    auto& r = dec_[row - 1];
    if (col == 1 || isFunctionCol(col)) {
        // The standard and function cells come from lists and take the chosen text as it is.
        if (editorText) r[col] = *editorText;
        // A function belongs to its frame: without the frame code there is nothing to do.
        if (isFunctionCol(col) && r[col - 1].trimmed().isEmpty()) r[col].clear();
    } else if (isDecodeCodeCol(col) && editorText) {
        if (auto refused = checkCodeLength(*editorText)) return *refused;
        // As in the encode table, an empty editor keeps the old code.
        if (!editorText->trimmed().isEmpty()) r[col] = *editorText;
    }
    // Clearing the standard clears the whole row apart from its number.
    if (r[1].trimmed().isEmpty())
        for (int c = 1; c < kDecodeCols; ++c) r[c].clear();
    return out;
}

void FiveToneModel::clearDecodeRow(int row) {
    if (!validRow(row)) return;
    for (int c = 1; c < kDecodeCols; ++c) dec_[row - 1][c].clear();
    // Clearing a decode row also drops its frame actions and makes it the selected row.
    decOptions_[row - 1].fill(0);
    selDecRow_ = row - 1;
}

void FiveToneModel::setSelectedDecodeRow(int index) {
    selDecRow_ = clampIndex(index, kRows);
}

OptionBoxes FiveToneModel::Options_show(int row) const {
    OptionBoxes boxes{};
    if (row < 0 || row >= kRows) return boxes;
    for (int f = 0; f < 3; ++f) {
        // Each frame owns two option bytes. Byte 2f holds four flag bits starting at Disp, and
        // byte 2f+1 holds five group bits starting at Zh0. Flags of 3 for frame 1 set its first
        // two flag boxes.
        const quint8 flags = decOptions_[row][2 * f];
        const quint8 group = decOptions_[row][2 * f + 1];
        for (int b = 0; b < 4; ++b) boxes[f][Disp + b] = flags & (1 << b);
        for (int b = 0; b < 5; ++b) boxes[f][Zh0 + b] = group & (1 << b);
    }
    return boxes;
}

void FiveToneModel::Options_store(int row, const OptionBoxes& boxes) {
    if (row < 0 || row >= kRows) return;
    for (int f = 0; f < 3; ++f) {
        // Reverse of Options_show: only the four flag boxes and five group boxes of each frame are
        // stored.
        quint8 flags = 0, group = 0;
        for (int b = 0; b < 4; ++b)
            if (boxes[f][Disp + b]) flags |= quint8(1 << b);
        for (int b = 0; b < 5; ++b)
            if (boxes[f][Zh0 + b]) group |= quint8(1 << b);
        decOptions_[row][2 * f] = flags;
        decOptions_[row][2 * f + 1] = group;
    }
}

quint8 FiveToneModel::decOption(int row, int byte) const {
    // Each row has 8 option bytes. Out-of-range requests read as 0.
    if (row < 0 || row >= kRows || byte < 0 || byte >= 8) return 0;
    return decOptions_[row][byte];
}

void FiveToneModel::setResetTime(int index) {
    resetTime_ = clampIndex(index, kResetEntries);
}
void FiveToneModel::setBackTime(int index) {
    backTime_ = clampIndex(index, kBackTimeEntries);
}

// ---- Defaults and codec ----

void FiveToneModel::Five_tone_default() {
    stdSelected_ = 0;
    std_.setDefaults();
    // These delay indices mean 400, 200, 200 and 0 ms.
    delays_ = {40, 20, 20, 0};

    // Column 0 of both tables is the row number, 1..kRows.
    for (int n = 1; n <= kRows; ++n) enc_[n - 1][0] = dec_[n - 1][0] = QString::number(n);
    // Rows 1 and 15 get sample message codes. Each row starts from its own column 0 so that it
    // keeps its number.
    enc_[0] = {enc_[0][0], "95162", "34567", "56789", "01234", "CCIR1"};
    enc_[14] = {enc_[14][0], "23456", "45678", "67890", "95162", "MODAT"};

    // Index 59 is a 6000 ms reset time, and index 5 is a 1000 ms reply time.
    resetTime_ = 59;
    backTime_ = 5;

    const QStringList f = functionTexts();
    // Decode rows 1 and 15 mirror encode rows 1 and 15, with function texts beside their frames.
    dec_[0] = {dec_[0][0], "CCIR1", "95162", f[1], "34567", f[2], "56789", f[0], "01234"};
    dec_[14] = {dec_[14][0], "MODAT", "23456", f[1], "45678", f[2], "67890", f[0], "95162"};

    decOptions_[0][0] = 3;    // frame 1 of decode row 1: display and LED
    decOptions_[14][0] = 12;  // frame 1 of decode row 15: control output and alert tone
    selDecRow_ = 0;
}

MemoryImage FiveToneModel::Five_tone_encode() const {
    // Starts from the carried bytes, so every byte the model does not set keeps what the last read
    // or file held.
    MemoryImage area = carried_;
    std_.encode(area);
    for (int i = 0; i < kRows; ++i) {
        const auto& e = enc_[i];
        // Each encode row packs three five-character frames at bytes 0, 5 and 10 and the standard
        // index at byte 15. The fourth code goes to the same row of the transpond area.
        Code_store(e[1], area, kEncodeRow + i, 0);
        Code_store(e[2], area, kEncodeRow + i, 5);
        Code_store(e[3], area, kEncodeRow + i, 10);
        area.set(kEncodeRow + i, 15, Std_index(e[5]));
        Code_store(e[4], area, kTranspondRow + i, 0);
    }
    // The four delay indices share one row.
    for (int k = 0; k < 4; ++k) area.set(kDelayRow, k, delays_[k]);
    for (int i = 0; i < kRows; ++i) {
        const auto& d = dec_[i];
        Code_store(d[2], area, kDecodeRow + i, 0);
        Code_store(d[4], area, kDecodeRow + i, 5);
        Code_store(d[6], area, kDecodeRow + i, 10);
        area.set(kDecodeRow + i, 15, Std_index(d[1]));
        // The reply row holds the reply code at byte 0, the three function digits at bytes 5..7
        // and the option bytes from byte 8.
        Code_store(d[8], area, kReplyRow + i, 0);
        area.set(kReplyRow + i, 5, functionCode(d[3]));
        area.set(kReplyRow + i, 6, functionCode(d[5]));
        area.set(kReplyRow + i, 7, functionCode(d[7]));
        for (int b = 0; b < 6; ++b) area.set(kReplyRow + i, 8 + b, decOptions_[i][b]);
    }
    area.set(kReplySettingsRow, 0, resetTime_);
    area.set(kReplySettingsRow, 1, decBack_ ? 1 : 0);
    area.set(kReplySettingsRow, 2, decBcl_ ? 2 : 0);
    area.set(kReplySettingsRow, 3, backTime_);
    return area;
}

void FiveToneModel::Five_tone_decode(const MemoryImage& area) {
    // Reads back the same byte positions that Five_tone_encode writes.
    std_.decode(area);
    for (int i = 0; i < kRows; ++i) {
        auto& e = enc_[i];
        e[1] = Code_text(area, kEncodeRow + i, 0);
        e[2] = Code_text(area, kEncodeRow + i, 5);
        e[3] = Code_text(area, kEncodeRow + i, 10);
        e[5] = Std_name(area.at(kEncodeRow + i, 15));
        e[4] = Code_text(area, kTranspondRow + i, 0);
    }
    // Stored indices are clamped, so an out-of-range byte is shown as the last list entry.
    for (int k = 0; k < 4; ++k) delays_[k] = clampIndex(area.at(kDelayRow, k), kDelayEntries);

    const QStringList f = functionTexts();
    // Function codes of kFunctions or above, kNone included, are shown as empty cells.
    const auto functionText = [&f](quint8 code) { return code < kFunctions ? f[code] : QString(); };
    for (int i = 0; i < kRows; ++i) {
        auto& d = dec_[i];
        d[2] = Code_text(area, kDecodeRow + i, 0);
        d[4] = Code_text(area, kDecodeRow + i, 5);
        d[6] = Code_text(area, kDecodeRow + i, 10);
        d[1] = Std_name(area.at(kDecodeRow + i, 15));
        d[8] = Code_text(area, kReplyRow + i, 0);
        d[3] = functionText(area.at(kReplyRow + i, 5));
        d[5] = functionText(area.at(kReplyRow + i, 6));
        d[7] = functionText(area.at(kReplyRow + i, 7));
        for (int b = 0; b < 8; ++b) decOptions_[i][b] = area.at(kReplyRow + i, 8 + b);
    }
    // Decoding resets the selected decode row to the first row.
    selDecRow_ = 0;

    resetTime_ = clampIndex(area.at(kReplySettingsRow, 0), kResetEntries);
    // Any nonzero byte turns these switches on.
    decBack_ = area.at(kReplySettingsRow, 1) != 0;
    decBcl_ = area.at(kReplySettingsRow, 2) != 0;
    backTime_ = clampIndex(area.at(kReplySettingsRow, 3), kBackTimeEntries);
}

void FiveToneModel::takeRead(const MemoryImage& area) {
    // Only 0x2400 onwards is read; the built-in table is never taken from the radio.
    for (int row = kStdRow; row < kAreaRows; ++row)
        for (int b = 0; b < kRowBytes; ++b) carried_.set(row, b, area.at(row, b));
    Five_tone_decode(area);
}

void FiveToneModel::takeFile(const MemoryImage& area) {
    // A file replaces every carried byte, including the rows before kStdRow.
    carried_ = area;
    Five_tone_decode(area);
}

}  // namespace corvane::five_tone
