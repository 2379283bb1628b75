#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "signalling/dtmf_two_tone_area.h"

namespace corvane::dtmf {

using dtmf_two_tone::EntryOutcome;
using dtmf_two_tone::RuleMessage;

/// The DTMF table in the radio memory: read 0x0B00..0x0CBF, written 0x0B00..0x0CCF.
inline constexpr dtmf_two_tone::AreaLayout kLayout{0x0B00, 7, 29};
inline constexpr int kReadBytes = 7 * 64;    // 448
inline constexpr int kWriteBytes = 29 * 16;  // 464
inline constexpr int kCodeLength = 5;
inline constexpr int kEncodeRows = 15;
/// Entries of the two time lists, "50" to "2000" in steps of 10.
inline constexpr int kTimeEntries = 196;
inline constexpr int kRights = 5;
inline constexpr quint8 kNoDigit = 0xFF;

/// Offsets of the fields from the start of the area (0x0B00).
namespace at {
inline constexpr int kEncode = 0x000;  ///< code group n at 16 × (n − 1)
inline constexpr int kFiller = 0x100;  ///< 128 clock-derived bytes, never decoded
inline constexpr int kDecode[6] = {0x180, 0x185, 0x18A, 0x190, 0x195, 0x19A};
inline constexpr int kState = 0x18F;
inline constexpr int kCtrlOnly = 0x19F;
inline constexpr int kMasterId = 0x1A0;
inline constexpr int kViceId = 0x1A5;
inline constexpr int kAni = 0x1AA;
inline constexpr int kPtt = 0x1AF;
inline constexpr int kMasterRights = 0x1B0;
inline constexpr int kViceRights = 0x1B1;
inline constexpr int kOnTime = 0x1B2;
inline constexpr int kOffTime = 0x1B3;
inline constexpr int kGroupCode = 0x1B4;
}  // namespace at

/// Digit code of one character: "0".."9" 0..9, "*" 11, "#" 12, "A".."D" 13..16; anything
/// else, a space and the empty text 0xFF.
quint8 Cov_c2d(const QString& character);
/// Character of a digit code, or the empty text (10 and 17..255 have none).
QString Cov_d2c(int code);
/// The 5-byte field of a code text: trimmed, padded with spaces to 5 characters, each
/// converted (a space becomes 0xFF).
std::array<quint8, kCodeLength> codeField(const QString& text);
/// The text of a 5-byte field: empty when the first byte is 0xFF, otherwise the characters
/// of the five bytes joined (bytes without a character are skipped).
QString codeText(const quint8* field);
/// Checks a code text; the message to show when it is not a valid code.
std::optional<RuleMessage> Code_check(const QString& text);

/// "50", "60", … "2000".
QStringList timeList();
/// "*", "#", "A", "B", "C", "D".
QStringList groupCodeList();
/// Filler byte j (0..15) of write block k (16..23) at the given second: j × s ÷ k rounded to
/// the nearest integer, a half to the even neighbour.
quint8 fillerByte(int j, int k, int seconds);
/// Seconds (0..59) of the current time of day.
int clockSeconds();

/// The DTMF editor without its window: every value the window shows, the defaults, the codec
/// of the memory area and the input rules of the code boxes and the encode grid.
class DtmfModel {
  public:
    /// `MSF_Encode` rows 1 to 15, column 1.
    std::array<QString, kEncodeRows> encode;
    int onTime = 3;           ///< `Combo_Enc_ys1` index (on time 50 + 10 × i ms)
    int offTime = 3;          ///< `Combo_Enc_ys2` index
    QString groupCode;        ///< `Combo_Enc_qh` text (the box takes any typing)
    QString ani;              ///< `Text_Ani`
    bool pttPress = false;    ///< `Check_Ptt_P`
    bool pttRelease = false;  ///< `Check_Ptt_S`
    bool rxDisable = false;   ///< `Check_RX`
    bool txDisable = false;   ///< `Check_TX`
    /// `Text_XC`, `Text_JT`, `Text_BJ`, `Text_YY`, `Text_YB`, `Text_KJ`.
    std::array<QString, 6> decode;
    bool ctrlOnly = false;                     ///< `Check_Ctrl_En`
    QString masterId;                          ///< `Text_MID`
    QString viceId;                            ///< `Text_SID`
    std::array<bool, kRights> masterRights{};  ///< `Check_M` 0..4
    std::array<bool, kRights> viceRights{};    ///< `Check_S` 0..4

    /// Seconds of the time of day for the filler, read again for every byte.
    std::function<int()> seconds = clockSeconds;

    DtmfModel() { Dtmf_default(); }

    void Dtmf_default();
    /// Fills every value from the read area (at least kReadBytes bytes).
    void Dtmf_decode(const QByteArray& area);
    /// The write area (kWriteBytes bytes).
    QByteArray Dtmf_encode() const;

    /// A code box or the grid editor changed: an invalid text is emptied, with the message.
    static EntryOutcome codeChanged(const QString& text);
    /// A code box is left: it keeps the focus unless it holds 3 to 5 valid characters.
    static EntryOutcome codeBoxLeft(const QString& text);
    /// The grid editor loses the focus: an invalid text is emptied; no minimum length.
    static EntryOutcome editorLeft(const QString& text);
    /// A grid cell is left with the editor shown: the cell's new text.
    static EntryOutcome cellLeft(const QString& cell, const QString& editor);
};

}  // namespace corvane::dtmf
