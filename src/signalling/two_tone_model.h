#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "signalling/dtmf_two_tone_area.h"

namespace corvane::two_tone {

using dtmf_two_tone::EntryOutcome;
using dtmf_two_tone::RuleMessage;

/// The 2-tone table in the radio memory: 0x2D00..0x2FFF, read and written whole.
inline constexpr dtmf_two_tone::AreaLayout kLayout{0x2D00, 12, 48};
inline constexpr int kAreaBytes = 768;
inline constexpr int kRows = 15;   ///< encode codes and decode rows
inline constexpr int kGroups = 4;  ///< decode groups of a row
inline constexpr int kTones = 4;   ///< tones A to D of a tone set
inline constexpr int kMinHz = 300;
inline constexpr int kMaxHz = 3000;
inline constexpr int kDurationEntries = 101;  ///< "0".."1000" in steps of 10
inline constexpr int kResetEntries = 80;      ///< "100".."8000" in steps of 100
inline constexpr int kPairs = 12;
inline constexpr int kNone = -1;  ///< an empty pair, response or alert cell

/// Offsets of the fields from the start of the area (0x2D00).
namespace at {
inline constexpr int kEncode = 0x000;  ///< code n at 16 × (n − 1): words at bytes 0 and 8
inline constexpr int kFirstDuration = 0x0F0;
inline constexpr int kSecondDuration = 0x0F1;
inline constexpr int kGap = 0x0F2;
inline constexpr int kDecode = 0x100;    ///< row n at 16 × (n − 1), group g at 3 × (g − 1)
inline constexpr int kToneSets = 0x200;  ///< 16 rows of 16 bytes
inline constexpr int kResetTime = 0x2F0;
}  // namespace at

/// Pair code of a pair text ("A-B" 0 … "D-C" 11), 255 for any other text.
int Pair_code(const QString& text);
/// Pair text of a code 0..11, empty for any other value.
QString Pair_text(int code);
/// "A-B", "A-C", … "D-C".
QStringList pairList();
/// "0", "10", … "1000".
QStringList durationList();
/// "100", "200", … "8000".
QStringList resetList();
/// "1" to "16".
QStringList alertList();

/// The number a frequency text holds (digits with at most one decimal point, spaces around
/// ignored); nullopt for anything else.
std::optional<double> hertzValue(const QString& text);
/// Whole hertz nearest to f, halves up.
int frequencyWord(double hz);
/// Tone period count of f: 1000 ÷ (f × `Tone2_factor`), halves up.
int periodWord(double hz);
/// "1981.0".
QString hertzText(int hz);

/// What a column of the decode grid holds.
enum class DecodeColumn { Pair, Response, Alert };
/// Kind and group (0..3) of decode grid column 1..12.
DecodeColumn decodeColumn(int column);
inline int decodeGroup(int column) {
    return (column - 1) / 3;
}

/// One decode group: indexes into the pair, response and alert lists, or kNone.
struct DecodeGroup {
    int pair = kNone;      ///< 0..11
    int response = kNone;  ///< 0..3
    int alert = kNone;     ///< 0..16
    bool operator==(const DecodeGroup&) const = default;
};

/// The 2-tone editor without its window: the encode codes and timing, the decode rows with
/// their tone sets, the defaults, the codec of the memory area, and the rules of the cells
/// and tone boxes.
class TwoToneModel {
  public:
    using ToneBoxes = std::array<QString, kTones>;

    /// Encode codes 1 to 15: first and second frequency in whole hertz, 0 for an empty cell.
    std::array<std::array<int, 2>, kRows> encode{};
    int firstDuration = 60;   ///< `Combo_Enc_ys1` index
    int secondDuration = 60;  ///< `Combo_Enc_ys2` index
    int gap = 30;             ///< `Combo_enc_ys3` index
    int resetTime = 59;       ///< `Combo_Dec_Res_Time` index
    std::array<std::array<DecodeGroup, kGroups>, kRows> decode{};
    /// The sixteen tone-set records of 0x2F00: frequency words of A to D, then period words.
    std::array<std::array<quint8, 16>, 16> Tone_sets{};
    /// The decode row whose tones the boxes show (0..14).
    int selectedRow = 0;

    TwoToneModel() { Two_tone_default(); }

    void Two_tone_default();
    /// Fills every value from the area (at least kAreaBytes bytes); row 0 becomes selected.
    void Two_tone_decode(const QByteArray& area);
    /// The write area (kAreaBytes bytes).
    QByteArray Two_tone_encode() const;

    /// The texts of `Text_A` to `Text_D` for a tone-set row.
    ToneBoxes Tone_set_show(int row) const;
    /// Stores the tones of the boxes that hold a frequency into a tone-set row; a tone whose
    /// box is empty keeps what is stored.
    void Tone_set_store(int row, const ToneBoxes& boxes);
    /// Frequency word of tone 0..3 of a tone-set row.
    int toneWord(int row, int tone) const;
    int periodOf(int row, int tone) const;

    /// Cell text of the encode grid (row 0..14, column 1..2).
    QString encodeCellText(int row, int column) const;
    /// Cell text of the decode grid (row 0..14, column 1..12); responses in the language given.
    QString decodeCellText(int row, int column, bool langChn) const;
    /// The entries `Combo_Decode` offers on a column, and the one it preselects on a cell:
    /// the cell's own value, or for an empty cell "2.Transpond" in a response column and the
    /// first entry in the others.
    static QStringList decodeChoices(int column, bool langChn);
    int preselected(int row, int column) const;

    /// An encode cell is left with the editor's text: a frequency from 300 to 3000 becomes
    /// the nearest whole hertz; any other non-empty text is refused.
    EntryOutcome encodeCellLeft(int row, int column, const QString& editor);
    /// A decode cell is left with entry `choice` of its list; a response or alert of a group
    /// without a pair is emptied again.
    void decodeCellLeft(int row, int column, int choice);
    /// A tone box is left: its new text (then `Tone_set_store` runs).
    static EntryOutcome toneBoxLeft(const QString& text);

    /// Double click on an encode row number: both frequencies emptied.
    void clearEncodeRow(int row);
    /// Double click on a decode row number: its groups emptied and its tone set zeroed.
    void clearDecodeRow(int row);
};

}  // namespace corvane::two_tone
