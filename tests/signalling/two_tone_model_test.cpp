// The 2-tone model: pair codes, frequency and period words, the codec of 0x2D00..0x2FFF,
// the rules of the cells and tone boxes, and the ".2tone" file.
#include "signalling/two_tone_model.h"

#include <gtest/gtest.h>

#include "signalling/two_tone_area.h"

using namespace corvane;
using namespace corvane::two_tone;

namespace {

// Reads a little-endian 16-bit word, low byte first, so bytes E9 03 give 1001.
int wordAt(const QByteArray& area, int offset) {
    return quint8(area.at(offset)) | (quint8(area.at(offset + 1)) << 8);
}

// Writes value low byte first, the inverse of wordAt for values up to 0xFFFF.
void putWord(QByteArray& area, int offset, int value) {
    area[offset] = char(value & 0xFF);
    area[offset + 1] = char(value >> 8);
}

/// A model whose every field differs from the defaults.
TwoToneModel fullModel() {
    TwoToneModel m;
    // Each field gets a row-dependent value, so a field dropped or moved to another row changes
    // the comparison.
    for (int n = 0; n < kRows; ++n) {
        m.encode[n] = {300 + 97 * n, 3000 - 101 * n};
        for (int g = 0; g < kGroups; ++g)
            m.decode[n][g] = DecodeGroup{(n + g) % kPairs, (n * g) % 4, (n + 3 * g) % 17};
        m.Tone_set_store(
            n, {hertzText(400 + n), hertzText(800 + n), hertzText(1600 + n), hertzText(2900 + n)});
    }
    // Edge cases that must also survive a round trip: an empty group, a response and alert without
    // a pair, a zero encode row, and changed durations.
    m.decode[7][2] = DecodeGroup{};
    m.decode[8][1] = DecodeGroup{kNone, 2, 16};  // a response and alert without a pair
    m.encode[9] = {0, 0};
    m.firstDuration = 0;
    m.secondDuration = 100;
    m.gap = 7;
    m.resetTime = 79;
    return m;
}

// Tone_sets are compared row by row, so a failure names the row.
void expectSameFields(const TwoToneModel& a, const TwoToneModel& b) {
    EXPECT_EQ(a.encode, b.encode);
    EXPECT_EQ(a.firstDuration, b.firstDuration);
    EXPECT_EQ(a.secondDuration, b.secondDuration);
    EXPECT_EQ(a.gap, b.gap);
    EXPECT_EQ(a.resetTime, b.resetTime);
    EXPECT_EQ(a.decode, b.decode);
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(a.Tone_sets[r], b.Tone_sets[r]) << r;
}

}  // namespace

TEST(TwoToneCodes, PairCodesAndTexts) {
    const QStringList pairs = {"A-B", "A-C", "A-D", "B-A", "B-C", "B-D",
                               "C-A", "C-B", "C-D", "D-A", "D-B", "D-C"};
    EXPECT_EQ(pairList(), pairs);
    for (int i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(Pair_code(pairs[i]), i);
        EXPECT_EQ(Pair_text(i), pairs[i]);
    }
    // Anything but an exact listed pair maps to 255, including other case, spacing and same-letter
    // pairs. Codes from 12 up give empty text.
    for (const char* other : {"", "A-A", "a-b", "A-E", " A-B"}) EXPECT_EQ(Pair_code(other), 255);
    EXPECT_EQ(Pair_text(12), "");
    EXPECT_EQ(Pair_text(255), "");
}

TEST(TwoToneCodes, FrequencyAndPeriodWords) {
    // A frequency half rounds up: 1000.5 gives 1001.
    EXPECT_EQ(frequencyWord(1000.6), 1001);
    EXPECT_EQ(frequencyWord(1000.5), 1001);
    EXPECT_EQ(frequencyWord(1000.4), 1000);
    // These period words equal 2304000 divided by the frequency, for example 2304000 / 300 = 7680.
    EXPECT_EQ(periodWord(300), 7680);
    EXPECT_EQ(periodWord(3000), 768);
    EXPECT_EQ(periodWord(1000), 2304);
    EXPECT_EQ(hertzText(1981), "1981.0");
    EXPECT_EQ(durationList().size(), kDurationEntries);
    EXPECT_EQ(durationList().value(60), "600");
    EXPECT_EQ(resetList().value(59), "6000");
    EXPECT_EQ(resetList().last(), "8000");
    // Blanks, letters, exponents, nan, inf, signs, inner spaces and extra dots are refused;
    // surrounding spaces and a trailing dot are accepted.
    for (const char* bad :
         {"", " ", "abc", "1e3", "nan", "inf", "-500", "10 00", "1000abc", "1.2.3"})
        EXPECT_FALSE(hertzValue(bad)) << bad;
    EXPECT_EQ(hertzValue(" 1000.6 "), 1000.6);
    EXPECT_EQ(hertzValue("1000."), 1000.0);
}

TEST(TwoToneRules, EncodeCellsTakeWholeHertzFrom300To3000) {
    // typed is left in column 1 of row 3, whose word starts at 1500; cell is the text shown
    // afterwards and word the value then stored.
    struct Case {
        const char* typed;
        const char* cell;  // old text "1500.0"
        int word;
        bool message;
    } cases[] = {
        {"1000.6", "1001.0", 1001, false}, {"1000.5", "1001.0", 1001, false},
        {"300", "300.0", 300, false},      {"3000", "3000.0", 3000, false},
        {"299.9", "1500.0", 1500, true},   {"3000.4", "1500.0", 1500, true},
        {"abc", "1500.0", 1500, true},     {"", "1500.0", 1500, false},
        {"   ", "1500.0", 1500, false},
    };
    // The range is checked before rounding, so 299.9 and 3000.4 are refused with a prompt and keep
    // 1500. Empty or blank input keeps the old word silently.
    for (const Case& c : cases) {
        TwoToneModel m;
        m.encode[3] = {1500, 0};
        const EntryOutcome o = m.encodeCellLeft(3, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(o.text, c.cell) << c.typed;
        EXPECT_EQ(m.encode[3][0], c.word) << c.typed;
        EXPECT_EQ(bool(o.message), c.message) << c.typed;
        if (o.message) {
            EXPECT_EQ(o.message->text.in(false), "Frequency range 300Hz to 3000Hz");
            EXPECT_EQ(o.message->text.in(true), "频率范围在 300.0 HZ - 3000.0 HZ 之间  ！");
            EXPECT_EQ(o.message->title.in(false), "Operate Prompt\"");
        }
    }
    TwoToneModel m;
    // Column 2's word sits 8 bytes into the row: row 3 at 3 * 16 + 8 = 56.
    m.encodeCellLeft(3, 2, "1000.6");
    EXPECT_EQ(wordAt(m.Two_tone_encode(), 3 * 16 + 8), 1001);
    m.clearEncodeRow(3);
    EXPECT_EQ(m.encodeCellText(3, 1), "");
    EXPECT_EQ(m.encodeCellText(3, 2), "");
}

TEST(TwoToneRules, ToneBoxesRoundHalvesToEven) {
    struct Case {
        const char* typed;
        const char* text;
        bool refused;
    } cases[] = {{"1000.5", "1000.0", false},
                 {"1001.5", "1002.0", false},
                 {"1000.6", "1001.0", false},
                 {"300", "300.0", false},
                 {"", "", false},
                 {"299", "", true},
                 {"3001", "", true},
                 {"x", "", true}};
    for (const Case& c : cases) {
        // Tone boxes round halves to even, so 1000.5 gives 1000 and 1001.5 gives 1002. A refused
        // entry gives empty text, a message and a request to keep focus.
        const EntryOutcome o = TwoToneModel::toneBoxLeft(QString::fromUtf8(c.typed));
        EXPECT_EQ(o.text, c.text) << c.typed;
        EXPECT_EQ(bool(o.message), c.refused) << c.typed;
        EXPECT_EQ(o.keepFocus, c.refused) << c.typed;
    }
}

TEST(TwoToneRules, ToneSetsStoreFrequencyAndPeriodWords) {
    TwoToneModel m;
    // A period word is stored beside each frequency, 2304 for 1000 Hz, and the boxes show the
    // stored texts back.
    m.Tone_set_store(6, {"1000.0", "", "300.0", "3000.0"});
    EXPECT_EQ(m.toneWord(6, 0), 1000);
    EXPECT_EQ(m.periodOf(6, 0), 2304);
    EXPECT_EQ(m.toneWord(6, 2), 300);
    EXPECT_EQ(m.periodOf(6, 2), 7680);
    EXPECT_EQ(m.periodOf(6, 3), 768);
    EXPECT_EQ(m.Tone_set_show(6), (TwoToneModel::ToneBoxes{"1000.0", "", "300.0", "3000.0"}));

    // An emptied box does not clear the stored tone; a double click on the row number does.
    m.Tone_set_store(6, {"", "", "", ""});
    EXPECT_EQ(m.toneWord(6, 0), 1000);
    // clearDecodeRow empties the boxes, zeroes every Tone_sets byte of the row and resets each
    // group.
    m.clearDecodeRow(6);
    EXPECT_EQ(m.Tone_set_show(6), TwoToneModel::ToneBoxes{});
    for (quint8 b : m.Tone_sets[6]) EXPECT_EQ(b, 0);
    for (const DecodeGroup& g : m.decode[6]) EXPECT_EQ(g, DecodeGroup{});
}

TEST(TwoToneRules, DecodeCellsTakeTheirChoiceAndNeedAPair) {
    TwoToneModel m;
    m.decode[4].fill(DecodeGroup{});
    // A response or alert of a group without a pair is emptied again.
    m.decodeCellLeft(4, 5, m.preselected(4, 5));
    m.decodeCellLeft(4, 6, 3);
    EXPECT_EQ(m.decode[4][1], DecodeGroup{});
    // Empty cells preselect "A-B" and "2.Transpond".
    m.decodeCellLeft(4, 4, m.preselected(4, 4));
    m.decodeCellLeft(4, 5, m.preselected(4, 5));
    // The alert is stored one above the chosen index: index 15 becomes 16, and a stored 7
    // preselects 6.
    m.decodeCellLeft(4, 6, 15);
    EXPECT_EQ(m.decode[4][1], (DecodeGroup{0, 2, 16}));
    EXPECT_EQ(m.decodeCellText(4, 4, false), "A-B");
    EXPECT_EQ(m.decodeCellText(4, 5, false), "2.Transpond");
    EXPECT_EQ(m.decodeCellText(4, 5, true), "2.回复");
    EXPECT_EQ(m.decodeCellText(4, 6, false), "16");
    // A cell that holds a value preselects it, so leaving it unchanged keeps it.
    m.decode[5][0] = DecodeGroup{2, 3, 7};
    EXPECT_EQ(m.preselected(5, 1), 2);
    EXPECT_EQ(m.preselected(5, 2), 3);
    EXPECT_EQ(m.preselected(5, 3), 6);
    EXPECT_EQ(TwoToneModel::decodeChoices(12, false), alertList());
    EXPECT_EQ(TwoToneModel::decodeChoices(1, false), pairList());
    EXPECT_EQ(TwoToneModel::decodeChoices(2, false).size(), 4);
}

// The expected bytes are built by hand: encode words at 16 * row and 16 * row + 8, and durations
// at 0xF0 to 0xF2. Decode rows of 12 bytes start at 0x100. Tone sets from 0x200 hold four
// frequency words, then four period words. The reset entry is at 0x2F0.
TEST(TwoToneCodec, DefaultsEncodeByteExact) {
    const TwoToneModel m;
    QByteArray expected(kAreaBytes, char(0));
    const int codes[][3] = {{0, 1981, 1124},  {1, 1358, 1446},  {2, 1540, 1640}, {11, 2200, 970},
                            {12, 1060, 1160}, {13, 1400, 1530}, {14, 1670, 1830}};
    for (const auto& c : codes) {
        putWord(expected, 16 * c[0], c[1]);
        putWord(expected, 16 * c[0] + 8, c[2]);
    }
    expected[0xF0] = 60;
    expected[0xF1] = 60;
    expected[0xF2] = 30;
    const int forward[12] = {0, 1, 1, 4, 2, 2, 8, 3, 3, 9, 0, 4};
    const int backward[12] = {9, 0, 4, 8, 3, 3, 4, 2, 2, 0, 1, 1};
    for (int n = 0; n < kRows; ++n) {
        for (int i = 0; i < 12; ++i) {
            // Rows 0, 1 and 13 share one pattern and row 14 another; every other decode byte is
            // 255.
            const int v = (n == 0 || n == 1 || n == 13) ? forward[i] : n == 14 ? backward[i] : 255;
            expected[0x100 + 16 * n + i] = char(v);
        }
    }
    const int sets[][5] = {{0, 1981, 1124, 1197, 1275},
                           {1, 1358, 1446, 1540, 1640},
                           {13, 2200, 970, 1060, 1160},
                           {14, 1400, 1530, 1670, 1830}};
    for (const auto& s : sets) {
        for (int i = 0; i < 4; ++i) {
            putWord(expected, 0x200 + 16 * s[0] + 2 * i, s[1 + i]);
            putWord(expected, 0x200 + 16 * s[0] + 8 + 2 * i, periodWord(s[1 + i]));
        }
    }
    expected[0x2F0] = 59;
    EXPECT_EQ(m.Two_tone_encode(), expected);
    // 2304000 / 1981 is about 1163.05, stored as 1163.
    EXPECT_EQ(periodWord(1981), 1163);
}

TEST(TwoToneCodec, DecodeShowsWhatTheCellsCanHold) {
    QByteArray area(kAreaBytes, char(0));
    putWord(area, 0, 3001);  // out of range: an empty cell, written back as 0
    putWord(area, 8, 299);
    putWord(area, 16, 300);
    putWord(area, 24, 3000);
    const int decodeRow[12] = {12, 7, 20, 255, 255, 255, 11, 4, 0, 3, 3, 16};
    for (int i = 0; i < 12; ++i) area[0x100 + i] = char(decodeRow[i]);
    area[0xF0] = char(150);
    area[0xF1] = char(100);
    area[0xF2] = char(5);
    area[0x2F0] = char(200);
    putWord(area, 0x200 + 16 * 9, 5000);  // a tone word beyond the range is shown as it is

    // selectedRow starts at 7 to show that decoding resets it to 0.
    TwoToneModel m;
    m.selectedRow = 7;
    m.Two_tone_decode(area);
    EXPECT_EQ(m.encodeCellText(0, 1), "");
    EXPECT_EQ(m.encodeCellText(0, 2), "");
    EXPECT_EQ(m.encodeCellText(1, 1), "300.0");
    EXPECT_EQ(m.encodeCellText(1, 2), "3000.0");
    // Out-of-range pairs and alerts show empty; out-of-range responses show 0.None.
    EXPECT_EQ(m.decodeCellText(0, 1, false), "");        // pair 12
    EXPECT_EQ(m.decodeCellText(0, 2, false), "0.None");  // response 7
    EXPECT_EQ(m.decodeCellText(0, 3, false), "");        // alert 20
    EXPECT_EQ(m.decodeCellText(0, 4, false), "");
    EXPECT_EQ(m.decodeCellText(0, 7, false), "D-C");
    EXPECT_EQ(m.decodeCellText(0, 8, false), "0.None");  // response 4
    EXPECT_EQ(m.decodeCellText(0, 9, false), "0");
    EXPECT_EQ(m.decodeCellText(0, 11, true), "3.提醒并回");
    EXPECT_EQ(m.decodeCellText(0, 12, false), "16");
    // Values beyond their lists are clamped: reset 200 becomes the last entry, which encodes as
    // 79.
    EXPECT_EQ(m.firstDuration, 100);  // clamped to "1000"
    EXPECT_EQ(m.secondDuration, 100);
    EXPECT_EQ(m.gap, 5);
    EXPECT_EQ(m.resetTime, kResetEntries - 1);
    EXPECT_EQ(m.selectedRow, 0);
    EXPECT_EQ(m.Tone_set_show(9)[0], "5000.0");

    const QByteArray back = m.Two_tone_encode();
    EXPECT_EQ(wordAt(back, 0), 0);
    EXPECT_EQ(wordAt(back, 8), 0);
    EXPECT_EQ(wordAt(back, 16), 300);
    EXPECT_EQ(wordAt(back, 24), 3000);
    // Group 0 comes back as 255, 0, 255, and group 2's response 4 is written as 0.
    const int written[12] = {255, 0, 255, 255, 255, 255, 11, 0, 0, 3, 3, 16};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(quint8(back[0x100 + i]), written[i]) << i;
    EXPECT_EQ(back.mid(0xF0, 3), QByteArray("\x64\x64\x05", 3));
    EXPECT_EQ(quint8(back[0x2F0]), 79);
    EXPECT_EQ(wordAt(back, 0x200 + 16 * 9), 5000);
}

// Decoding into a model with cleared groups and encoding again must reproduce every field and the
// same bytes.
TEST(TwoToneCodec, EveryFieldSurvivesEncodeAndDecode) {
    const TwoToneModel source = fullModel();
    const QByteArray area = source.Two_tone_encode();
    TwoToneModel back;
    back.decode.fill({});
    back.Two_tone_decode(area);
    expectSameFields(back, source);
    EXPECT_EQ(back.Two_tone_encode(), area);
}

TEST(TwoToneFile, RoundTripsAndRefusesBadFiles) {
    const TwoToneModel source = fullModel();
    const QByteArray file = fileBytes(source);
    // A saved file has 48 CRLF-terminated lines.
    EXPECT_EQ(file.count("\r\n"), 48);
    TwoToneModel loaded;
    number_file::Error error;
    ASSERT_TRUE(loadFile(loaded, file, &error)) << error.eng.toStdString();
    expectSameFields(loaded, source);
    EXPECT_EQ(fileBytes(loaded), file);

    // An extra number, a cut tail, a lone number and a non-numeric token are each refused, and the
    // model keeps its fields.
    for (const QByteArray& bad : {file + " 1", file.left(file.size() - 8), QByteArray(" 300 "),
                                  QByteArray(file).replace(" 0 ", " x ")}) {
        TwoToneModel m;
        const TwoToneModel before = m;
        EXPECT_FALSE(loadFile(m, bad, &error));
        expectSameFields(m, before);
    }
}
