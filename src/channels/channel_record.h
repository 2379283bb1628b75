#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The radio's channel record as a typed value, and its one codec. Frequencies are whole
// numbers of 10 Hz units taken from and written as decimal digits, never binary floating
// point, so a frequency and its BCD bytes always carry the same digits.
namespace corvane::channels {

/// One 16-byte record of the radio's memory.
using Record = std::array<quint8, 16>;

/// Byte offsets of the fields of a channel record (memory 0x0000 + 16 x channel).
namespace offsets {
inline constexpr int kRx = 0;       ///< 4 BCD bytes, 10 Hz units, least significant first
inline constexpr int kTx = 4;       ///< the same; 0xFF in its first byte: receive only
inline constexpr int kRxTone = 8;   ///< tone word, low byte first (see Tone)
inline constexpr int kTxTone = 10;  ///< tone word of the transmit tone
inline constexpr int kSigCode = 12; ///< signalling code - 1; 0xFF for none
inline constexpr int kSignal = 13;  ///< bits 0..2 optional signalling (1 DTMF); bits 4..5 unmute
inline constexpr int kPower = 14;   ///< bit 0 low power; bits 4..7 scrambler (0 off)
inline constexpr int kFlags = 15;   ///< bits 0..1 PTT-ID; 2 scan add; 3 busy lock; 4 emphasis;
                                    ///< 5 compander; 6 wide band
}  // namespace offsets

/// Bits of the flag bytes.
namespace bits {
inline constexpr quint8 kDtmf = 0x01;     ///< signalling byte: optional signalling DTMF
inline constexpr quint8 kUnmuteAnd = 0x10;
inline constexpr quint8 kUnmuteOr = 0x20;
inline constexpr quint8 kLowPower = 0x01;  ///< power byte
inline constexpr quint8 kScanAdd = 0x04;   ///< flag byte
inline constexpr quint8 kBusyLock = 0x08;
inline constexpr quint8 kEmphasis = 0x10;
inline constexpr quint8 kCompander = 0x20;
inline constexpr quint8 kWide = 0x40;
}  // namespace bits

enum class Power { High, Low };
enum class Bandwidth { Wide, Narrow };
enum class PttId { Off, Bot, Eot, Both };
enum class Unmute { Qt, And, Or };

/// A CTCSS or DCS setting as the record stores it: a CTCSS tone in tenths of a hertz (high
/// byte not 0), a DCS code as its tone table index less 50 (high byte 0), none as 0 0.
struct Tone {
    quint8 low = 0;
    quint8 high = 0;

    bool isOff() const { return low == 0 && high == 0; }
    bool operator==(const Tone&) const = default;
};

/// Units of 10 Hz in one MHz.
inline constexpr qint64 kUnitsPerMHz = 100000;

/// The most channels the radio holds, and the characters of a name.
inline constexpr int kMaxChannels = 128;
inline constexpr int kNameLength = 6;

/// A channel in use, every field typed.
struct Channel {
    qint64 rx = 0;             ///< receive frequency, 10 Hz units
    std::optional<qint64> tx;  ///< transmit frequency; none: receive only
    Tone rxTone, txTone;
    Power power = Power::High;
    Bandwidth bandwidth = Bandwidth::Wide;
    PttId pttId = PttId::Off;
    bool dtmf = false;  ///< optional signalling DTMF (else off)
    Unmute unmute = Unmute::Qt;
    bool busyLock = false;
    bool compander = false;
    bool emphasis = false;
    bool scanAdd = true;
    int scrambler = 0;  ///< 0 off, 1..15
    int sigCode = 1;    ///< signalling code 1..255; 0 none
    QString name;       ///< up to six characters

    /// A channel entered on `rx` with the defaults of a new channel (transmit on the same
    /// frequency, no tones, high power, wide band, scan add on, signalling code 1).
    static Channel entered(qint64 rx);
    bool operator==(const Channel&) const = default;
};

/// The record of a channel (the name lives in a record of its own).
Record packChannel(const Channel& channel);
/// The record of no channel: sixteen 0xFF.
Record emptyRecord();
/// True when a record holds no channel (its first byte is 0xFF).
inline bool isEmptyRecord(const Record& r) { return r[0] == 0xFF; }
/// Takes a channel record into `channel`. A field value the record holds that names no
/// setting of the grid (optional signalling 2..7, unmute 3) leaves that field as it was; a
/// tone word that names no tone is none. The name is left alone.
void unpackChannel(const Record& record, Channel& channel);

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
/// The frequency of four BCD bytes as the radio's digits weigh: a nibble above 9 in a
/// damaged record counts ten or more of its place.
qint64 bcdUnits(const quint8* bytes);

/// The text of a tone word: "OFF", a CTCSS tone ("88.5") or a DCS code ("D023N").
QString toneText(const Tone& tone);
/// The tone word of a tone text ("OFF", empty or no tone at all: none).
Tone toneOf(const QString& text);

/// The six name codes of the channel file: "0".."9" 0..9, "A".."Z" 10..35, "?" 36, "+" 37,
/// anything else 255.
using NameCodes = std::array<quint8, kNameLength>;
NameCodes nameCodes(const QString& name);
/// The name the compact codes spell.
QString nameFromCodes(const NameCodes& codes);
/// The radio's name record (memory 0x1000 + 16 x channel): ASCII digits and capital letters,
/// 0xFF elsewhere.
Record nameRecord(const QString& name);
/// The name held by the first six bytes of a radio name record ("" when byte 0 is 0xFF).
QString nameFromRecord(const quint8* six);
/// True when a name holds only what the radio's name record stores: digits and capital
/// letters (at most six).
bool isRadioName(const QString& name);

}  // namespace corvane::channels
