/*
 * Holds the alignment editor's data and converts it to and from the radio's records and the .adj
 * file. Two tables describe the 22 items and the seven lists, and alignmentPoints derives each
 * column's frequency from a band. A read (applyRead) or a file load (loadBytes) calls setPoints
 * first and then fills the cell texts, records 23..32 and the list indices. encode turns these
 * back into a 33-row image and refuses until records 23..32 are known. saveBytes formats that
 * image, and changesSinceRead compares it with the image taken right after the last read.
 */
#include "alignment/alignment_model.h"

#include <algorithm>

#include "alignment/alignment_texts.h"
#include "link/frames.h"
#include "core/app_state.h"

namespace corvane::alignment {

namespace {

// Rows in grid order: name, highest value, default. Names are trimmed wherever they are shown, so
// stray spaces do not matter.
constexpr std::array<ItemInfo, kItems> kItemTable{{
    {"发射功率 01 ", 255, 100}, {"发射功率 02 ", 255, 110}, {"发射功率 03 ", 255, 120},
    {"发射功率 04 ", 255, 130}, {"发射功率 05 ", 255, 140}, {"发射功率 06 ", 255, 150},
    {"发射功率 07 ", 255, 160}, {"发射功率 08 ", 255, 170}, {"发射功率 09 ", 255, 180},
    {"发射功率 10 ", 255, 190}, {"宽带调制输出", 7, 6},     {"宽带调制微调", 255, 128},
    {" 窄带调制输出", 7, 3},    {"窄带调制微调", 255, 128}, {"模拟哑音幅度", 255, 100},
    {"数字哑音幅度", 255, 100}, {"宽带信令调制", 7, 6},     {"宽带信令微调", 255, 80},
    {"窄带信令调制", 7, 3},     {"窄带信令微调", 255, 80},  {"宽带接收电调", 255, 255},
    {"窄带接收电调", 255, 128},
}};

// Rows in the order of settings bytes 9..15: object name, caption, highest index, default index.
constexpr std::array<ListInfo, kLists> kListTable{{
    {"Combo_A_tg", "话筒发送增益", 7, 5},
    {"Combo_w_rg", "宽带接收增益粗调", 7, 6},
    {"Combo_w_rf", "宽带接收增益微调", 255, 128},
    {"Combo_n_rg", "窄带接收增益粗调", 7, 3},
    {"Combo_n_rf", "窄带接收增益细调", 255, 80},
    {"Combo_A_mod2", "哑音调制输出", 7, 6},
    {"Combo_A_tone", "2音5音信令幅度", 255, 255},
}};

/// First byte of the seven list values in the settings record.
constexpr int kFirstListByte = 9;

/// A value as the window itself puts it into a cell: one leading space.
QString shown(int value) {
    // For example, shown(100) gives " 100". pickValue stores "100", and valueOf trims, so both
    // forms read as the same value.
    return QStringLiteral(" ") + QString::number(value);
}

/// The value of a cell text, or -1 when it holds none.
int valueOf(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Text that is not a number or lies outside 0..255 gives -1, for example "" or " 300".
    return ok && v >= 0 && v <= 255 ? v : -1;
}

number_file::Error errorOf(const Tr& t) {
    return {QString::fromUtf8(t.chn), QString::fromUtf8(t.eng)};
}

}  // namespace

const ItemInfo& itemInfo(int k) {
    // k is clamped to 1..22, so item 0 gives item 1 and item 30 gives item 22.
    return kItemTable.at(size_t(qBound(1, k, kItems) - 1));
}

const std::array<ListInfo, kLists>& listInfos() {
    return kListTable;
}

std::vector<int> alignmentPoints(int low, int top) {
    std::vector<int> points;
    if (low < 0 || top <= low) return points;
    // Int(d/16 + 0.9) in whole numbers; never exactly on an integer boundary for whole d.
    const int step = std::max(1, (10 * (top - low) + 144) / 160);
    // With step 5 this gives 400, 405, ..., 470. That is 15 points, because 475 passes top.
    for (int f = low; f <= top && int(points.size()) < kMaxPoints; f += step) points.push_back(f);
    return points;
}

std::vector<int> alignmentPoints(const AppState& state) {
    std::vector<int> points = alignmentPoints(state.BandA_low(), state.BandA_high());
    // The fallback range can also give no points; finish checks for an empty result before
    // applying a read.
    if (state.BandA_low() <= 0 || points.empty())
        points = alignmentPoints(state.Freq_low(), state.Freq_high());
    return points;
}

QString headerFormat(const std::vector<int>& points) {
    QString f = QStringLiteral("^") + QString::fromUtf8(texts::kHeaderTitle);
    // For example, points {400, 405} give "^" + title + "|^400MHZ|^405MHZ".
    for (int p : points) f += QStringLiteral("|^%1MHZ").arg(p);
    return f;
}

AlignmentModel::AlignmentModel() {
    // Cells start empty, there are no points, and records 23..32 are unknown, so writes and saves
    // are refused until a read or a load.
    for (int i = 0; i < kLists; ++i) lists_[i] = kListTable[i].defaultValue;
}

QString AlignmentModel::cell(int item, int column) const {
    // An index out of range reads as an empty cell, just as a blank cell does.
    if (item < 1 || item > kItems || column < 1 || column > kMaxPoints) return {};
    return cells_[item - 1][column - 1];
}

bool AlignmentModel::pickValue(int item, int column, const QString& text) {
    if (item < 1 || item > kItems || !editable(column)) return false;
    const QString t = text.trimmed();
    const int v = valueOf(t);
    // Only the exact decimal text is accepted: "07" or "+7" fail the comparison. Items whose max
    // is 7 reject 8 and above.
    if (v < 0 || v > itemInfo(item).max || t != QString::number(v)) return false;
    cells_[item - 1][column - 1] = t;
    return true;
}

int AlignmentModel::list(int i) const {
    return i >= 0 && i < kLists ? lists_[i] : 0;
}

void AlignmentModel::setList(int i, int index) {
    if (i < 0 || i >= kLists) return;
    // An index of 9 on a list whose max is 7 selects 7; -1 selects 0.
    lists_[i] = qBound(0, index, kListTable[i].max);
}

void AlignmentModel::setPoints(const std::vector<int>& points) {
    // Columns beyond 16 points are dropped. Columns inside the new count keep their text until the
    // caller overwrites it.
    points_.assign(points.begin(), points.begin() + std::min<size_t>(points.size(), kMaxPoints));
    // A column without a point holds nothing: the encoder then repeats the last point there.
    for (auto& row : cells_)
        for (int c = pointCount(); c < kMaxPoints; ++c) row[c].clear();
}

void AlignmentModel::setDefaults(const std::vector<int>& points) {
    setPoints(points);
    for (int k = 1; k <= kItems; ++k)
        for (int c = 1; c <= pointCount(); ++c)
            cells_[k - 1][c - 1] = shown(itemInfo(k).defaultValue);
    for (int i = 0; i < kLists; ++i) lists_[i] = kListTable[i].defaultValue;
}

void AlignmentModel::clear() {
    for (auto& row : cells_)
        for (QString& c : row) c.clear();
    // Points, records 23..32 and the last read stay. With item 1's first cell now empty, writes
    // are refused until it is edited.
    lists_.fill(0);
}

std::optional<number_file::Error> AlignmentModel::writeRefusal() const {
    // The checks run in order: records 23..32, then item 1 column 1, then the first of items 2..22
    // with an empty column 1.
    if (!hidden_) return errorOf(texts::kBlindWrite);
    if (cell(1, 1).trimmed().isEmpty()) return errorOf(texts::kEmptyFirstValue);
    for (int k = 2; k <= kItems; ++k) {
        if (!cell(k, 1).trimmed().isEmpty()) continue;
        const QString name = QString::fromUtf8(itemInfo(k).name).trimmed();
        return number_file::Error{QString::fromUtf8(texts::kEmptyColumnOne.chn).arg(k).arg(name),
                                  QString::fromUtf8(texts::kEmptyColumnOne.eng).arg(k).arg(name)};
    }
    return std::nullopt;
}

std::optional<number_file::Error> AlignmentModel::saveRefusal() const {
    // With records 23..32 unknown, a save reports the save message instead of the write message.
    if (!hidden_) return errorOf(texts::kBlindSave);
    auto why = writeRefusal();
    return why;
}

Record AlignmentModel::itemRecord(int k) const {
    Record r{};
    // Each byte takes the last valid value to its left. For example, cells " 100", "", " 120" with
    // three points give 100, 100, 120, and then 120 up to byte 15.
    int last = itemInfo(k).defaultValue;
    for (int c = 1; c <= kMaxPoints; ++c) {
        const int v = valueOf(cell(k, c));
        if (v >= 0) last = v;
        r[c - 1] = quint8(last);
    }
    return r;
}

Record AlignmentModel::settingsRecord() const {
    Record r{};
    // Bytes 0..8 stay zero because Record{} zero-initialises.
    for (int i = 0; i < kLists; ++i) r[kFirstListByte + i] = quint8(lists_[i]);
    return r;
}

std::optional<MemoryImage> AlignmentModel::encode() const {
    if (writeRefusal()) return std::nullopt;
    // Only columns 0..15 are set below, so columns 16..21 of every row keep 0xFF.
    MemoryImage image(kFileRows, kFileCols, 0xFF);
    auto put = [&](int row, const Record& r) {
        for (int b = 0; b < 16; ++b) image.set(row, b, r[b]);
    };
    for (int k = 1; k <= kItems; ++k) put(k - 1, itemRecord(k));
    for (int h = 0; h < kHiddenRecords; ++h) put(kItems + h, (*hidden_)[h]);
    put(kFileRows - 1, settingsRecord());
    return image;
}

std::optional<QByteArray> AlignmentModel::saveBytes(number_file::Error* error) const {
    if (auto why = saveRefusal()) {
        if (error) *error = *why;
        return std::nullopt;
    }
    // saveRefusal includes every writeRefusal check, so encode yields an image at this point.
    const MemoryImage image = *encode();
    std::vector<std::vector<int>> rows(kFileRows, std::vector<int>(kFileCols));
    for (int r = 0; r < kFileRows; ++r)
        for (int c = 0; c < kFileCols; ++c) rows[r][c] = image.at(r, c);
    return number_file::format(rows);
}

void AlignmentModel::showRecord(int item, const quint8* bytes) {
    // Only columns that have a point are filled; setPoints has already cleared the rest.
    for (int c = 1; c <= pointCount(); ++c) cells_[item - 1][c - 1] = shown(bytes[c - 1]);
}

void AlignmentModel::selectFromSettings(const quint8* settings) {
    // setList clamps each index. A read is not checked against the list limits beforehand, so
    // clamping is what bounds its values.
    for (int i = 0; i < kLists; ++i) setList(i, settings[kFirstListByte + i]);
}

bool AlignmentModel::loadBytes(const QByteArray& content, const std::vector<int>& points,
                               number_file::Error* error) {
    // The content must hold exactly 33 × 22 = 726 numbers.
    const auto numbers = number_file::parseExactly(content, kFileRows * kFileCols, error);
    if (!numbers) return false;
    const auto at = [&](int row, int col) { return (*numbers)[size_t(row * kFileCols + col)]; };
    // This program never saves a list value its list lacks: such a file is not one of ours.
    for (int i = 0; i < kLists; ++i) {
        const int v = at(kFileRows - 1, kFirstListByte + i);
        if (v <= kListTable[i].max) continue;
        // The message gives a 1-based column number: list 0 is column 10.
        const int n = kFirstListByte + i + 1;
        const QString label = QString::fromUtf8(kListTable[i].label);
        if (error)
            *error = {QString::fromUtf8(texts::kBadListValue.chn)
                          .arg(n)
                          .arg(v)
                          .arg(label)
                          .arg(kListTable[i].max),
                      QString::fromUtf8(texts::kBadListValue.eng)
                          .arg(n)
                          .arg(v)
                          .arg(label)
                          .arg(kListTable[i].max)};
        return false;
    }

    // Every check is done before this point, so a refused file leaves the model unchanged.
    std::array<Record, kFileRows> rows{};
    for (int r = 0; r < kFileRows; ++r)
        for (int b = 0; b < 16; ++b) rows[r][b] = quint8(at(r, b));
    setPoints(points);
    for (int k = 1; k <= kItems; ++k) showRecord(k, rows[k - 1].data());
    std::array<Record, kHiddenRecords> hidden{};
    for (int h = 0; h < kHiddenRecords; ++h) hidden[h] = rows[kItems + h];
    // Knowing records 23..32 lifts the write and save refusals. lastRead_ is untouched, so changes
    // are still measured against the last read.
    hidden_ = hidden;
    selectFromSettings(rows[kFileRows - 1].data());
    return true;
}

bool AlignmentModel::applyRead(const std::vector<QByteArray>& replies,
                               const std::vector<int>& points, number_file::Error* error) {
    std::array<Record, kAreaRecords> area{};
    std::array<bool, kAreaRecords> have{};
    for (const QByteArray& reply : replies) {
        // Data starts at byte 5 of a reply, with four 16-byte records following.
        if (reply.size() < link::kReadReplyLength) continue;
        const int address = link::replyAddress(reply);
        const int offset = address - kBase;
        // A reply is placed by the address it carries; one that names no block of the area
        // is not taken.
        if (offset < 0 || offset % 16 != 0 || offset / 16 + 4 > kAreaRecords) continue;
        const int first = offset / 16;
        for (int q = 0; q < 4; ++q) {
            for (int b = 0; b < 16; ++b) area[first + q][b] = quint8(reply.at(5 + q * 16 + b));
            have[first + q] = true;
        }
    }
    bool complete = have[kSettingsRecord - 1];
    // Records 33..36 and 38..48 need not arrive; only records 1..32 and record 37 are required.
    for (int r = 0; r < kFirstHidden + kHiddenRecords - 1; ++r) complete = complete && have[r];
    if (!complete) {
        if (error) *error = errorOf(texts::kBadReadAddress);
        return false;
    }

    // From here on the model changes; a refusal above left it untouched.
    setPoints(points);
    for (int k = 1; k <= kItems; ++k) showRecord(k, area[k - 1].data());
    std::array<Record, kHiddenRecords> hidden{};
    for (int h = 0; h < kHiddenRecords; ++h) hidden[h] = area[kFirstHidden - 1 + h];
    hidden_ = hidden;
    selectFromSettings(area[kSettingsRecord - 1].data());
    // Because at least one point exists and records 23..32 are now known, every item's first cell
    // is filled and encode yields the image the comparison uses.
    lastRead_ = encode();
    return true;
}

std::optional<AlignmentModel::Changes> AlignmentModel::changesSinceRead() const {
    const auto now = encode();
    if (!lastRead_ || !now) return std::nullopt;
    Changes c;
    std::array<bool, kMaxPoints> pointChanged{};
    // Each item row is compared over all 16 bytes, and each differing byte marks its point.
    for (int r = 0; r < kItems; ++r) {
        bool changed = false;
        for (int b = 0; b < kMaxPoints; ++b) {
            if (now->at(r, b) == lastRead_->at(r, b)) continue;
            changed = true;
            pointChanged[size_t(b)] = true;
        }
        c.items += changed ? 1 : 0;
    }
    // Bytes past the last point only repeat it.
    for (int b = 0; b < pointCount(); ++b) c.points += pointChanged[size_t(b)] ? 1 : 0;
    for (int r = kItems; r < kItems + kHiddenRecords; ++r) {
        bool changed = false;
        for (int b = 0; b < 16; ++b) changed = changed || now->at(r, b) != lastRead_->at(r, b);
        c.records += changed ? 1 : 0;
    }
    // Row 32 is the settings record. Bytes 9..15 hold the seven list values, and bytes 0..8 are
    // always zero.
    for (int b = 9; b < 16; ++b) c.settings += now->at(32, b) != lastRead_->at(32, b) ? 1 : 0;
    return c;
}

}  // namespace corvane::alignment
