#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "channels/channel_sheet.h"
#include "core/texts.h"

// What a spreadsheet does to the channel list: copy and paste of cells as tab-separated text
// in the grid's words, fill, clear, insert, delete, move and sort of channels. Every cell a
// paste or a fill sets passes the rule a typed entry of its column passes; a cell that does
// not changes nothing.
namespace corvane::channels {

/// A rectangle of grid cells: rows from 1, columns 1..16.
struct CellRange {
    int top = 1, left = ColRxFreq, bottom = 1, right = ColName;
};

/// A cell a paste or a fill did not take, and why.
struct CellRefusal {
    int row = 0;     ///< grid row (the channel number is row - 1)
    int column = 0;
    QString typed;
    Tr why;
};

/// The cells of a range as tab-separated text in the grid's words, a line per row.
QString copyCells(const ChannelSheet& sheet, const CellRange& range);

/// Sets one cell from a text as a paste does; why not, when refused (nothing changes then).
std::optional<Tr> setCellText(ChannelSheet& sheet, int r, int c, const QString& text);

/// What a paste did.
struct PasteOutcome {
    std::vector<CellRefusal> refused;
    int rowsCut = 0;  ///< lines of the text past the last channel, left out
};
/// Pastes tab-separated text with its first cell at (r, c). A row's receive frequency goes
/// first, so a new channel takes its other cells.
PasteOutcome pasteCells(ChannelSheet& sheet, int r, int c, const QString& text);

/// One text into column c of every row given; the cells refused.
std::vector<CellRefusal> fillColumn(ChannelSheet& sheet, int c, const std::vector<int>& rows,
                                    const QString& text);

/// Empties the channels of the rows given.
void clearChannels(ChannelSheet& sheet, const std::vector<int>& rows);
/// An empty channel at row r: it and the channels below move down one; the last one falls off.
void insertChannel(ChannelSheet& sheet, int r);
/// Removes the channels of the rows given: the channels below move up, empty rows fill the end.
void deleteChannels(ChannelSheet& sheet, const std::vector<int>& rows);
/// Moves the rows given one up (-1) or down (+1), each past its unselected neighbour; false
/// (nothing moves) when a row is at the edge already.
bool moveChannels(ChannelSheet& sheet, std::vector<int> rows, int delta);

enum class SortKey { RxFrequency, Name };
/// Sorts the channels of the rows given (of every row when none is given) by receive
/// frequency or by name; the empty rows among them go to the end.
void sortChannels(ChannelSheet& sheet, std::vector<int> rows, SortKey key);

/// What a write would change against what the radio last reported: the channels that differ,
/// and among them the numbers (as the grid shows them) of those it would empty.
struct WriteChange {
    int changed = 0;
    std::vector<int> emptied;
};
WriteChange writeChange(const ChannelSheet::Snapshot& read, const ChannelSheet& now);

}  // namespace corvane::channels
