#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace corvane {

/// Number of entries of the CTCSS/DCS tone table.
inline constexpr int kToneCount = 261;
/// First DCS index (normal polarity) and first inverted DCS index of the tone table.
inline constexpr int kFirstDcs = 51;
inline constexpr int kFirstDcsInverted = 156;

/// The tone table: 0 "OFF", 1..50 CTCSS ("67.0".."254.1"), 51..155 "D023N".., 156..260 "D023I"..
const QStringList& Tone_table();
/// CTCSS tone of table index 1..50 in tenths of a hertz (670 for "67.0").
int ctcssTenths(int index);
/// Table index of a tone text, or -1.
int toneIndex(const QString& text);

/// One row of the model/band table.
struct ModelRow {
    const char* name;
    int low;   ///< whole MHz
    int high;  ///< whole MHz, the band edge x.9875 rounded up
};
/// Number of rows of the model/band table.
inline constexpr int kModelCount = 7;
/// The model/band table, rows 0..6.
const std::array<ModelRow, kModelCount>& Model_table();

/// The identification code that the long identification replies carry.
inline constexpr char Ident_code[5] = "TRVL";
/// Tone period factor of the 2-tone editor.
inline constexpr double Tone2_factor = 0.000434028;

/// Text of one character code byte; variant 1 is the compact code, variant 2 the radio text
/// code. Unknown codes and variants give "".
QString Code_to_text(int code, int variant);

/// Decode response texts of the signalling editors (4 entries).
QStringList Resp_list(bool langChn);
/// Call function texts of the signalling editors (9 entries).
QStringList Func_list(bool langChn);

/// The maker's company name as shown in the caption and the status bar.
QString companyName(bool langChn);

}  // namespace corvane
