#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "core/memory_image.h"

namespace corvane::five_tone {

/// Standards the radio knows, index 0 ("CCIR1") to 14 ("MODAT").
inline constexpr int kStandards = 15;
/// Rows of the built-in table: the fifteen standards and an all-zero sixteenth.
inline constexpr int kTableRows = 16;
/// Tone digits "0" to "9", "A" to "F".
inline constexpr int kDigits = 16;
/// Byte of "no standard", "no digit" and "no function".
inline constexpr quint8 kNone = 0xFF;

/// The radio's 5-tone area, 0x2000 to 0x28FF, kept as 144 rows of 16 bytes; row r holds the
/// bytes at 0x2000 + 16 × r.
inline constexpr quint16 kAreaBase = 0x2000;
inline constexpr int kAreaRows = 144;
inline constexpr int kRowBytes = 16;
/// Row of an address inside the area.
constexpr int areaRow(quint16 address) {
    return (address - kAreaBase) / kRowBytes;
}
/// A fresh area image, every byte 0xFF.
inline MemoryImage makeAreaImage() {
    return MemoryImage(kAreaRows, kRowBytes, kNone);
}

/// One entry of the built-in standards table: the tone of one digit in one standard and the
/// two words the radio plays it from.
struct StdEntry {
    int tenths = 0;          ///< frequency in tenths of a hertz; 0: the digit has no tone
    QString text;            ///< "1981.0"; "0.0" without a tone; empty in the sixteenth row
    quint16 freqWord = 0;    ///< whole hertz, the fraction cut off
    quint16 periodWord = 0;  ///< the largest whole number below 2 304 000 ÷ f
};

/// The fifteen standard names in index order.
const QStringList& standardNames();

/// Frequency word of a frequency given in tenths of a hertz.
quint16 frequencyWord(int tenths);
/// Period word of a frequency given in tenths of a hertz (0 for no tone).
quint16 periodWord(int tenths);

/// The built-in table (`Std_table`), built once: standard s (0..15), digit d (0..15).
/// Out-of-range indexes give the empty entry.
const StdEntry& Std_table(int s, int d);

/// Index of a standard name (trimmed, exact, case-sensitive), or 255.
quint8 Std_index(const QString& text);
/// Name of standard 0..14, or the empty text.
QString Std_name(int index);

/// Digit code of a one-character text: "0".."9" give 0..9, "A".."F" give 10..15, anything
/// else (lower case, longer texts, the empty text) gives 255.
quint8 Digit_code(const QString& text);
/// Character of a digit code 0..15; every other value gives one space.
QString Digit_char(int code);

/// Five-character text of the five digit codes from byte `first` of area row `row`.
QString Code_text(const MemoryImage& area, int row, int first);
/// Stores a code cell: trimmed, padded with spaces to five, each of the first five characters
/// as its digit code (a space stores 255).
void Code_store(const QString& text, MemoryImage& area, int row, int first);

/// The trimmed frequency texts of the sixteen digits of a standard (`Std_show`).
QStringList Std_show(int standard);

/// Entries of the duration list: "20" to "200" in steps of 10.
QStringList durationList();
/// Entries of the digit lists: "0" to "9", "A" to "F".
QStringList digitList();

/// The per-standard settings as the Standard tab's grid shows them: for each standard its
/// duration, group tone and repeat tone cells.
struct StandardSettings {
    static constexpr int kDuration = 0, kGroup = 1, kRepeat = 2;
    std::array<std::array<QString, 3>, kStandards> cells;

    /// The grid defaults (`Std_grid_default`).
    void setDefaults();
    /// Writes the built-in table (0x2000..0x23FF) and the settings (0x2400 onwards).
    void encode(MemoryImage& area) const;
    /// Takes the settings from 0x2400 onwards; the built-in table is never read.
    void decode(const MemoryImage& area);
};

}  // namespace corvane::five_tone
