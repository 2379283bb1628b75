// The settings model: lists and defaults, decode and encode byte for byte, interlocks, the
// checks of the text boxes and the .menu file.
#include "options/options_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "options/leading_number.h"
#include "options/options_texts.h"
#include "core/app_state.h"
#include "core/code_tables.h"

using namespace corvane;
using namespace corvane::options;

namespace {

// Fixture for the model tests. The frequency limits are set before setDefaults, so the defaults
// follow a 136..175 range. The defaults test then expects limits 136 and 174 in row 3 and band
// frequencies inside that range.
struct ModelTest : ::testing::Test {
    ModelTest() {
        state.setFreqLimits(136, 175);
        model.setDefaults();
    }

    /// Bytes of a blank area with the given settings bytes and VFO records.
    static OptionBytes bytes(std::initializer_list<std::pair<int, int>> settings = {},
                             std::array<quint8, 32> a = {}, std::array<quint8, 32> b = {}) {
        // Settings pairs are offset then value, and each value is cut to 8 bits by the cast.
        // Offsets not listed keep whatever OptionBytes starts with. Each VFO record is 32 zero
        // bytes unless given.
        OptionBytes out;
        for (auto [k, v] : settings) out.settings[size_t(k)] = quint8(v);
        out.vfoA = a;
        out.vfoB = b;
        return out;
    }
    // Builds a 32-byte record that is all zero except the given byte indices.
    static std::array<quint8, 32> vfo(std::initializer_list<std::pair<int, int>> fields) {
        std::array<quint8, 32> r{};
        for (auto [k, v] : fields) r[size_t(k)] = quint8(v);
        return r;
    }
    // Copies one 16-byte image row into ints, so a whole row compares with EXPECT_EQ and prints
    // readably on failure.
    static std::vector<int> row(const MemoryImage& image, int r) {
        std::vector<int> out;
        for (int c = 0; c < 16; ++c) out.push_back(image.at(r, c));
        return out;
    }

    AppState state;
    OptionsModel model{state};
};

// Empty when the outcome has no message, so a missing message fails the comparison instead of
// dereferencing null. chn picks the Chinese text.
QString text(const Outcome& o, bool chn = false) {
    return o.message ? o.message->in(chn) : QString();
}

}  // namespace

// The number is read at the start of the text after leading spaces, and any tail is ignored. "1e3"
// gives 1, so no exponent is read, and text without a number gives 0. scaled(2) is the value in
// hundredths rounded to an integer: ".125" is 12.5 hundredths and rounds to the even 12, while
// "1.0051" is 100.51 and rounds to 101.
TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
    struct Case {
        const char* text;
        double value;
        qint64 scaled2;
    } cases[] = {
        {"", 0, 0},           {"abc", 0, 0},         {"  12abc", 12, 1200},
        {"12.6", 12.6, 1260}, {"-3.5", -3.5, -350},  {".125", 0.125, 12},
        {"0.135", 0.135, 14}, {"1.005", 1.005, 100}, {"1.0051", 1.0051, 101},
        {"007", 7, 700},      {"1e3", 1, 100},
    };
    for (const Case& c : cases) {
        const auto n = LeadingNumber::parse(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(n.value(), c.value) << c.text;
        EXPECT_EQ(n.scaled(2), c.scaled2) << c.text;
    }
    // Ties break to even: 12.5 gives 12 and 13.5 gives 14.
    EXPECT_EQ(LeadingNumber::parse("12.5").rounded(), 12);
    EXPECT_EQ(LeadingNumber::parse("13.5").rounded(), 14);
    // The comparison is exact: one millionth above 175 already compares greater. A twenty-digit
    // number, too long for a 64-bit integer, still compares greater.
    EXPECT_EQ(LeadingNumber::parse("175.000001").compare(175), 1);
    EXPECT_EQ(LeadingNumber::parse("175.000").compare(175), 0);
    EXPECT_EQ(LeadingNumber::parse("-0").compare(0), 0);
    EXPECT_EQ(LeadingNumber::parse("99999999999999999999").compare(175), 1);
}

TEST(OptionLists, EntriesAndDefaultsInBothLanguages) {
    // Forty entries from "15" to "600"; the default index selects "60".
    EXPECT_EQ(listSize(List::Tot), 40);
    EXPECT_EQ(listEntries(List::Tot, false).first(), "15");
    EXPECT_EQ(listEntries(List::Tot, false).last(), "600");
    EXPECT_EQ(listEntries(List::Tot, false).value(listInfo(List::Tot).defaultIndex), "60");
    EXPECT_EQ(listEntries(List::DtmfSt, false).first(), "OFF All ");
    EXPECT_EQ(listEntries(List::DtmfSt, true).last(), "发射时按键侧音+发射身份码侧音");
    // The Vox entries are the same in both languages.
    EXPECT_EQ(listEntries(List::Vox, true), listEntries(List::Vox, false));
    EXPECT_EQ(listSize(List::Vox), 11);
    EXPECT_EQ(listEntries(List::PttDelay, false).size(), 31);
    // The offset lists step by 50 kHz: entry 1 is "00.050", entry 12 is 12 × 50 = 600 kHz, and
    // entry 1999 is 99.950 MHz.
    EXPECT_EQ(listEntries(List::OffsetB, false).size(), 2000);
    EXPECT_EQ(listEntries(List::OffsetA, false)[1], "00.050");
    EXPECT_EQ(listEntries(List::OffsetA, false)[12], "00.600");
    EXPECT_EQ(listEntries(List::OffsetA, false).last(), "99.950");
    // The decode tests show how the 261 tone entries are split. Entry 0 is OFF, entries 1 to 50
    // are frequencies in Hz, and entries 51 to 260 are DCS codes, ending with "D754I".
    EXPECT_EQ(listEntries(List::RToneA, false).size(), 261);
    EXPECT_EQ(listEntries(List::TToneB, false)[260], "D754I");
    EXPECT_EQ(listEntries(List::WnA, false)[1], "NARROR");
    EXPECT_EQ(listEntries(List::StepB, false)[3], "12.50 KHZ");
    EXPECT_EQ(listEntries(List::SInfoA, false).first(), "1");
    EXPECT_EQ(listEntries(List::SpMuteB, false)[2], "QT/DQT OR OPTSIG");
    EXPECT_EQ(listEntries(List::Pf1, true)[2], "收音");
    EXPECT_EQ(listEntries(List::MdfA, false)[2], "Channel+Frequency");
    // Control names are compared exactly as they stand, including their different capitals for
    // bands A and B.
    EXPECT_STREQ(listInfo(List::OptSigB).control, "Combo_OptSig_b");
    EXPECT_STREQ(listInfo(List::OptSigA).control, "Combo_Optsig_a");
    EXPECT_STREQ(listInfo(List::TxpB).label, "Label_txp_b");
}

// Defaults, written out: the settings image of a window freshly opened on a 136..174 MHz
// radio with 128 channels.
TEST_F(ModelTest, DefaultsEncodeByteForByte) {
    // The image has twelve rows of 16 bytes. Rows 0 to 5 hold the 96 settings bytes, with offset k
    // at row k/16, column k%16. Rows 6 and 7 are VFO A, rows 8 and 9 VFO B, and rows 10 and 11
    // stay zero here. Row 2 column 14 holds the channel total 128. Row 3 columns 5 to 12 hold the
    // limits 136, 174, 136, 174 as BCD pairs (0x01, 0x36 is 136). Rows 6 and 8 carry one frequency
    // digit per byte from column 8.
    const MemoryImage image = model.encode();
    const std::vector<std::vector<int>> expected = {
        {1, 0, 5, 1, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 1, 1},
        {1, 0, 5, 1, 0, 0, 0, 0, 0, 10, 0, 2, 1, 2, 1, 0},
        {0, 0, 3, 1, 2, 0, 0, 0, 0, 0, 0x1B, 0, 0, 0, 128, 2},
        {7, 1, 9, 4, 6, 0x01, 0x36, 0x01, 0x74, 0x01, 0x36, 0x01, 0x74, 0, 0, 0},
        std::vector<int>(16, 0),
        std::vector<int>(16, 0),
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 6, 0, 2, 5, 0, 0},
        {0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 7, 4, 6, 2, 5, 0, 0},
        {0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0},
        std::vector<int>(16, 0),
        std::vector<int>(16, 0),
    };
    for (int r = 0; r < kImageRows; ++r)
        EXPECT_EQ(row(image, r), expected[size_t(r)]) << "row " << r;
    // These match the digits 1,3,6,0,2,5,0,0 and 1,7,4,6,2,5,0,0 in rows 6 and 8.
    EXPECT_EQ(model.text(TextBox::FreqA), "136.02500");
    EXPECT_EQ(model.text(TextBox::FreqB), "174.62500");
    EXPECT_EQ(model.text(TextBox::MenuPwd), "271946");
    // Dual watch is on by default, so its A/B list is enabled.
    EXPECT_TRUE(model.enabled(List::TdrAb));
}

// With every settings byte at 0xFF, each list index clamps to its last entry instead of going out
// of range, and each check reads as set.
TEST_F(ModelTest, SettingsBytesBeyondTheirListSelectTheLastEntry) {
    OptionBytes b = bytes();
    b.settings.fill(0xFF);
    b.settings[46] = 100;  // a sound channel total, so no message gets in the way
    model.decode(b);
    for (List l : {List::Tot, List::Sql, List::Voice, List::DtmfSt, List::Vox, List::Abr,
                   List::Ring, List::ScanRev, List::PttId, List::PttDelay, List::TdrAb, List::Pf1,
                   List::Pf2, List::WtLed, List::RxLed, List::TxLed, List::MdfA, List::MdfB})
        EXPECT_EQ(model.index(l), listSize(l) - 1) << listInfo(l).control;
    EXPECT_EQ(model.listText(List::Tot, false), "600");
    for (Check c : {Check::Lock, Check::Autolk, Check::Bcl, Check::Beep, Check::Save, Check::Ani,
                    Check::Radio, Check::AlarmSound, Check::AlarmVantorOld, Check::ChannMenu,
                    Check::ChannInit, Check::ChannSyn})
        EXPECT_TRUE(model.checked(c)) << checkInfo(c).control;
    // The all-ones flag byte also turns on channel mode and band B.
    EXPECT_TRUE(model.channelMode());
    EXPECT_TRUE(model.bandB());
    EXPECT_FALSE(model.checked(Check::Tdr));  // synchronous display clears dual watch
}

// Worked examples of the two areas, decoded and encoded again.
TEST_F(ModelTest, WorkedExamplesDecodeAndEncode) {
    // Band A record. Digits 1,3,6,0,2,5,0,0 in bytes 8 to 15 give 136.02500. Receive tone 0x029E
    // is 670 tenths, which is 67.0 Hz. The transmit tone has a high byte of 0, so its low byte
    // 0x17 = 23 selects entry 50 + 23 = 73.
    const auto a = vfo({{8, 1},
                        {9, 3},
                        {10, 6},
                        {11, 0},
                        {12, 2},
                        {13, 5},
                        {14, 0},
                        {15, 0},
                        {19, 6},  // 0.600 MHz
                        {22, 0x9E},
                        {23, 0x02},
                        {24, 0x17},
                        {25, 0x00}});
    // Band B record. 66.02500 lies below the range yet decodes as it is. Offset digits 0,0,0,0,7,5
    // in bytes 16 to 21 make 75 kHz. The receive tone 0xFFFF is OFF, and the transmit tone 0x0401
    // is 1025 tenths, which is 102.5 Hz.
    const auto b = vfo({{8, 0},
                        {9, 6},
                        {10, 6},
                        {11, 0},
                        {12, 2},
                        {13, 5},  // 66.025 MHz
                        {20, 7},
                        {21, 5},  // 75 kHz
                        {22, 0xFF},
                        {23, 0xFF},
                        {24, 0x01},
                        {25, 0x04}});
    // Channel total 64 sits at offset 46, and the four limits are BCD pairs at offsets 53 to 60:
    // 0x0136, 0x0174, 0x0066 and 0x0100.
    model.decode(bytes({{46, 64},
                        {53, 0x01},
                        {54, 0x36},
                        {55, 0x01},
                        {56, 0x74},
                        {57, 0x00},
                        {58, 0x66},
                        {59, 0x01},
                        {60, 0x00}},
                       a, b));
    EXPECT_EQ(model.text(TextBox::PvfoD0), "136");
    EXPECT_EQ(model.text(TextBox::PvfoD1), "174");
    EXPECT_EQ(model.text(TextBox::PvfoT0), "066");
    EXPECT_EQ(model.text(TextBox::PvfoT1), "100");
    EXPECT_EQ(model.text(TextBox::FreqA), "136.02500");
    EXPECT_EQ(model.text(TextBox::FreqB), "66.02500");
    // 600 kHz / 50 gives entry 12; 75 kHz / 50 is 1.5, which rounds to the even entry 2.
    EXPECT_EQ(model.index(List::OffsetA), 12);
    EXPECT_EQ(model.index(List::OffsetB), 2);
    EXPECT_EQ(model.listText(List::RToneA, false), "67.0");
    EXPECT_EQ(model.index(List::RToneA), 1);
    EXPECT_EQ(model.index(List::TToneA), 73);
    EXPECT_EQ(model.index(List::RToneB), 0);
    // 102.5 Hz is no entry of the list: kept as its text.
    EXPECT_EQ(model.index(List::TToneB), -1);
    EXPECT_EQ(model.listText(List::TToneB, false), "102.5");
    // Decoding pushes the channel total into the shared AppState.
    EXPECT_EQ(state.channTotal(), 64);

    const MemoryImage image = model.encode();
    // The limits go back as the same BCD pairs, at settings offsets 53, 54 and 57, 58 (row 3
    // columns 5, 6, 9, 10).
    EXPECT_EQ(row(image, 3)[5], 0x01);
    EXPECT_EQ(row(image, 3)[6], 0x36);
    EXPECT_EQ(row(image, 3)[9], 0x00);
    EXPECT_EQ(row(image, 3)[10], 0x66);
    EXPECT_EQ(row(image, 6), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 6, 0, 2, 5, 0, 0}));
    EXPECT_EQ(row(image, 7),
              (std::vector<int>{0, 0, 0, 6, 0, 0, 0x9E, 0x02, 0x17, 0, 0, 0, 0, 0, 0, 0}));
    // B's frequency goes back unchanged as the digits 0,6,6,0,2,5.
    EXPECT_EQ(row(image, 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 0, 2, 5, 0, 0}));
    // 75 kHz was shown as entry 2 (100 kHz); the tone text goes back as 1025 tenths.
    EXPECT_EQ(row(image, 9),
              (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0x01, 0x04, 0, 0, 0, 0, 0, 0}));
}

// The offset in kHz is stored as six decimal digits in bytes 16 to 21, least significant in byte
// 21. The entry is kHz / 50 rounded half to even, capped at the last entry. So 26 gives 0.52 and
// entry 1, 125 gives 2.5 and entry 2, 99926 gives 1998.52 and entry 1999, and 999999 is capped at
// 1999.
TEST_F(ModelTest, OffsetsRoundToTheNearestEntryHalfToEven) {
    struct Case {
        int khz;
        int entry;
    } cases[] = {{0, 0},    {25, 0},       {26, 1},       {75, 2},       {125, 2},
                 {600, 12}, {99950, 1999}, {99926, 1999}, {999999, 1999}};
    for (const Case& c : cases) {
        std::array<quint8, 32> a{};
        int v = c.khz;
        // Peels off one decimal digit per byte from the right; 999999 fills all six digits.
        for (int k = 21; k >= 16; --k, v /= 10) a[size_t(k)] = quint8(v % 10);
        model.decode(bytes({{46, 128}}, a));
        EXPECT_EQ(model.index(List::OffsetA), c.entry) << c.khz;
    }
}

// Tone pairs are little-endian 16-bit values. A high byte of 0 makes the low byte a DCS number
// selecting entry 50 + low: 0xD2 = 210 gives 260, and 211 or more gives OFF. A nonzero high byte
// gives tenths of Hz: 0x03E8 = 1000 is 100.0, entry 13. A frequency missing from the list gets
// index -1 and shows its text: 0x0100 = 256 is "25.6". 0x0000 and the pairs with low byte 0xFF
// read as OFF.
TEST_F(ModelTest, TonePairsDecode) {
    struct Case {
        int low, high;
        int entry;
        const char* shown;
    } cases[] = {
        {0x00, 0x00, 0, "OFF"},
        {0xFF, 0xFF, 0, "OFF"},
        {0xFF, 0x02, 0, "OFF"},
        {0x17, 0x00, 73, "D132N"},
        {0x01, 0x00, 51, "D023N"},
        {0xD2, 0x00, 260, "D754I"},
        {0x9E, 0x02, 1, "67.0"},
        {0x75, 0x03, 9, "88.5"},
        {0xE8, 0x03, 13, "100.0"},
        {0x00, 0x01, -1, "25.6"},
        {0xE4, 0x07, -1, "202.0"},
        // A DCS number beyond the table names no code: no tone.
        {0xD3, 0x00, 0, "OFF"},
        {0xFE, 0x00, 0, "OFF"},
    };
    for (const Case& c : cases) {
        model.decode(bytes({{46, 128}}, vfo({{22, c.low}, {23, c.high}})));
        EXPECT_EQ(model.index(List::RToneA), c.entry) << c.low << " " << c.high;
        EXPECT_EQ(model.listText(List::RToneA, false), c.shown) << c.low << " " << c.high;
    }
}

// A tone kept as text is encoded from its text. 202.0 Hz becomes 2020 = 0x07E4 at A's transmit
// tone bytes (row 7 columns 8, 9). 26.1 Hz becomes 261 = 0x0105 at B's receive tone bytes (row 9
// columns 6, 7).
TEST_F(ModelTest, ToneTextThatIsNoEntrySurvivesEncodeAndDecode) {
    model.decode(bytes({{46, 128}}, vfo({{24, 0xE4}, {25, 0x07}}), vfo({{22, 0x05}, {23, 0x01}})));
    const MemoryImage image = model.encode();
    EXPECT_EQ(image.at(7, 8), 0xE4);
    EXPECT_EQ(image.at(7, 9), 0x07);
    EXPECT_EQ(image.at(9, 6), 0x05);
    EXPECT_EQ(image.at(9, 7), 0x01);
    // A fresh model decoding the encoded image shows the texts survive through the bytes alone.
    OptionsModel again(state);
    // Turns the 12-row image back into settings bytes and the two records.
    again.decode(OptionBytes::fromImage(image));
    EXPECT_EQ(again.listText(List::TToneA, false), "202.0");
    EXPECT_EQ(again.listText(List::RToneB, false), "26.1");
    // Choosing an entry replaces the text.
    again.setIndex(List::TToneA, 2);
    EXPECT_EQ(again.listText(List::TToneA, false), "69.3");
}

TEST_F(ModelTest, ErasedRecordsShowSoundValues) {
    OptionBytes b;
    b.settings.fill(0xFF);
    b.vfoA.fill(0xFF);
    b.vfoB.fill(0xFF);
    const Outcome o = model.decode(b);
    // 255 is taken as 200 and refused by the channel total box.
    EXPECT_EQ(text(o), "Channel select from 1 to 128 .");
    EXPECT_EQ(model.text(TextBox::ChannTotal), "128");
    EXPECT_EQ(state.channTotal(), 128);
    // No decimal digits: the band's default frequency, offset and limits.
    EXPECT_EQ(model.text(TextBox::FreqA), "136.02500");
    EXPECT_EQ(model.text(TextBox::FreqB), "174.62500");
    EXPECT_EQ(model.index(List::OffsetA), 12);
    EXPECT_EQ(model.text(TextBox::PvfoD0), "136");
    EXPECT_EQ(model.text(TextBox::PvfoT1), "174");
    EXPECT_EQ(model.index(List::RToneA), 0);
    EXPECT_EQ(model.index(List::ScrB), 8);
    EXPECT_EQ(model.index(List::StepA), 4);
    EXPECT_EQ(model.index(List::SInfoA), 14);
    EXPECT_EQ(model.index(List::TxpA), 1);
    // Password bytes above 9 show as several characters; the box's check refuses them later.
    EXPECT_EQ(model.text(TextBox::MenuPwd), "255255255255255255");
    // The 18-character text draws the length message only when the box is left.
    EXPECT_EQ(text(model.leave(TextBox::MenuPwd)), "Password length is 6 digit.");

    // A limit with one bad nibble stands in for the box's own limit; a good one is kept.
    model.decode(bytes({{46, 128}, {53, 0x01}, {54, 0x3A}, {55, 0x01}, {56, 0x70}}));
    EXPECT_EQ(model.text(TextBox::PvfoD0), "136");
    EXPECT_EQ(model.text(TextBox::PvfoD1), "170");
}

// The channel total byte is offset 46. Values 1 to 128 are shown and pushed to AppState. 0 and
// anything above 128 show "128" with a message and leave AppState's total (77 here) unchanged.
TEST_F(ModelTest, ChannelTotalFromTheRadio) {
    struct Case {
        int byte;
        const char* shown;
        bool message;
        int total;
    } cases[] = {{0, "128", true, 77},   {1, "1", false, 1},     {128, "128", false, 128},
                 {129, "128", true, 77}, {201, "128", true, 77}, {77, "77", false, 77}};
    for (const Case& c : cases) {
        // Resetting the state total on each pass shows which cases write it.
        state.setChannTotal(77);
        const Outcome o = model.decode(bytes({{46, c.byte}}));
        EXPECT_EQ(model.text(TextBox::ChannTotal), c.shown) << c.byte;
        EXPECT_EQ(o.hasMessage(), c.message) << c.byte;
        EXPECT_EQ(state.channTotal(), c.total) << c.byte;
    }
}

// Sets one value of each kind of field, then reads the image by settings offset. at(k) maps offset
// k to row k/16, column k%16, so at(46) is row 2 column 14.
TEST_F(ModelTest, EveryNamedSettingEncodesAtItsOffset) {
    model.setIndex(List::Tot, 39);
    model.setIndex(List::Sql, 9);
    model.setIndex(List::Vox, 10);
    model.setIndex(List::TdrAb, 1);
    model.setIndex(List::TxLed, 3);
    model.setCheck(Check::Lock, true);
    model.setCheck(Check::Beep, false);
    model.setCheck(Check::AlarmVantorOld, true);
    model.setChannelMode(true);
    model.setBandB(true);
    // "12.5" becomes 12 on encode, half to even. " 12a4 " becomes one byte per character with the
    // spaces dropped and the letter as 0, padded with zeros to six bytes.
    model.setText(TextBox::ChannTotal, "12.5");
    model.setText(TextBox::MenuPwd, " 12a4 ");
    // "99" encodes as the BCD pair 0x00, 0x99 at offsets 59 and 60.
    model.setText(TextBox::PvfoT1, "99");
    model.setIndex(List::SftB, 2);
    model.setIndex(List::SInfoB, 14);
    model.setIndex(List::SpMuteB, 1);
    model.setIndex(List::OptSigB, 1);
    model.setIndex(List::StepB, 4);
    model.setIndex(List::ScrB, 8);
    model.setIndex(List::TxpB, 1);
    model.setIndex(List::WnB, 1);
    model.setIndex(List::OffsetB, 1999);
    model.setIndex(List::RToneB, 50);
    model.setIndex(List::TToneB, 156);
    model.setText(TextBox::FreqB, "450.1");
    const MemoryImage image = model.encode();
    auto at = [&](int offset) { return int(image.at(offset / 16, offset % 16)); };
    EXPECT_EQ(at(6), 39);
    EXPECT_EQ(at(2), 9);
    EXPECT_EQ(at(7), 10);
    EXPECT_EQ(at(26), 1);
    EXPECT_EQ(at(36), 3);
    EXPECT_EQ(at(45), 1);
    // Beep off clears offset 15 to 0.
    EXPECT_EQ(at(15), 0);
    // Offset 42 packs flag bits. The default 0x1B stays, and channel mode and band B together add
    // 0x80 and 0x40.
    EXPECT_EQ(at(42), 0x80 | 0x40 | 0x1B);
    EXPECT_EQ(at(44), 1);
    EXPECT_EQ(at(46), 12);  // 12.5 rounds to the even 12
    EXPECT_EQ(std::vector<int>({at(47), at(48), at(49), at(50), at(51), at(52)}),
              std::vector<int>({1, 2, 0, 4, 0, 0}));
    EXPECT_EQ(at(59), 0x00);
    EXPECT_EQ(at(60), 0x99);
    // "450.1" is padded to the eight digits 4,5,0,1,0,0,0,0 in row 8 columns 8 to 15. Encoding
    // does not apply the range check made when the box is left.
    EXPECT_EQ(row(image, 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 0, 1, 0, 0, 0, 0}));
    // 99.950 MHz, 254.1 Hz (2541 = 0x09ED), D023I (156 - 50 = 106).
    EXPECT_EQ(row(image, 9), (std::vector<int>{0, 9, 9, 9, 5, 0, 0xED, 0x09, 106, 0, 0, 0, 0x2E,
                                               0x11, 0x48, 0xC0}));
}

TEST_F(ModelTest, Interlocks) {
    // Synchronous display clears dual watch; dual watch leaves synchronous display alone.
    EXPECT_TRUE(model.checked(Check::Tdr));
    EXPECT_TRUE(model.enabled(List::TdrAb));
    model.setCheck(Check::ChannSyn, true);
    EXPECT_FALSE(model.checked(Check::Tdr));
    // The A/B list's enabled state follows the dual-watch check.
    EXPECT_FALSE(model.enabled(List::TdrAb));
    model.setCheck(Check::Tdr, true);
    EXPECT_TRUE(model.checked(Check::ChannSyn));
    EXPECT_TRUE(model.enabled(List::TdrAb));

    // A scrambler clears the compander; the compander puts both scramblers off.
    model.setCheck(Check::Comp, true);
    model.setIndex(List::ScrB, 3);
    EXPECT_FALSE(model.checked(Check::Comp));
    model.setIndex(List::ScrA, 5);
    model.setCheck(Check::Comp, true);
    EXPECT_EQ(model.index(List::ScrA), 0);
    EXPECT_EQ(model.index(List::ScrB), 0);
    // Selecting scrambler entry 0 leaves the compander set.
    model.setIndex(List::ScrA, 0);
    EXPECT_TRUE(model.checked(Check::Comp));
}

TEST_F(ModelTest, InterlocksActDuringDecode) {
    // Both dual watch and synchronous display set, both the compander and a scrambler: the
    // later setting wins, whatever the window showed before.
    for (bool before : {false, true}) {
        model.setCheck(Check::ChannSyn, before);
        model.setCheck(Check::Comp, before);
        // VFO B byte 30 set to 3 is what selects scrambler entry 3 for band B.
        model.decode(bytes({{46, 128}, {0, 1}, {42, 0x20}, {32, 1}}, vfo({}), vfo({{30, 0x03}})));
        EXPECT_FALSE(model.checked(Check::Tdr)) << before;
        EXPECT_TRUE(model.checked(Check::ChannSyn)) << before;
        EXPECT_FALSE(model.checked(Check::Comp)) << before;
        EXPECT_EQ(model.index(List::ScrB), 3) << before;
    }
    // Without the 0x20 flag and the scrambler byte, the same two bytes leave dual watch and the
    // compander set. So the clearing above comes from the interlocks, not from the bytes.
    model.decode(bytes({{46, 128}, {0, 1}, {32, 1}}));
    EXPECT_TRUE(model.checked(Check::Tdr));
    EXPECT_TRUE(model.checked(Check::Comp));
}

// Typed text that matches an entry after trimming selects that entry, and a text that matches none
// selects entry 0. "d023n" finds "D023N", so letter case does not matter. A decoded tone kept as
// text ("26.1") cannot be typed back; it falls to OFF.
TEST_F(ModelTest, TypedListTextFallsBackToTheFirstEntry) {
    model.typeIntoList(List::Tot, "zz");
    EXPECT_EQ(model.listText(List::Tot, false), "15");
    model.typeIntoList(List::Tot, " 300 ");
    EXPECT_EQ(model.listText(List::Tot, false), "300");
    model.typeIntoList(List::Voice, "chinese");
    EXPECT_EQ(model.index(List::Voice), 2);
    model.decode(bytes({{46, 128}}, vfo({{22, 0x05}, {23, 0x01}})));
    model.typeIntoList(List::RToneA, "26.1");
    EXPECT_EQ(model.listText(List::RToneA, false), "OFF");
    model.typeIntoList(List::RToneA, "d023n");
    EXPECT_EQ(model.index(List::RToneA), 51);
}

// A change is refused at once, with a message and the text reset to "128", when it has no leading
// number or its value is outside 1..128 before rounding. "0.9" is refused even though it would
// round to 1. An accepted text stays as typed, and leaving the box rounds it half to even into
// AppState: 12.6 gives 13, 12.5 gives 12 and "64abc" gives 64.
TEST_F(ModelTest, ChannelTotalBox) {
    struct Case {
        const char* typed;
        bool message;  // on the change itself
        const char* shown;
        int total;  // after leaving the box (a refused text has become "128")
    } cases[] = {{"", true, "128", 128},      {"0", true, "128", 128},
                 {"129", true, "128", 128},   {"12.6", false, "12.6", 13},
                 {"12.5", false, "12.5", 12}, {"1", false, "1", 1},
                 {"128", false, "128", 128},  {"64abc", false, "64abc", 64},
                 {"abc", true, "128", 128},   {"0.9", true, "128", 128}};
    for (const Case& c : cases) {
        state.setChannTotal(50);
        const Outcome o = model.setText(TextBox::ChannTotal, c.typed);
        EXPECT_EQ(o.hasMessage(), c.message) << c.typed;
        if (c.message) {
            EXPECT_EQ(text(o), "Channel select from 1 to 128 .");
            EXPECT_EQ(text(o, true), "信道数在 1 - 128 之间选择");
            // Each message carries a title and the box to focus.
            EXPECT_EQ(o.title(false), "Operate Prompt");
            EXPECT_EQ(o.focus, TextBox::ChannTotal);
        }
        EXPECT_EQ(model.text(TextBox::ChannTotal), c.shown) << c.typed;
        // Leaving never adds a second message, since a refused text has already become "128".
        EXPECT_FALSE(model.leave(TextBox::ChannTotal).hasMessage()) << c.typed;
        EXPECT_EQ(state.channTotal(), c.total) << c.typed;
    }
}

// Leaving a frequency box formats the value to five decimals, and some values are snapped as the
// table fixes. The range reaches 175 exactly: 174.999999 is accepted and then shows 175.00000,
// while 175.000001 is refused. A value that is too high resets to 174.62500, and one too low,
// empty or without a number resets to 136.02500. Both boxes get the same resets, so the reset
// depends on the side of the range, not on the band.
TEST_F(ModelTest, FrequencyBoxes) {
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    } cases[] = {
        {"136", "136.00000", false},       {"145.6125", "145.61250", false},
        {"136.00375", "136.00375", false}, {"136.0126", "136.01250", false},
        {"136.01249", "136.01225", false}, {"136.000049", "136.00000", false},
        {"175", "175.00000", false},       {"174.999999", "175.00000", false},
        {"175.1", "174.62500", true},      {"175.000001", "174.62500", true},
        {"120", "136.02500", true},        {"135.9999", "136.02500", true},
        {"", "136.02500", true},           {"abc", "136.02500", true},
        {" 150.5xyz", "150.50000", false},
    };
    for (const Case& c : cases) {
        for (TextBox box : {TextBox::FreqA, TextBox::FreqB}) {
            model.setText(box, c.typed);
            const Outcome o = model.leave(box);
            EXPECT_EQ(model.text(box), c.shown) << c.typed;
            EXPECT_EQ(o.hasMessage(), c.message) << c.typed;
            if (c.message) {
                EXPECT_EQ(text(o), "Over the range of Work frequency .");
                EXPECT_EQ(text(o, true), "当前工作频率超出范围 ！");
                EXPECT_EQ(o.title(false), "Operate prompt");
                EXPECT_EQ(o.focus, box);
            }
        }
    }
}

// Leaving the box never changes its text. Empty or all-space text passes, and length is counted
// after trimming, so " 000000 " passes while 5 or 7 digits fail. A text starting with a letter, a
// minus or a full-width digit gets the range message, but "1a2b3c", which starts with a digit,
// passes.
TEST_F(ModelTest, PasswordBox) {
    struct Case {
        const char* typed;
        const Tr* message;
    } cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"123456", nullptr},
        {" 000000 ", nullptr},
        {"1a2b3c", nullptr},
        {"12345", &texts::kPasswordLength},
        {"1234567", &texts::kPasswordLength},
        {"a12345", &texts::kPasswordRange},
        {"-12345", &texts::kPasswordRange},
        {"９12345", &texts::kPasswordRange},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        model.setText(TextBox::MenuPwd, typed);
        const Outcome o = model.leave(TextBox::MenuPwd);
        // The message is compared as a pointer, so the outcome must point at the very Tr object in
        // texts.
        EXPECT_EQ(o.message, c.message) << c.typed;
        EXPECT_EQ(model.text(TextBox::MenuPwd), typed) << c.typed;
        if (c.message) {
            EXPECT_EQ(o.focus, TextBox::MenuPwd);
            EXPECT_EQ(o.title(false), "Operate Prompt");
        }
    }
    EXPECT_EQ(texts::kPasswordRange.in(false), "  Available Password from 000000 to 999999 ");
    EXPECT_EQ(texts::kPasswordRange.in(true), " 效验码的有效数字为 000000 - 999999 ");
}

// Each case fills all four boxes, leaves one, then checks the message and all four texts. A
// receive limit outside 136..174, or on the wrong side of the other receive limit, resets both
// receive limits to 136 and 174. A valid D0 raises lower transmit limits to itself: D0 150 lifts
// 140 and 145 to 150. A valid D1 lowers T1 to D1 but not below T0: T1 170 with D1 150 and T0 155
// becomes 155. T0 above T1, T1 above D1 and T1 below T0 move the box to the bound, with a message.
// T0 below D0 gives a message and changes nothing.
TEST_F(ModelTest, LimitBoxes) {
    // Receive limits may lie in 136..174 here.
    struct Case {
        const char* d0;
        const char* d1;
        const char* t0;
        const char* t1;
        TextBox left;
        const Tr* message;
        const char* after[4];
    } cases[] = {
        {"130",
         "170",
         "140",
         "150",
         TextBox::PvfoD0,
         &texts::kRxLowBelowWork,
         {"136", "174", "140", "150"}},
        {"160",
         "150",
         "150",
         "150",
         TextBox::PvfoD0,
         &texts::kRxLowAboveHigh,
         {"136", "174", "150", "150"}},
        {"150", "174", "140", "145", TextBox::PvfoD0, nullptr, {"150", "174", "150", "150"}},
        {"140", "174", "145", "150", TextBox::PvfoD0, nullptr, {"140", "174", "145", "150"}},
        {"140",
         "180",
         "145",
         "150",
         TextBox::PvfoD1,
         &texts::kRxHighAboveWork,
         {"136", "174", "145", "150"}},
        {"150",
         "140",
         "145",
         "150",
         TextBox::PvfoD1,
         &texts::kRxHighBelowLow,
         {"136", "174", "145", "150"}},
        {"140", "160", "145", "170", TextBox::PvfoD1, nullptr, {"140", "160", "145", "160"}},
        {"140", "150", "155", "170", TextBox::PvfoD1, nullptr, {"140", "150", "155", "155"}},
        {"140",
         "170",
         "160",
         "150",
         TextBox::PvfoT0,
         &texts::kTxLowAboveHigh,
         {"140", "170", "150", "150"}},
        {"136",
         "170",
         "130",
         "150",
         TextBox::PvfoT0,
         &texts::kTxLowBelowRxLow,
         {"136", "170", "130", "150"}},
        {"140", "170", "145", "165", TextBox::PvfoT0, nullptr, {"140", "170", "145", "165"}},
        {"140",
         "160",
         "145",
         "165",
         TextBox::PvfoT1,
         &texts::kTxHighAboveRxHigh,
         {"140", "160", "145", "160"}},
        {"140",
         "160",
         "150",
         "145",
         TextBox::PvfoT1,
         &texts::kTxHighBelowTxLow,
         {"140", "160", "150", "150"}},
        {"140", "160", "145", "150", TextBox::PvfoT1, nullptr, {"140", "160", "145", "150"}},
    };
    const TextBox boxes[] = {TextBox::PvfoD0, TextBox::PvfoD1, TextBox::PvfoT0, TextBox::PvfoT1};
    for (const Case& c : cases) {
        const char* before[] = {c.d0, c.d1, c.t0, c.t1};
        for (int i = 0; i < 4; ++i) model.setText(boxes[i], before[i]);
        // Only the check of the box being left runs.
        const Outcome o = model.leave(c.left);
        const std::string what = std::string(c.d0) + " " + c.d1 + " " + c.t0 + " " + c.t1;
        EXPECT_EQ(o.message, c.message) << what;
        if (c.message) {
            EXPECT_EQ(o.focus, c.left) << what;
            EXPECT_EQ(o.title(false), "Operate Prompt");
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(model.text(boxes[i]), c.after[i]) << what << " box " << i;
    }
    EXPECT_EQ(texts::kTxLowBelowRxLow.in(true), "下限发射频率不可小于下限接收频率");
}

// The file has 12 lines of 16 numbers, each written as " n " and ended by CR LF. Splitting on LF
// therefore gives 13 pieces, the last one empty, and a CR stays at the end of each line.
TEST_F(ModelTest, FileHasTwelveLinesAndRoundTrips) {
    const QByteArray file = model.fileBytes();
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 13);  // 12 lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    const QByteArray zeros = QByteArray(" 0 ").repeated(16) + "\r";
    for (int r : {4, 5, 10, 11}) EXPECT_EQ(lines[r], zeros) << r;
    EXPECT_EQ(lines[6], " 0  0  0  0  0  0  0  0  1  3  6  0  2  5  0  0 \r");

    OptionsModel other(state);
    other.setIndex(List::Tot, 0);
    other.setText(TextBox::FreqA, "150.00000");
    number_file::Error error;
    // Loading replaces every setting, so the Tot and FreqA values set on other give way to the
    // file's defaults.
    ASSERT_TRUE(other.loadFile(file, &error, nullptr));
    EXPECT_EQ(other.fileBytes(), file);
    EXPECT_EQ(other.text(TextBox::FreqA), "136.02500");
    EXPECT_EQ(other.text(TextBox::FreqB), "174.62500");
    EXPECT_EQ(other.listText(List::Tot, false), "60");
}

// A refused load leaves fileBytes byte for byte as before. A valid file needs exactly 192 = 12 ×
// 16 numbers, each an integer from 0 to 255. The English error names the count or quotes the bad
// token, and a Chinese text is always present.
TEST_F(ModelTest, BadFilesAreRefusedWithoutChange) {
    model.setIndex(List::Tot, 7);
    model.setText(TextBox::FreqA, "150.00000");
    const QByteArray before = model.fileBytes();
    // replace changes good in place, so the last case is the current file with the channel total
    // 128 turned into 1.5.
    QByteArray good = before;
    const struct {
        QByteArray content;
        const char* why;
    } cases[] = {
        {QByteArray(), "holds 0 numbers"},
        {QByteArray(" 1 ").repeated(191), "holds 191 numbers"},
        {QByteArray(" 1 ").repeated(193), "holds 193 numbers"},
        {QByteArray(" 1 ").repeated(100) + " 256 " + QByteArray(" 1 ").repeated(91), "\"256\""},
        {QByteArray(" 1 ").repeated(100) + " -1 " + QByteArray(" 1 ").repeated(91), "\"-1\""},
        {QByteArray(" 1 ").repeated(100) + " x " + QByteArray(" 1 ").repeated(91), "\"x\""},
        {good.replace(" 128 ", " 1.5 "), "\"1.5\""},
    };
    for (const auto& c : cases) {
        number_file::Error error;
        EXPECT_FALSE(model.loadFile(c.content, &error, nullptr)) << c.why;
        EXPECT_TRUE(error.eng.contains(QLatin1String(c.why))) << error.eng.toStdString();
        EXPECT_FALSE(error.chn.isEmpty());
        EXPECT_EQ(model.fileBytes(), before) << c.why;
    }
    // Commas and bare line ends separate numbers as well.
    QByteArray commas = before;
    // Double spaces between numbers become single commas and CR LF becomes a bare LF. The single
    // spaces at the line ends stay, so mixed separators are accepted.
    commas.replace("  ", ",").replace("\r\n", "\n");
    number_file::Error error;
    EXPECT_TRUE(model.loadFile(commas, &error, nullptr));
    EXPECT_EQ(model.fileBytes(), before);
}
