/*
 * Checks the fixed lookup tables and AppState's defaults: tone indexes, the model rows and their
 * frequency limits, code-to-text conversion in its variants, the signalling text lists in both
 * languages, and the range kept for the channel total.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/code_tables.h"

using namespace corvane;

TEST(ToneTable, IndexBoundariesFollowTheRecordFormat) {
    const QStringList& t = Tone_table();
    // Index 0 is OFF and 1..50 are the CTCSS tones. 51..155 are the normal DCS codes and 156..260
    // the same codes inverted, so an inverted code sits 105 above its normal one (D023N 51, D023I
    // 156).
    ASSERT_EQ(t.size(), kToneCount);
    const std::pair<int, const char*> cases[] = {
        {0, "OFF"},    {1, "67.0"},   {50, "254.1"}, {51, "D023N"},
        {155, "D754N"}, {156, "D023I"}, {260, "D754I"}, {144, "D645N"}};
    for (auto [index, text] : cases) EXPECT_EQ(t.at(index), QLatin1String(text)) << index;
    // ctcssTenths gives the tone in tenths: index 1, "67.0", yields 670.
    EXPECT_EQ(ctcssTenths(1), 670);
    EXPECT_EQ(ctcssTenths(50), 2541);
    EXPECT_EQ(toneIndex("D023I"), 156);
    // A text absent from the table gives -1.
    EXPECT_EQ(toneIndex("66.9"), -1);
}

TEST(ModelTable, RowsAndStartLimits) {
    const auto& m = Model_table();
    EXPECT_STREQ(m[0].name, "ZT40-VHF1");
    EXPECT_EQ(m[0].high, 175);
    EXPECT_EQ(m[6].low, 66);
    EXPECT_EQ(m[6].high, 89);
    AppState s;
    EXPECT_EQ(s.Model_index(), 3);
    EXPECT_EQ(s.Freq_low(), 400);
    EXPECT_EQ(s.Freq_high(), 471);
    EXPECT_EQ(s.channTotal(), 128);
    EXPECT_FALSE(s.Lang_chn());
    s.selectModel(6);
    EXPECT_EQ(s.Freq_low(), 66);
    EXPECT_EQ(s.Freq_high(), 89);
    // The table has rows 0 to 6. An index past the end is ignored, so model 6 and its 66..89
    // limits stay.
    s.selectModel(7);  // no such row: nothing changes
    EXPECT_EQ(s.Model_index(), 6);
}

TEST(CodeToText, BothVariants) {
    struct Case {
        int code, variant;
        const char* text;
    } cases[] = {{0, 1, "0"},  {9, 1, "9"},   {10, 1, "A"},  {35, 1, "Z"},   {36, 1, "?"},
                 {37, 1, "+"}, {38, 1, "-"},  {39, 1, ""},   {255, 1, ""},  {36, 2, "T"},
                 {17, 2, "A"}, {37, 2, "U"},  {38, 2, ""},   {47, 2, ""},   {48, 2, "0"},
                 {65, 2, "A"}, {250, 2, "\u00fa"}, {251, 2, "+"}, {252, 2, ""}, {253, 2, "-"},
                 {5, 3, ""},   {5, 0, ""}};
    // Variant 1 maps 0-9 to digits, 10-35 to A-Z and 36-38 to ?, + and -. Variant 2 maps 17-37 to
    // A-U and 48 upward to characters, with gaps that give empty text. Variants 0 and 3 give empty
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(Code_to_text(c.code, c.variant), QString::fromUtf8(c.text))
            << c.code << " variant " << c.variant;
}

TEST(SignallingTexts, FollowTheLanguage) {
    EXPECT_EQ(Resp_list(false).at(3), "3.Alert+Transpond");
    EXPECT_EQ(Resp_list(true).at(0), QString::fromUtf8("0.无"));
    ASSERT_EQ(Func_list(false).size(), 9);
    EXPECT_EQ(Func_list(false).at(4), "4.Inspection ");
    EXPECT_EQ(Func_list(true).at(8), QString::fromUtf8("8.开机"));
}

TEST(AppState, ChannelTotalStaysInRange) {
    AppState s;
    // Each value outside 1..128, tried from the default of 128, leaves the total at 128.
    for (int bad : {0, -1, 129, 255}) {
        s.setChannTotal(bad);
        EXPECT_EQ(s.channTotal(), 128);
    }
    s.setChannTotal(1);
    EXPECT_EQ(s.channTotal(), 1);
}
