/*
 * Carries out the grid's edits of a ChannelSheet: typed cells, clipboard copy and paste, filling a
 * column, and clearing, inserting, deleting, moving and sorting channels, plus comparing the sheet
 * with what was last read from the radio. Typed text always goes through setCellText, which either
 * changes the cell or returns the reason it refuses; pasteCells and fillColumn collect those
 * reasons per cell. Rearrangements copy a snapshot of the sheet, reorder its rows and hand it back
 * with one restore. Rows count from 1.
 */
#include "channels/channel_edits.h"

#include <algorithm>
#include <numeric>

#include "channels/channel_texts.h"

namespace corvane::channels {

namespace {

/// The rows given, in the grid, once each, in order.
std::vector<int> validRows(const ChannelSheet& sheet, std::vector<int> rows) {
    // Rows outside the sheet go first; sorting then removing repeats gives ascending rows, each
    // once, e.g. {5, 2, 5, 0} becomes {2, 5}. The binary search in deleteChannels and the block
    // move in moveChannels rely on this order.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](int r) { return r < 1 || r > sheet.rows(); }),
               rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

/// The entry of a column's list a text names (any case), or what the record holds beyond
/// the list (scrambler 9..15).
std::optional<QString> listEntry(int c, const QString& text) {
    // A case-insensitive match returns the list's own spelling, so the sheet always stores the
    // entry as the list writes it.
    for (const QString& entry : choicesFor(c))
        if (entry.compare(text, Qt::CaseInsensitive) == 0) return entry;
    if (scramblerBeyondList(c, text)) return text;
    return std::nullopt;
}

}  // namespace

QString copyCells(const ChannelSheet& sheet, const CellRange& range) {
    QStringList lines;
    for (int r = range.top; r <= range.bottom; ++r) {
        QStringList cells;
        for (int c = range.left; c <= range.right; ++c) cells << sheet.text(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line, the last included, ends with a line end; pasteCells drops the empty piece this
    // leaves after splitting.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<Tr> setCellText(ChannelSheet& sheet, int r, int c, const QString& typed) {
    // Column 0 and cells outside the sheet are ignored without a reason.
    if (r < 1 || r > sheet.rows() || c < ColRxFreq || c > ColName) return std::nullopt;
    const QString t = typed.trimmed();
    const bool empty = sheet.isEmptyChannel(r);
    switch (c) {
        case ColRxFreq:
            if (!t.isEmpty() && !sheet.acceptsFrequency(t)) return texts::kRxRange;
            sheet.enterReceive(r, t, false);
            return std::nullopt;
        case ColTxFreq:
            // On an empty channel an empty text is accepted with no effect, and anything else is
            // refused until a receive frequency is entered.
            if (empty) return t.isEmpty() ? std::nullopt : std::optional<Tr>(texts::kRxFirst);
            if (!t.isEmpty() && !sheet.acceptsFrequency(t)) return texts::kTxRange;
            sheet.enterTransmit(r, t);
            return std::nullopt;
        case ColName: {
            if (empty) return t.isEmpty() ? std::nullopt : std::optional<Tr>(texts::kRxFirst);
            const QString name = t.toUpper();
            // The length is checked after upper-casing and before the characters, so "abcdefg" is
            // refused as too long.
            if (name.size() > kNameLength) return texts::kNameTooLong;
            if (!isRadioName(name)) return texts::kNameCharacters;
            sheet.enterName(r, name);
            return std::nullopt;
        }
        default: {
            // An empty text leaves a list cell as it is (the cell of an empty channel, or a
            // transmit tone shown empty).
            if (t.isEmpty()) return std::nullopt;
            if (empty) return texts::kRxFirst;
            if (c == ColTxTone && !sheet.channel(r)->tx) return texts::kNoTransmit;
            const auto entry = listEntry(c, t);
            if (!entry) return texts::kNotInList;
            sheet.enterChoice(r, c, *entry);
            return std::nullopt;
        }
    }
}

PasteOutcome pasteCells(ChannelSheet& sheet, int r, int c, const QString& text) {
    PasteOutcome out;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Without this the closing line end would be pasted as one more row holding a single empty
    // cell.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the closing line end
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int row = r + int(i);
        if (row > sheet.rows()) {
            // The lines that found no row, e.g. five lines pasted at row 126 of 128 fill rows 126
            // to 128 and give 2.
            out.rowsCut = int(lines.size() - i);
            break;
        }
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The receive frequency first: a new channel takes the other cells of its row.
        std::vector<int> order;
        // Pasting that starts at column 0 puts the receive frequency at index 1 first, so an empty
        // channel exists before its other cells are set; cells left of column 1 are skipped below.
        for (qsizetype j = 0; j < cells.size(); ++j)
            if (c + int(j) == ColRxFreq) order.insert(order.begin(), int(j));
            else order.push_back(int(j));
        for (int j : order) {
            const int col = c + j;
            if (col < ColRxFreq || col > ColName) continue;
            if (const auto why = setCellText(sheet, row, col, cells[j]))
                out.refused.push_back({row, col, cells[j], *why});
        }
    }
    return out;
}

std::vector<CellRefusal> fillColumn(ChannelSheet& sheet, int c, const std::vector<int>& rows,
                                    const QString& text) {
    std::vector<CellRefusal> refused;
    for (int r : validRows(sheet, rows))
        if (const auto why = setCellText(sheet, r, c, text)) refused.push_back({r, c, text, *why});
    return refused;
}

void clearChannels(ChannelSheet& sheet, const std::vector<int>& rows) {
    for (int r : validRows(sheet, rows)) sheet.setChannel(r, std::optional<Channel>());
}

void insertChannel(ChannelSheet& sheet, int r) {
    if (r < 1 || r > sheet.rows()) return;
    ChannelSheet::Snapshot s = sheet.snapshot();
    // Rows from r down shift one place; the last row's channel is dropped and row r becomes empty,
    // so the row total stays the same.
    for (int k = s.rows; k > r; --k) s.row[k] = s.row[k - 1];
    s.row[r] = {};
    sheet.restore(s);
}

void deleteChannels(ChannelSheet& sheet, const std::vector<int>& rows) {
    const std::vector<int> gone = validRows(sheet, rows);
    if (gone.empty()) return;
    ChannelSheet::Snapshot s = sheet.snapshot();
    int to = 1;
    // Kept rows close up in order and the freed rows at the end are emptied; the row total is
    // unchanged.
    for (int from = 1; from <= s.rows; ++from) {
        if (std::binary_search(gone.begin(), gone.end(), from)) continue;
        s.row[to++] = s.row[from];
    }
    for (; to <= s.rows; ++to) s.row[to] = {};
    sheet.restore(s);
}

bool moveChannels(ChannelSheet& sheet, std::vector<int> rows, int delta) {
    rows = validRows(sheet, rows);
    if (rows.empty() || (delta != -1 && delta != 1)) return false;
    // A block touching the edge it would move past is not moved at all.
    if ((delta < 0 && rows.front() == 1) || (delta > 0 && rows.back() == sheet.rows())) return false;
    ChannelSheet::Snapshot s = sheet.snapshot();
    // Each row swaps with its neighbour; a block of rows moves as one.
    if (delta > 0) std::reverse(rows.begin(), rows.end());
    for (int r : rows) std::swap(s.row[r], s.row[r + delta]);
    sheet.restore(s);
    return true;
}

void sortChannels(ChannelSheet& sheet, std::vector<int> rows, SortKey key) {
    rows = validRows(sheet, rows);
    // With no valid row given, the whole sheet is sorted.
    if (rows.empty())
        for (int r = 1; r <= sheet.rows(); ++r) rows.push_back(r);
    ChannelSheet::Snapshot s = sheet.snapshot();
    using Row = ChannelSheet::ChannelRow;
    std::vector<Row> entries;
    for (int r : rows) entries.push_back(s.row[r]);
    const auto before = [key](const Row& a, const Row& b) {
        // Empty rows sort after every channel; two empty rows compare equal.
        if (!a.channel || !b.channel) return a.channel.has_value() && !b.channel;
        if (key == SortKey::Name) {
            // Named channels first, by name; then by frequency.
            if (a.channel->name.isEmpty() != b.channel->name.isEmpty())
                return !a.channel->name.isEmpty();
            if (a.channel->name != b.channel->name) return a.channel->name < b.channel->name;
        }
        return a.channel->rx < b.channel->rx;
    };
    // The rows are put in order by their places, which moves no channel until the end.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // A stable sort keeps equal keys in their current order, and the result goes back into the
    // same row places, so rows outside the selection never move.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(entries[a], entries[b]); });
    for (size_t i = 0; i < rows.size(); ++i) s.row[rows[i]] = entries[order[i]];
    sheet.restore(s);
}

WriteChange writeChange(const ChannelSheet::Snapshot& read, const ChannelSheet& now) {
    WriteChange change;
    // A channel past the rows written stays as the radio has it.
    for (int r = 1; r <= now.rows(); ++r) {
        // Rows past those read count as empty when read; rows read but past the current total are
        // not compared. emptied holds zero-based channel numbers.
        const std::optional<Channel>& was = r <= read.rows ? read.row[size_t(r)].channel : std::nullopt;
        if (was == now.channel(r)) continue;
        ++change.changed;
        if (was && !now.channel(r)) change.emptied.push_back(r - 1);
    }
    return change;
}

}  // namespace corvane::channels
