#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

#include "channels/channel_record.h"

// The channel grid's words for a channel: the text of every column, the texts its lists
// offer, and how a typed or chosen text sets a field. Only the grid (and what speaks its
// words, as a copy to a spreadsheet does) deals in these texts; the channels themselves are
// typed records.
namespace corvane::channels {

/// Grid columns: channel number, then the 16 fields of a channel.
inline constexpr int kColumns = 17;

/// Column numbers of the grid.
enum Column : int {
    ColNumber = 0,
    ColRxFreq = 1,
    ColTxFreq = 2,
    ColRxTone = 3,
    ColTxTone = 4,
    ColPower = 5,
    ColBandwidth = 6,
    ColPttId = 7,
    ColOptSignal = 8,
    ColUnmute = 9,
    ColBusyLock = 10,
    ColCompander = 11,
    ColEmphasis = 12,
    ColScanAdd = 13,
    ColScrambler = 14,
    ColSigCode = 15,
    ColName = 16,
};

/// The texts of one grid row.
using RowTexts = std::array<QString, kColumns>;

/// The text of a channel's cell (columns 1..16). The transmit tone cell is empty without a
/// transmit frequency, or when `txToneBlank` (a new channel entered with Enter).
QString cellText(const Channel& channel, int column, bool txToneBlank = false);
/// The texts of a grid row (columns 1..16; column 0 empty); all empty for no channel.
RowTexts rowTexts(const std::optional<Channel>& channel, bool txToneBlank = false);
/// Sets the field of a column (1..16) from a cell text, as a write of that text reads it:
/// a text that is no word of the column reads as its other word ("LOW", "N", "OFF").
void applyCell(Channel& channel, int column, const QString& text);
/// The channel a grid row's texts stand for; none when its receive cell is empty.
std::optional<Channel> channelOf(const RowTexts& row);

/// The channel record of a grid row (columns 1 to 15; an empty column 1 gives 16 x 0xFF).
Record encodeRecord(const RowTexts& row);
/// Fills columns 1 to 15 of a grid row from a channel record (an empty record empties
/// columns 1 to 16). Field values the grid has no text for leave their cell as it was.
void decodeRecord(const Record& record, RowTexts& row);

/// The frequency text of four BCD bytes, least significant first.
QString Cov_Freq(quint8 b0, quint8 b1, quint8 b2, quint8 b3);
/// A byte as two upper-case hexadecimal digits and a space ("0A ").
QString Cov_i2b(int value);
/// The text of a tone word given as its two bytes.
QString toneText(quint8 low, quint8 high);
/// The tone word of a tone text, as {low, high}.
std::array<quint8, 2> toneBytes(const QString& text);

/// The values of a record as the record label shows them: each with a leading space.
QString recordLabel(const Record& record);

/// The list entries a column's drop-down offers (columns 3 to 15; empty for the others).
QStringList choicesFor(int column);
/// Scrambler codes 9 to 15: the record holds them and the grid shows them (as a radio's own
/// channels have them), though its list offers 1 to 8.
bool scramblerBeyondList(int column, const QString& value);

}  // namespace corvane::channels
