// The built-in 5-tone standards table, its words and the digit and code conversions.
#include "signalling/five_tone_standards.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::five_tone;

namespace {

// A standard, a digit and the expected tone text with its frequency and period words.
struct WordCase {
    const char* standard;
    int digit;
    const char* text;
    quint16 freq;
    quint16 period;
};

class StdTableWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(StdTableWords, FollowFromTheFrequency) {
    const WordCase& w = GetParam();
    // The frequency word is the tone's tenths cut to whole hertz. The period word is the largest
    // value whose product with the tenths stays below 23040000. For CCIR1 digit 0, 19810 × 1163 =
    // 23039030 and 19810 × 1164 is already above, so the word is 1163. For 2400.0, 24000 × 960
    // equals the limit exactly, hence 959.
    const StdEntry& e = Std_table(Std_index(w.standard), w.digit);
    EXPECT_EQ(e.text, w.text);
    EXPECT_EQ(e.freqWord, w.freq);
    EXPECT_EQ(e.periodWord, w.period);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StdTableWords,
    ::testing::Values(WordCase{"CCIR1", 0, "1981.0", 1981, 1163},
                      WordCase{"CCIR1", 10, "2400.0", 2400, 959},  // exact quotient loses one
                      WordCase{"EIA", 0, "600.0", 600, 3839},
                      WordCase{"EURO", 0, "979.8", 979, 2351},  // fraction cut off
                      WordCase{"MODAT", 0, "657.5", 657, 3504},
                      WordCase{"MODAT", 14, "487.5", 487, 4726},
                      WordCase{"ZVEI3", 11, "0.0", 0, 0},  // no tone
                      WordCase{"PCCIR", 15, "0.0", 0, 0},
                      WordCase{"NATEL", 15, "2694.0", 2694, 855},
                      WordCase{"CCITT", 0, "400.0", 400, 5759}));

}  // namespace

TEST(StdTable, SixteenthRowIsEmpty) {
    // Row 15 holds no standard, so each of its digits has empty text and zero words.
    for (int d = 0; d < kDigits; ++d) {
        EXPECT_EQ(Std_table(15, d).text, "");
        EXPECT_EQ(Std_table(15, d).freqWord, 0);
        EXPECT_EQ(Std_table(15, d).periodWord, 0);
    }
    // Indexes outside the table give a zero entry instead of failing.
    EXPECT_EQ(Std_table(16, 0).freqWord, 0);
    EXPECT_EQ(Std_table(-1, 0).freqWord, 0);
}

TEST(StdTable, EveryToneHasWordsBelowItsQuotient) {
    for (int s = 0; s < kStandards; ++s) {
        for (int d = 0; d < kDigits; ++d) {
            const StdEntry& e = Std_table(s, d);
            // Digits without a tone have zero tenths and are skipped, since the period bound
            // cannot hold for them.
            if (e.tenths == 0) continue;
            EXPECT_EQ(e.freqWord, e.tenths / 10);
            EXPECT_LT(qint64(e.periodWord) * e.tenths, 23040000);
            EXPECT_GE(qint64(e.periodWord + 1) * e.tenths, 23040000);
        }
    }
}

TEST(StdTable, ShowGivesTheTrimmedTextsOfAStandard) {
    const QStringList modat = Std_show(Std_index("MODAT"));
    ASSERT_EQ(modat.size(), 16);
    EXPECT_EQ(modat[0], "657.5");
    EXPECT_EQ(modat[14], "487.5");
    // A digit without a tone shows "0.0".
    EXPECT_EQ(modat[10], "0.0");
    EXPECT_EQ(Std_show(10)[0], "600.0");  // EIA
}

TEST(StdNames, IndexAndName) {
    EXPECT_EQ(standardNames().size(), 15);
    EXPECT_EQ(Std_index("CCIR1"), 0);
    // Names are trimmed before the lookup, but matching is case-sensitive, and unknown or empty
    // names give 255.
    EXPECT_EQ(Std_index("  MODAT "), 14);
    EXPECT_EQ(Std_index("modat"), 255);
    EXPECT_EQ(Std_index(""), 255);
    EXPECT_EQ(Std_name(5), "ZVEI3");
    // Any index outside 0..14 names nothing.
    EXPECT_EQ(Std_name(15), "");
    EXPECT_EQ(Std_name(255), "");
    EXPECT_EQ(Std_name(-1), "");
}

TEST(DigitCodes, BothWays) {
    const struct {
        const char* text;
        int code;
    } cases[] = {{"0", 0},   {"9", 9},   {"A", 10}, {"F", 15},  {"a", 255},
                 {"G", 255}, {" ", 255}, {"", 255}, {"12", 255}};
    // Only a single uppercase hex character maps to 0..15. Everything else, lowercase included,
    // gives 255.
    for (const auto& c : cases) EXPECT_EQ(Digit_code(c.text), c.code) << c.text;
    EXPECT_EQ(Digit_char(0), "0");
    EXPECT_EQ(Digit_char(15), "F");
    // Codes outside 0..15 show as a space.
    for (int code : {16, 17, 200, 255, -1}) EXPECT_EQ(Digit_char(code), " ") << code;
}

TEST(CodeText, FiveCodesFromTheRecord) {
    MemoryImage area = makeAreaImage();
    const quint8 bytes[] = {1, 2, 3, 255, 255, 10, 11, 16, 0, 15};
    for (int i = 0; i < 10; ++i) area.set(3, i, bytes[i]);
    // Code_text reads five bytes from the given column of the row and shows each through
    // Digit_char.
    EXPECT_EQ(Code_text(area, 3, 0), "123  ");
    EXPECT_EQ(Code_text(area, 3, 5), "AB 0F");  // codes above 15 show a space
    EXPECT_EQ(Code_text(area, 3, 10), "     ");
}

TEST(CodeStore, TrimsPadsAndConvertsEachCharacter) {
    MemoryImage area = makeAreaImage();
    // Text is trimmed, each character converted and the rest padded with 255: " 12 " becomes 1, 2,
    // 255, 255, 255.
    Code_store(" 12 ", area, 0, 0);
    Code_store("12G45", area, 0, 5);
    Code_store("ABCDEF", area, 0, 10);  // only five characters are stored
    // Byte 15 is never written and keeps the 0xFF of makeAreaImage.
    const int expected[] = {1, 2, 255, 255, 255, 1, 2, 255, 4, 5, 10, 11, 12, 13, 14, 255};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(area.at(0, i), expected[i]) << i;
}

TEST(StandardSettings, EncodeWritesTheTableAndTheSettings) {
    StandardSettings s;
    s.setDefaults();
    s.cells[2][StandardSettings::kDuration] = "abc";  // not numeric: 0
    s.cells[3][StandardSettings::kGroup] = " ";       // no digit: 255
    MemoryImage area = makeAreaImage();
    // The four tables from 0x2000, 0x2100, 0x2200 and 0x2300 take the low and high bytes of the
    // frequency word, then of the period word. Each row is a standard and each column a digit.
    s.encode(area);
    // CCIR1 digit 0: 1981 = 0x07BD, 1163 = 0x048B.
    EXPECT_EQ(area.at(areaRow(0x2000), 0), 0xBD);
    EXPECT_EQ(area.at(areaRow(0x2100), 0), 0x07);
    EXPECT_EQ(area.at(areaRow(0x2200), 0), 0x8B);
    EXPECT_EQ(area.at(areaRow(0x2300), 0), 0x04);
    // Row 15 of each table belongs to no standard and is written as zeros.
    for (quint16 base : {0x20F0, 0x21F0, 0x22F0, 0x23F0})
        for (int d = 0; d < 16; ++d) EXPECT_EQ(area.at(areaRow(base), d), 0) << base;
    // Each standard's settings record sits at 0x2400 + 16 × index: duration divided by ten, then
    // the group digit, then the repeat digit.
    EXPECT_EQ(area.at(areaRow(0x2400), 0), 10);  // CCIR1 100 ms
    EXPECT_EQ(area.at(areaRow(0x2400), 1), 10);  // "A"
    EXPECT_EQ(area.at(areaRow(0x2400), 2), 14);  // "E"
    EXPECT_EQ(area.at(areaRow(0x2420), 0), 0);
    EXPECT_EQ(area.at(areaRow(0x2430), 1), 255);
    EXPECT_EQ(area.at(areaRow(0x24A0), 0), 3);    // EIA 30 ms
    EXPECT_EQ(area.at(areaRow(0x2400), 3), 255);  // not a setting: untouched
    EXPECT_EQ(area.at(areaRow(0x24F0), 0), 255);
}

TEST(StandardSettings, DecodeShowsDurationsAndDigits) {
    MemoryImage area = makeAreaImage();
    // 12 shows as "120" and 16, not a digit, as a space.
    area.set(areaRow(0x2400), 0, 12);
    area.set(areaRow(0x2400), 1, 16);
    area.set(areaRow(0x2400), 2, 3);
    StandardSettings s;
    s.decode(area);
    EXPECT_EQ(s.cells[0][StandardSettings::kDuration], "120");
    EXPECT_EQ(s.cells[0][StandardSettings::kGroup], " ");
    EXPECT_EQ(s.cells[0][StandardSettings::kRepeat], "3");
    MemoryImage again = makeAreaImage();
    s.encode(again);
    EXPECT_EQ(again.at(areaRow(0x2400), 1), 255);  // the space is written as no digit
}

TEST(Lists, DurationAndDigitEntries) {
    EXPECT_EQ(durationList().size(), 19);
    // 19 entries from 20 to 200 step by ten.
    EXPECT_EQ(durationList().first(), "20");
    EXPECT_EQ(durationList().last(), "200");
    EXPECT_EQ(digitList().join(""), "0123456789ABCDEF");
}
