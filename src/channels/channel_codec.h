#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

// The channel and name records of the radio and their grid texts. Frequencies are handled as
// whole numbers of 10 Hz units from their decimal digits, never as binary floating point, so
// a text and its BCD bytes always carry the same digits.
namespace corvane::channels {

/// Grid columns: channel number, then the 16 fields of a channel.
inline constexpr int kColumns = 17;
/// Most channels the radio holds.
inline constexpr int kMaxChannels = 128;
/// Characters of a channel name.
inline constexpr int kNameLength = 6;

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
/// One 16-byte record of the radio's memory.
using Record = std::array<quint8, 16>;
/// The six name codes of the channel file.
using NameCodes = std::array<quint8, kNameLength>;

/// Units of 10 Hz in one MHz.
inline constexpr qint64 kUnitsPerMHz = 100000;

/// A frequency in 10 Hz units as its text: whole MHz and exactly five decimals ("446.00625").
QString frequencyText(qint64 units);
/// A frequency text of this program (digits, at most one point, at most five decimals) in
/// 10 Hz units; nullopt for anything else.
std::optional<qint64> parseFrequency(const QString& text);
/// The four BCD bytes of a frequency, least significant first (446.00625: 25 06 60 44).
void frequencyBcd(qint64 units, quint8* out);
/// The frequency of four BCD bytes, least significant first, in 10 Hz units; nullopt when a
/// nibble is not a decimal digit.
std::optional<qint64> bcdFrequency(const quint8* bytes);
/// True when a name holds only what the radio's name record stores: digits and capital
/// letters (at most six).
bool isRadioName(const QString& name);
/// The frequency text of four BCD bytes, least significant first.
QString Cov_Freq(quint8 b0, quint8 b1, quint8 b2, quint8 b3);
/// A byte as two upper-case hexadecimal digits and a space ("0A ").
QString Cov_i2b(int value);

/// The text of a tone word: "OFF", a CTCSS tone ("88.5") or a DCS code ("D023N").
QString toneText(quint8 low, quint8 high);
/// The tone word of a tone text, as {low, high}.
std::array<quint8, 2> toneBytes(const QString& text);

/// The channel record of a grid row (columns 1 to 15; an empty column 1 gives 16 x 0xFF).
Record encodeRecord(const RowTexts& row);
/// Fills columns 1 to 15 of a grid row from a channel record (an empty record empties
/// columns 1 to 16). Field values the grid has no text for leave their cell as it was.
void decodeRecord(const Record& record, RowTexts& row);

/// The compact name codes of the channel file: "0".."9" 0..9, "A".."Z" 10..35, "?" 36,
/// "+" 37, anything else 255.
NameCodes nameCodes(const QString& name);
/// The name the compact codes spell.
QString nameFromCodes(const NameCodes& codes);
/// The radio's name record: ASCII digits and capital letters, 0xFF elsewhere.
Record nameRecord(const QString& name);
/// The name held by the first six bytes of a radio name record ("" when byte 0 is 0xFF).
QString nameFromRecord(const quint8* six);

/// The values of a record as the record label shows them: each with a leading space.
QString recordLabel(const Record& record);

/// The list entries a column's drop-down offers (columns 3 to 15; empty for the others).
QStringList choicesFor(int column);

}  // namespace corvane::channels
