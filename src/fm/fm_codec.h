#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <optional>

namespace corvane::fm {

/// Number of FM presets, and the size of every record the FM area moves.
inline constexpr int kPresetCount = 16;
inline constexpr int kRecordSize = 16;
/// Radio address of preset 1; preset n lies 16·(n−1) bytes further.
inline constexpr quint16 kPresetBase = 0x3000;
/// Radio address of the band limit record.
inline constexpr quint16 kBandLimitAddress = 0x3F80;
/// Longest station name the record holds.
inline constexpr int kNameMax = 6;
/// 10 Hz steps in one MHz: frequencies are kept as whole numbers of these.
inline constexpr qint64 kUnitsPerMhz = 100000;

using Record = std::array<quint8, kRecordSize>;
/// Eight frequency digits, hundreds of MHz first, down to 10 Hz.
using Digits = std::array<quint8, 8>;

/// A number as typed into a box, taken the way the user's text reads: leading spaces, a sign,
/// digits, a point and more digits, up to the first character that belongs to no number (no
/// number at all reads as 0). Kept exactly in 10 Hz units, never as a binary fraction.
struct Decimal {
    bool negative = false;
    qint64 units = 0;     ///< magnitude in 10 Hz units (saturates far above any band)
    bool beyond = false;  ///< a non-zero digit follows the fifth decimal

    static Decimal parse(QStringView text);
    /// −1, 0 or 1 as the value is below, at or above the other (exact to 10 Hz; beyond that
    /// only whether further digits follow counts).
    int compare(const Decimal& other) const;
    /// −1, 0 or 1 as the value is below, at or above a whole number of MHz.
    int compare(qint64 mhz) const { return compare(ofMhz(mhz)); }
    static Decimal ofMhz(qint64 mhz) {
        return {mhz < 0, (mhz < 0 ? -mhz : mhz) * kUnitsPerMhz, false};
    }
    /// The value rounded to a whole number of MHz, a half to the even neighbour.
    qint64 roundedMhz() const;
};

/// "136.00000": a text's value rounded to whole MHz (half to even), then ".00000".
QString wholeMhzText(QStringView text);
QString wholeMhzText(qint64 mhz);

/// The frequency text of eight digits: MHz, a point and five decimals ("87.50000",
/// "103.90000").
QString Cov_Freq(const Digits& digits);
/// The frequency text of a value in 10 Hz units.
QString frequencyText(qint64 units);
/// The eight digits of a value in 10 Hz units (kept within 0..999.99999 MHz).
Digits frequencyDigits(qint64 units);

/// True when 87.5 MHz <= value <= 108 MHz.
bool inFmBand(const Decimal& value);

/// First name byte of a name of that length (1..6) in the record.
int nameStart(int length);

/// A preset as the grid shows it: frequency text and station name (both empty: no channel).
struct Preset {
    QString freq;
    QString name;
    bool operator==(const Preset&) const = default;
};

/// The record of a preset: the frequency digits, then the name placed by its length; an empty
/// frequency gives the empty record (eight zeros, eight 0xFF).
Record encodePreset(const Preset& preset);

/// The preset of a record. Frequency digits adding up to 0 mean an empty channel; so does a
/// digit above 9, which only memory that was never written holds. The name keeps the bytes
/// 33..127 in order.
Preset decodePreset(const quint8* record);

/// True when a character can go into a name byte.
bool fitsNameByte(QChar c);

/// The four band limit boxes (A lower, A upper, B lower, B upper) as twelve digits.
std::array<quint8, 12> encodeBandLimits(const std::array<QString, 4>& boxes);

/// A limit of three digits, or nothing when a byte is not a digit.
std::optional<int> decodeLimit(const quint8* threeDigits);

}  // namespace corvane::fm
