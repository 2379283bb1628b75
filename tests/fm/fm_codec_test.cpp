// The FM preset and band limit records, byte for byte, and the decimal reading of typed text.
#include "fm/fm_codec.h"

#include <gtest/gtest.h>

using namespace corvane::fm;

namespace {

Record recordOf(std::initializer_list<int> bytes) {
    // Places not given stay zero from the value initialization.
    Record r{};
    int i = 0;
    for (int b : bytes) r[i++] = quint8(b);
    return r;
}

// Short form of the unwritten byte value, to keep the byte tables readable.
constexpr int F = 0xFF;

}  // namespace

// Names sit in record bytes 8 to 15 by length: one or two letters start at byte 11, three or four
// at byte 10, five at byte 9, six at byte 8; in every case bytes 14 and 15 stay 0xFF.
TEST(FmCodec, NamesArePlacedByTheirLength) {
    const struct {
        const char* name;
        Record nameBytes;  // bytes 8..15 in the first eight places
    } cases[] = {
        {"A", recordOf({F, F, F, 'A', F, F, F, F})},
        {"AB", recordOf({F, F, F, 'A', 'B', F, F, F})},
        {"ABC", recordOf({F, F, 'A', 'B', 'C', F, F, F})},
        {"ABCD", recordOf({F, F, 'A', 'B', 'C', 'D', F, F})},
        {"ABCDE", recordOf({F, 'A', 'B', 'C', 'D', 'E', F, F})},
        {"ABCDEF", recordOf({'A', 'B', 'C', 'D', 'E', 'F', F, F})},
        {"ABCDEFGH", recordOf({'A', 'B', 'C', 'D', 'E', 'F', F, F})},  // cut to 6
        {"", recordOf({F, F, F, F, F, F, F, F})},
    };
    for (const auto& c : cases) {
        // A fixed valid frequency, so only the name bytes vary between cases.
        const Record r = encodePreset({QStringLiteral("88.00000"), QString::fromLatin1(c.name)});
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(r[8 + i], c.nameBytes[i]) << c.name << " byte " << 8 + i;
        const Preset back = decodePreset(r.data());
        // Decoding gives back at most the first six letters.
        EXPECT_EQ(back.name, QString::fromLatin1(c.name).left(6)) << c.name;
    }
}

// Eight digits: hundreds, tens and units of MHz, then five decimals; "107.98765" becomes
// 1,0,7,9,8,7,6,5, and "5.50000" keeps two leading zeros.
TEST(FmCodec, FrequencyDigitsBothWays) {
    const struct {
        const char* text;
        Digits digits;
    } cases[] = {
        {"87.50000", {0, 8, 7, 5, 0, 0, 0, 0}},  {"99.50000", {0, 9, 9, 5, 0, 0, 0, 0}},
        {"100.00000", {1, 0, 0, 0, 0, 0, 0, 0}}, {"103.90000", {1, 0, 3, 9, 0, 0, 0, 0}},
        {"88.00000", {0, 8, 8, 0, 0, 0, 0, 0}},  {"107.98765", {1, 0, 7, 9, 8, 7, 6, 5}},
        {"108.00000", {1, 0, 8, 0, 0, 0, 0, 0}}, {"5.50000", {0, 0, 5, 5, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cov_Freq(c.digits), QLatin1String(c.text));
        const Record r = encodePreset({QString::fromLatin1(c.text), QString()});
        // The frequency digits are the record's first eight bytes.
        EXPECT_TRUE(std::equal(c.digits.begin(), c.digits.end(), r.begin())) << c.text;
        EXPECT_EQ(decodePreset(r.data()).freq, QLatin1String(c.text));
    }
}

// A record decodes as empty when its digits sum to 0, when it is all 0xFF, or when any digit is
// above 9; in those cases the name bytes do not matter.
TEST(FmCodec, EmptyAndUnwrittenRecordsDecodeToEmptyRows) {
    const struct {
        const char* what;
        Record record;
        Preset expected;
    } cases[] = {
        {"digits add up to 0, name bytes ignored",
         recordOf({0, 0, 0, 0, 0, 0, 0, 0, 'H', 'E', 'L', 'L', 'O', '1', '2', '3'}),
         {}},
        {"never-written memory", recordOf({F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F}), {}},
        {"one digit above 9", recordOf({0, 9, 10, 5, 0, 0, 0, 0, F, F, F, 'A', F, F, F, F}), {}},
        {"spaces and fillers drop out of names",
         recordOf({0, 9, 5, 5, 0, 0, 0, 0, F, 'B', ' ', 'B', 'C', 0x7F, 0x80, 32}),
         {QStringLiteral("95.50000"), QStringLiteral("BBC\x7f")}},
        {"empty preset encodes as zeros and 0xFF", encodePreset({}), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodePreset(c.record.data()), c.expected) << c.what;
    // An empty preset encodes as eight zero digits, then 0xFF in all eight name bytes.
    EXPECT_EQ(encodePreset({}), recordOf({0, 0, 0, 0, 0, 0, 0, 0, F, F, F, F, F, F, F, F}));
}

TEST(FmCodec, TypedNumbersAreReadExactly) {
    const struct {
        const char* text;
        bool negative;
        qint64 units;
        bool beyond;
        qint64 rounded;
    } cases[] = {
        {"136", false, 13600000, false, 136},
        {" 136.5", false, 13650000, false, 136},
        {"137.5", false, 13750000, false, 138},
        {"136.500001", false, 13650000, true, 137},
        {"136.49999", false, 13649999, false, 136},
        {"", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {"95abc", false, 9500000, false, 95},
        {"-3.5", true, 350000, false, -4},
        {"0.1", false, 10000, false, 0},
        {"99999999999999999999", false, 100000000000000, false, 1000000000},
    };
    for (const auto& c : cases) {
        const Decimal d = Decimal::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(d.negative, c.negative) << c.text;
        EXPECT_EQ(d.units, c.units) << c.text;
        EXPECT_EQ(d.beyond, c.beyond) << c.text;
        EXPECT_EQ(d.roundedMhz(), c.rounded) << c.text;
    }
    // Texts are cut to whole MHz with five zero decimals; 136.5 gives "136.00000".
    EXPECT_EQ(wholeMhzText(u"136.5"), "136.00000");
    EXPECT_EQ(wholeMhzText(u"87"), "87.00000");
    // compare gives 1 above the whole MHz and -1 below it, even for a difference of 0.000001.
    EXPECT_EQ(Decimal::parse(u"108.000001").compare(108), 1);
    EXPECT_EQ(Decimal::parse(u"-0.000001").compare(0), -1);
    // The FM band runs from 87.5 to 108 MHz, both ends included.
    EXPECT_FALSE(inFmBand(Decimal::parse(u"87.4")));
    EXPECT_TRUE(inFmBand(Decimal::parse(u"87.5")));
    EXPECT_TRUE(inFmBand(Decimal::parse(u"108")));
    EXPECT_FALSE(inFmBand(Decimal::parse(u"108.000001")));
}

TEST(FmCodec, BandLimitsAsThreeDigitsEach) {
    // Each limit is three whole-MHz digits: "87" gives 0,8,7, an empty box 0,0,0 and "470.5"
    // 4,7,0.
    const auto digits = encodeBandLimits(
        {QStringLiteral("87"), QStringLiteral("108.00000"), QString(), QStringLiteral("470.5")});
    const std::array<quint8, 12> expected{0, 8, 7, 1, 0, 8, 0, 0, 0, 4, 7, 0};
    EXPECT_EQ(digits, expected);
    const quint8 good[] = {1, 3, 6};
    const quint8 bad[] = {1, 0xFF, 6};
    EXPECT_EQ(decodeLimit(good), 136);
    // A byte that is not a digit makes the whole limit unreadable.
    EXPECT_EQ(decodeLimit(bad), std::nullopt);
}
