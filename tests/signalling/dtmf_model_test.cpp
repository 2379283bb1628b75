// The DTMF model: digit codes, code fields, the codec of 0x0B00..0x0CCF, the filler, the
// input rules and the ".dtmf" file.
#include "signalling/dtmf_model.h"

#include <gtest/gtest.h>

#include "signalling/dtmf_area.h"

using namespace corvane;
using namespace corvane::dtmf;

namespace {

// The char cast keeps the low eight bits, so 0xFF and 200 can be listed as plain ints.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// Gives the five raw bytes codeField makes from a typed code, for comparison with bytes().
QByteArray fieldBytes(const QString& text) {
    const auto f = codeField(text);
    return QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
}

// Runs codeText over five given bytes, the reverse of fieldBytes.
QString textOf(std::initializer_list<int> values) {
    const QByteArray b = bytes(values);
    return codeText(reinterpret_cast<const quint8*>(b.constData()));
}

/// A model whose every field differs from the defaults.
DtmfModel fullModel() {
    DtmfModel m;
    // Rows get distinct numbers such as "100", "137" and "174". Rows 3 to 5 are then replaced to
    // cover the special characters, an empty row and a single letter.
    for (int n = 0; n < kEncodeRows; ++n) m.encode[n] = QString::number(100 + 37 * n);
    m.encode[3] = QStringLiteral("*#ABC");
    m.encode[4] = QString();
    m.encode[5] = QStringLiteral("D");
    // onTime 0 is the first list entry. offTime 195 is a value the decoder keeps unchanged.
    m.onTime = 0;
    m.offTime = 195;
    m.groupCode = QStringLiteral("#");
    m.ani = QStringLiteral("AB012");
    m.pttPress = true;
    m.pttRelease = false;
    m.rxDisable = true;
    m.txDisable = false;
    m.decode = {QStringLiteral("111"), QStringLiteral("2222"), QStringLiteral("33333"),
                QStringLiteral("*44"), QStringLiteral("#55"),  QStringLiteral("D66")};
    m.ctrlOnly = false;
    m.masterId = QStringLiteral("9876");
    m.viceId = QStringLiteral("0000");
    // Alternating rights make neighbouring bits of the two rights bytes differ: they encode to
    // 0x0A and 0x15.
    m.masterRights = {false, true, false, true, false};
    m.viceRights = {true, false, true, false, true};
    // A fixed clock makes the filler, and so the whole encoded area, repeatable.
    m.seconds = [] { return 0; };
    return m;
}

// Compares every editable field and leaves out seconds, the clock function, which cannot be
// compared.
void expectSameFields(const DtmfModel& a, const DtmfModel& b) {
    EXPECT_EQ(a.encode, b.encode);
    EXPECT_EQ(a.onTime, b.onTime);
    EXPECT_EQ(a.offTime, b.offTime);
    EXPECT_EQ(a.groupCode, b.groupCode);
    EXPECT_EQ(a.ani, b.ani);
    EXPECT_EQ(a.pttPress, b.pttPress);
    EXPECT_EQ(a.pttRelease, b.pttRelease);
    EXPECT_EQ(a.rxDisable, b.rxDisable);
    EXPECT_EQ(a.txDisable, b.txDisable);
    EXPECT_EQ(a.decode, b.decode);
    EXPECT_EQ(a.ctrlOnly, b.ctrlOnly);
    EXPECT_EQ(a.masterId, b.masterId);
    EXPECT_EQ(a.viceId, b.viceId);
    EXPECT_EQ(a.masterRights, b.masterRights);
    EXPECT_EQ(a.viceRights, b.viceRights);
}

}  // namespace

TEST(DtmfCodes, EveryCharacterHasItsByteAndBack) {
    const QString alphabet = QStringLiteral("0123456789*#ABCD");
    // The digits are their own codes. 10 is skipped, then * is 11, # 12 and A-D 13-16.
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < alphabet.size(); ++i) {
        EXPECT_EQ(Cov_c2d(alphabet.mid(i, 1)), codes[i]) << i;
        EXPECT_EQ(Cov_d2c(codes[i]), alphabet.mid(i, 1));
    }
    // Anything but one of those sixteen single characters maps to 0xFF: lower case, a space, an
    // empty or two-digit text, a non-Latin character.
    for (const char* other : {"a", "d", "E", " ", "", "12", "+", "\xe4\xb8\x80"})
        EXPECT_EQ(Cov_c2d(QString::fromUtf8(other)), 0xFF) << other;
    EXPECT_EQ(Cov_d2c(10), "");
    // 10 and every byte above 16 have no character and give an empty string.
    for (int b = 17; b <= 255; ++b) EXPECT_EQ(Cov_d2c(b), "") << b;
}

TEST(DtmfCodes, FieldsAreFiveBytesFirstCharacterFirst) {
    // Characters fill the field from its first byte, and unused bytes stay 0xFF.
    EXPECT_EQ(fieldBytes("12"), bytes({1, 2, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(fieldBytes("0"), bytes({0, 0xFF, 0xFF, 0xFF, 0xFF}));  // 0, never 10
    EXPECT_EQ(fieldBytes(""), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Surrounding spaces are dropped before encoding, so four characters leave one 0xFF.
    EXPECT_EQ(fieldBytes(" *#AD "), bytes({11, 12, 13, 16, 0xFF}));
    EXPECT_EQ(fieldBytes("95162"), bytes({9, 5, 1, 6, 2}));

    EXPECT_EQ(textOf({1, 2, 0xFF, 0xFF, 0xFF}), "12");
    // A byte without a character is skipped and reading goes on with the next one.
    EXPECT_EQ(textOf({1, 10, 3, 0xFF, 0xFF}), "13");  // 10 has no character
    EXPECT_EQ(textOf({0xFF, 1, 2, 3, 4}), "");        // a leading 0xFF is the empty code
    // 17 and 200 are skipped, so five bytes give three characters.
    EXPECT_EQ(textOf({0, 17, 16, 200, 11}), "0D*");
}

TEST(DtmfCodes, CodeCheckRefusesTooLongThenWrongCharacters) {
    struct Case {
        const char* text;
        const char* english;  // empty: valid
    } cases[] = {
        {"", ""},
        {"12345", ""},
        {"*#ABC", ""},
        {"D", ""},
        {"123456", "Group Digits Max 5 Bits."},
        {"      ", "Group Digits Max 5 Bits."},
        {"abcdefg", "Group Digits Max 5 Bits."},
        {"a", "Groupdigits only by 0 to 9 and* # A B C D."},
        {"12d", "Groupdigits only by 0 to 9 and* # A B C D."},
        {"1 2", "Groupdigits only by 0 to 9 and* # A B C D."},
        {" 12", "Groupdigits only by 0 to 9 and* # A B C D."},
        {"12 ", "Groupdigits only by 0 to 9 and* # A B C D."},
        {" ", "Groupdigits only by 0 to 9 and* # A B C D."},
        {"E", "Groupdigits only by 0 to 9 and* # A B C D."},
    };
    // Length is judged before characters. Six spaces or seven letters report the length rule,
    // while a single space or one wrong letter reports the character rule.
    for (const Case& c : cases) {
        const auto message = Code_check(QString::fromUtf8(c.text));
        if (!*c.english) {
            EXPECT_FALSE(message) << c.text;
            continue;
        }
        ASSERT_TRUE(message) << c.text;
        EXPECT_EQ(message->text.in(false), c.english) << c.text;
        EXPECT_EQ(message->title.in(false), "Operate Prompt\"");
        EXPECT_EQ(message->title.in(true), "操作提示");
    }
    EXPECT_EQ(Code_check("1234567")->text.in(true), "码组位数最大为 5 位 ！");
    EXPECT_EQ(Code_check("x")->text.in(true), "码组字符只能是 0 - 9 或 * # A B C D  ！");
}

TEST(DtmfRules, CodeBoxesHoldThreeToFiveValidCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* message;  // English, empty for none
        bool keepFocus;
    } left[] = {
        {"", "", "", true},
        {"1", "1", " The Group Digits range is 3 - 5 Bits.", true},
        {"12", "12", " The Group Digits range is 3 - 5 Bits.", true},
        {"123", "123", "", false},
        {"12345", "12345", "", false},
        {"12a", "", "Groupdigits only by 0 to 9 and* # A B C D.", true},
        {"123456", "", "Group Digits Max 5 Bits.", true},
    };
    // On leaving, an empty box keeps the focus without a message. One or two characters are kept
    // with the range message and focus. Three to five pass. A wrong or too-long text is emptied.
    for (const Case& c : left) {
        const EntryOutcome o = DtmfModel::codeBoxLeft(QString::fromUtf8(c.typed));
        EXPECT_EQ(o.text, c.kept) << c.typed;
        EXPECT_EQ(o.keepFocus, c.keepFocus) << c.typed;
        EXPECT_EQ(o.message ? o.message->text.in(false) : QString(), c.message) << c.typed;
    }
    EXPECT_EQ(DtmfModel::codeBoxLeft("12").message->title.in(false), "Operate Prompt");

    // While typing: an invalid text is emptied at once.
    EXPECT_EQ(DtmfModel::codeChanged("C70").text, "C70");
    EXPECT_FALSE(DtmfModel::codeChanged("C70").message);
    const EntryOutcome lower = DtmfModel::codeChanged("c");
    EXPECT_EQ(lower.text, "");
    EXPECT_TRUE(lower.keepFocus);
    EXPECT_EQ(lower.message->text.in(false), "Groupdigits only by 0 to 9 and* # A B C D.");
}

TEST(DtmfRules, GridCodesHoldOneToFiveCharactersOrNone) {
    // Unlike codeBoxLeft, editorLeft accepts an empty text and releases the focus.
    EXPECT_EQ(DtmfModel::editorLeft("1").text, "1");
    EXPECT_FALSE(DtmfModel::editorLeft("1").keepFocus);
    EXPECT_EQ(DtmfModel::editorLeft("").text, "");
    EXPECT_FALSE(DtmfModel::editorLeft("").keepFocus);
    EXPECT_EQ(DtmfModel::editorLeft("1b").text, "");
    EXPECT_TRUE(DtmfModel::editorLeft("1b").keepFocus);

    // cellLeft(old, typed): a valid or empty text replaces the old one. A too-long one restores
    // the old text with the length message.
    EXPECT_EQ(DtmfModel::cellLeft("95162", "7").text, "7");
    EXPECT_EQ(DtmfModel::cellLeft("95162", "").text, "");
    const EntryOutcome tooLong = DtmfModel::cellLeft("95162", "123456");
    EXPECT_EQ(tooLong.text, "95162");
    EXPECT_EQ(tooLong.message->text.in(false), "Group Digits Max 5 Bits.");

    // An emptied grid cell is written as five 0xFF bytes.
    DtmfModel m;
    m.encode[0] = QString();
    m.encode[1] = QStringLiteral("7");
    // Encode rows start 0x10 bytes apart, so row 1's field begins at 0x10.
    const QByteArray area = m.Dtmf_encode();
    EXPECT_EQ(area.mid(0x00, 5), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(area.mid(0x10, 5), bytes({7, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(DtmfCodec, DefaultsEncodeByteExact) {
    DtmfModel m;
    m.seconds = [] { return 0; };
    // Every byte not set below stays 0xFF.
    QByteArray expected(kWriteBytes, char(0xFF));
    expected.replace(0x000, 5, bytes({9, 5, 1, 6, 2}));
    expected.replace(0x0E0, 5, bytes({9, 5, 8, 1, 3}));
    // With the clock at 0, every filler byte in 0x100..0x17F is 0.
    expected.replace(0x100, 128, QByteArray(128, char(0)));
    expected.replace(0x180, 5, bytes({15, 7, 0, 4, 0xFF}));    // C704
    expected.replace(0x185, 5, bytes({14, 5, 8, 1, 0xFF}));    // B581
    expected.replace(0x18A, 5, bytes({16, 9, 2, 6, 0xFF}));    // D926
    expected[0x18F] = 0;                                       // RX and TX enabled
    expected.replace(0x190, 5, bytes({15, 3, 1, 8, 0xFF}));    // C318
    expected.replace(0x195, 5, bytes({14, 0, 7, 2, 0xFF}));    // B072
    expected.replace(0x19A, 5, bytes({16, 6, 4, 9, 0xFF}));    // D649
    expected[0x19F] = 1;                                       // control by the IDs only
    expected.replace(0x1A0, 5, bytes({3, 1, 7, 4, 7}));        // 31747
    expected.replace(0x1A5, 5, bytes({6, 2, 0, 5, 3}));        // 62053
    expected.replace(0x1AA, 5, bytes({0xFF, 1, 1, 4, 0xFF}));  // "P114": P has no code
    expected[0x1AF] = 2;                                       // sent on release
    // 0x1B0 holds the master rights and 0x1B1 the vice rights, one bit each with the first right
    // in bit 0. So 0x1F is all five master rights and 0x03 the first two vice rights.
    expected[0x1B0] = 0x1F;
    expected[0x1B1] = 0x03;
    // 0x1B2 and 0x1B3 are onTime and offTime as indexes into timeList; index 3 reads "80".
    expected[0x1B2] = 3;
    expected[0x1B3] = 3;
    expected[0x1B4] = 11;  // "*"
    EXPECT_EQ(m.Dtmf_encode(), expected);
    EXPECT_EQ(timeList().value(3), "80");
}

TEST(DtmfCodec, EveryFieldSurvivesEncodeAndDecode) {
    const DtmfModel source = fullModel();
    const QByteArray area = source.Dtmf_encode();
    DtmfModel back;
    // Decoding gets only the first kReadBytes. Yet with the clock fixed again, re-encoding
    // reproduces the full area, filler included.
    back.Dtmf_decode(area.left(kReadBytes));
    expectSameFields(back, source);
    back.seconds = [] { return 0; };
    EXPECT_EQ(back.Dtmf_encode(), area);
    // Master false,true,false,true,false sets bits 1 and 3 (0x0A). Vice sets bits 0, 2 and 4
    // (0x15).
    EXPECT_EQ(area.mid(0x1B0, 2), bytes({0x0A, 0x15}));
    // rxDisable is bit 0 of 0x18F. pttPress alone writes 1 at 0x1AF, where the defaults'
    // release-only wrote 2. ctrlOnly false writes 0.
    EXPECT_EQ(area[0x18F], char(1));
    EXPECT_EQ(area[0x1AF], char(1));
    EXPECT_EQ(area[0x19F], char(0));
}

TEST(DtmfCodec, DecodeClampsIndexesAndReadsFlagsAsBits) {
    // Everything starts at 0xFF, so every code field reads empty. Each byte set below tests one
    // decoding rule.
    QByteArray area(kReadBytes, char(0xFF));
    area[0x1B2] = char(200);
    area[0x1B3] = char(195);
    area[0x18F] = char(0x02);
    area[0x19F] = char(0x40);
    area[0x1AF] = char(0xFC);
    area[0x1B0] = char(0xF0);
    area[0x1B1] = char(0x0F);
    area[0x1B4] = char(5);
    DtmfModel m;
    m.Dtmf_decode(area);
    // 200 is past the time list, so onTime clamps to its last entry. 195 for offTime stays.
    EXPECT_EQ(m.onTime, kTimeEntries - 1);
    EXPECT_EQ(timeList().value(m.onTime), "2000");
    EXPECT_EQ(m.offTime, 195);
    // 0x02 sets only bit 1, the TX flag, so RX stays enabled.
    EXPECT_FALSE(m.rxDisable);
    EXPECT_TRUE(m.txDisable);
    EXPECT_TRUE(m.ctrlOnly);  // any non-zero value
    // 0xFC has bits 0 and 1 clear, so neither PTT flag is set, although every higher bit is one.
    EXPECT_FALSE(m.pttPress);
    EXPECT_FALSE(m.pttRelease);
    // Only the low five bits count: 0xF0 leaves bit 4, the fifth master right, and 0x0F gives the
    // first four vice rights.
    EXPECT_EQ(m.masterRights, (std::array<bool, 5>{false, false, false, false, true}));
    EXPECT_EQ(m.viceRights, (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_EQ(m.groupCode, "5");  // shown although the list offers only * # A-D
    for (const QString& s : m.encode) EXPECT_EQ(s, "");
    EXPECT_EQ(m.ani, "");
}

TEST(DtmfCodec, GroupCodeWritesOneCharacterOrNothing) {
    struct Case {
        const char* text;
        int byte;
    } cases[] = {{"5", 5},   {"*", 11},    {" # ", 12}, {"D", 16},
                 {"", 0xFF}, {"AB", 0xFF}, {"a", 0xFF}, {"x", 0xFF}};
    // Only one known character, after trimming, is encoded. Empty text, two characters, lower case
    // or an unknown letter all write 0xFF.
    for (const Case& c : cases) {
        DtmfModel m;
        m.groupCode = QString::fromUtf8(c.text);
        EXPECT_EQ(quint8(m.Dtmf_encode().at(0x1B4)), c.byte) << c.text;
    }
}

TEST(DtmfCodec, FillerFollowsTheSecondsOfTheClock) {
    // j × s ÷ k, halves to the even neighbour.
    EXPECT_EQ(fillerByte(8, 16, 1), 0);  // 0.5
    EXPECT_EQ(fillerByte(8, 16, 3), 2);  // 1.5
    EXPECT_EQ(fillerByte(5, 18, 9), 2);  // 2.5
    // 15×59÷16 = 55.31 and 15×59÷23 = 38.48 round to the nearer whole number. j = 0 gives 0 at any
    // second.
    EXPECT_EQ(fillerByte(15, 16, 59), 55);
    EXPECT_EQ(fillerByte(15, 23, 59), 38);
    EXPECT_EQ(fillerByte(0, 16, 59), 0);

    DtmfModel m;
    m.seconds = [] { return 17; };
    const QByteArray at17 = m.Dtmf_encode();
    m.seconds = [] { return 42; };
    const QByteArray at42 = m.Dtmf_encode();
    m.seconds = [] { return 0; };
    const QByteArray at0 = m.Dtmf_encode();
    // The filler is rows k = 16..23 of sixteen bytes, byte j within a row, which is 0x100..0x17F.
    for (int k = 16; k <= 23; ++k) {
        for (int j = 0; j < 16; ++j) {
            const int i = k * 16 + j;
            EXPECT_EQ(quint8(at17[i]), fillerByte(j, k, 17));
            EXPECT_EQ(quint8(at42[i]), fillerByte(j, k, 42));
            EXPECT_EQ(at0[i], 0);
        }
    }
    EXPECT_EQ(quint8(at42[23 * 16 + 15]), 27);  // 15 × 42 ÷ 23 = 27.39
    // Only the filler differs between writes at different seconds.
    EXPECT_NE(at17.mid(0x100, 128), at42.mid(0x100, 128));
    EXPECT_EQ(at17.left(0x100), at42.left(0x100));
    EXPECT_EQ(at17.mid(0x180), at42.mid(0x180));

    // The clock is read for every filler byte.
    int calls = 0;
    // The counter wraps at 60 like the seconds. 128 calls means one clock read per filler byte,
    // none elsewhere.
    m.seconds = [&calls] { return ++calls % 60; };
    m.Dtmf_encode();
    EXPECT_EQ(calls, 128);
}

TEST(DtmfFile, RoundTripsTheWholeWriteArea) {
    DtmfModel source = fullModel();
    source.seconds = [] { return 33; };
    const QByteArray file = fileBytes(source);
    const QList<QByteArray> lines = file.split('\n');
    // 29 lines of 16 numbers give 464 numbers.
    ASSERT_EQ(lines.size(), 30);  // 29 lines and the end after the last CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 29; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r'));
        EXPECT_EQ(lines[i].simplified().split(' ').size(), 16);
    }
    // fullModel's row 0 is "100", so the line opens with bytes 1, 0, 0 and then 0xFF for the
    // unused field bytes, each number set between spaces.
    EXPECT_TRUE(file.startsWith(" 1  0  0  255  255  255 "));  // "100", then 0xFF to the line end

    DtmfModel loaded;
    number_file::Error error;
    ASSERT_TRUE(loadFile(loaded, file, &error)) << error.eng.toStdString();
    expectSameFields(loaded, source);
    loaded.seconds = source.seconds;
    // Loading and saving again with the same clock gives the file back byte for byte.
    EXPECT_EQ(fileBytes(loaded), file);
}

TEST(DtmfFile, ABadFileIsRefusedAndChangesNothing) {
    const QByteArray good = fileBytes(fullModel());
    // Searching for the last space from four bytes before the end drops the final number and what
    // follows it. The other inputs break range, sign, whole-number form or content.
    const QByteArray bad[] = {
        good.left(good.lastIndexOf(' ', good.size() - 4)),  // one number short
        good + " 0",                                        // one number too many
        QByteArray(good).replace(" 255 ", " 256 "),         // out of range
        QByteArray(good).replace(" 255 ", " -1 "),
        QByteArray(good).replace(" 255 ", " 1.5 "),
        QByteArray("hello"),
        QByteArray(),
    };
    for (const QByteArray& content : bad) {
        DtmfModel m;
        const DtmfModel before = m;
        number_file::Error error;
        EXPECT_FALSE(loadFile(m, content, &error)) << content.left(40).toStdString();
        EXPECT_FALSE(error.eng.isEmpty());
        EXPECT_FALSE(error.chn.isEmpty());
        // A refused file leaves every field as it was, so nothing may be stored until the whole
        // file has passed.
        expectSameFields(m, before);
    }
}
