// The FM model: cell and band limit box rules, defaults, clearing, encoding and the FM file.
#include "fm/fm_model.h"

#include <gtest/gtest.h>

#include "core/app_state.h"

using namespace corvane;
using namespace corvane::fm;

namespace {

struct ModelRig {
    // The state reports bands of 136-175 and 400-471 MHz before the model loads; the boxes then
    // show 174 and 470 as the upper limits.
    ModelRig() {
        state.setBands(136, 175, 400, 471);
        model.load();
    }
    // Declared before the model, so the state exists before the model is constructed with it.
    AppState state;
    FmModel model{state};
};

// The write-image row of an empty preset: eight zero digits, then 255 in the remaining fourteen of
// its 22 places.
const std::vector<int> kEmptyLine = {0,   0,   0,   0,   0,   0,   0,   0,   255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

// The first cols values of one row of the model's write image.
std::vector<int> imageRow(const FmModel& m, int row, int cols) {
    std::vector<int> v;
    for (int c = 0; c < cols; ++c) v.push_back(m.writeImage().at(row, c));
    return v;
}

}  // namespace

TEST(FmModel, OpensWithTheDefaultPresetsAndTheReportedBands) {
    ModelRig rig;
    const FmModel& m = rig.model;
    EXPECT_EQ(m.preset(1), (Preset{"88.90000", "HLNEW"}));
    EXPECT_EQ(m.preset(12), (Preset{"103.90000", "CCTV6"}));
    EXPECT_EQ(m.preset(16), (Preset{"105.90000", "CCTV9"}));
    // Every other row from 3 to 15 has no default station.
    for (int row : {3, 5, 7, 9, 11, 13, 15}) EXPECT_EQ(m.preset(row), Preset{}) << row;
    EXPECT_EQ(m.bandBoxes(),
              (std::array<QString, 4>{"136.00000", "174.00000", "400.00000", "470.00000"}));
    // The four bytes after the band limits default to 0xFF.
    EXPECT_EQ(m.bandTail(), (std::array<quint8, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Typed frequencies keep at most five decimals and lose leading zeros; anything out of the band or
// unreadable becomes 87.50000 with a message, and an empty or blank cell clears the whole row,
// name included, with no message.
TEST(FmModel, FrequencyCellRules) {
    const struct {
        const char* typed;
        const char* freq;
        const char* name;  // the row held "88.90000" / "HLNEW"
        bool rangeMessage;
    } cases[] = {
        {"95", "95.00000", "HLNEW", false},
        {"108", "108.00000", "HLNEW", false},
        {"100", "100.00000", "HLNEW", false},
        {"101.25", "101.25000", "HLNEW", false},
        {"87.5", "87.50000", "HLNEW", false},
        {" 99.5 ", "99.50000", "HLNEW", false},
        {"95.123456", "95.12345", "HLNEW", false},
        {"095", "95.00000", "HLNEW", false},
        {"87.4", "87.50000", "HLNEW", true},
        {"108.01", "87.50000", "HLNEW", true},
        {"abc", "87.50000", "HLNEW", true},
        {"", "", "", false},
        {"   ", "", "", false},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        // Row 1 holds "88.90000" and "HLNEW" before each commit.
        const auto message = rig.model.commitFrequency(1, QString::fromLatin1(c.typed));
        EXPECT_EQ(rig.model.preset(1), (Preset{c.freq, c.name})) << c.typed;
        ASSERT_EQ(message.has_value(), c.rangeMessage) << c.typed;
        if (message) {
            EXPECT_EQ(message->eng, "Over the range of receive frequency .");
            EXPECT_EQ(message->chn, "接收频率超出范围 ！");
            EXPECT_FALSE(message->capitalTitle);
        }
    }
}

// Names are trimmed and put in capitals, and longer ones are cut to six with a message; a row
// without a frequency takes no name; a character the radio cannot store leaves the old name with a
// message.
TEST(FmModel, NameCellRules) {
    const struct {
        int row;  // row 1 has a frequency, row 3 none
        const char* typed;
        const char* name;
        const char* messageEng;
    } cases[] = {
        {1, "bbc", "BBC", nullptr},
        {1, "  radio ", "RADIO", nullptr},
        {1, "abcdefgh", "ABCDEF", "The letter of channel name max 6 bit . "},
        {1, "", "", nullptr},
        {3, "news", "", nullptr},
        {3, "toolongname", "", "The letter of channel name max 6 bit . "},
        {1, "a+b=c!", "A+B=C!", nullptr},
        {1, "新闻台", "HLNEW", "The station name holds a character the radio cannot store"},
        // Written, these would come back from the radio as "T" and "BBCRA".
        {1, "été", "HLNEW", "The station name holds a character the radio cannot store"},
        {1, "BBC RA", "HLNEW", "The station name holds a character the radio cannot store"},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        const auto message = rig.model.commitName(c.row, QString::fromUtf8(c.typed));
        EXPECT_EQ(rig.model.preset(c.row).name, QString::fromUtf8(c.name)) << c.typed;
        ASSERT_EQ(message.has_value(), c.messageEng != nullptr) << c.typed;
        if (message) {
            EXPECT_TRUE(message->eng.startsWith(QString::fromUtf8(c.messageEng))) << c.typed;
        }
    }
    ModelRig rig;
    // The too-long message asks for a capitalized title, which the frequency message does not.
    EXPECT_TRUE(rig.model.commitName(1, QStringLiteral("abcdefgh"))->capitalTitle);
}

// Before a write, each box must hold a number inside the reported band, and each lower limit must
// not be above its upper; the refusal names the first failing box in both languages.
TEST(FmModel, BandBoxesThatHoldNoLimitAreNeverWritten) {
    const struct {
        std::array<const char*, 4> boxes;
        const char* says;  // nullptr: fine
    } cases[] = {
        {{"136", "174", "400", "470"}, nullptr},
        {{"", "", "", ""}, "The A band lower limit box is empty"},
        {{"136", "174", "400", " "}, "The B band upper limit box is empty"},
        {{"0", "174", "400", "470"}, "The A band lower limit box holds 0 MHZ, outside 136 to 174"},
        {{"136", "175", "400", "470"}, "The A band upper limit box holds 175 MHZ, outside 136 to 174"},
        {{"136", "174", "x", "470"}, "The B band lower limit box holds x"},
        {{"150", "140", "400", "470"}, "The A band lower limit box holds a frequency above"},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        for (int b = 0; b < 4; ++b) rig.model.setBandBox(BandBox(b), QString::fromLatin1(c.boxes[b]));
        const auto refusal = rig.model.bandBoxesRefusal();
        ASSERT_EQ(refusal.has_value(), c.says != nullptr) << c.says;
        if (refusal) {
            EXPECT_TRUE(refusal->eng.startsWith(QLatin1String(c.says))) << refusal->eng.toStdString();
            EXPECT_FALSE(refusal->chn.isEmpty());
        }
    }
}

TEST(FmModel, CommittedCellsAreEncodedWithTheBandLimitRecord) {
    ModelRig rig;
    rig.model.commitFrequency(3, QStringLiteral("99.5"));
    rig.model.commitName(3, QStringLiteral("ab"));
    // Preset row 3 is image row 2; "ab" is stored as "AB" at bytes 11 and 12, as the codec places
    // two letters.
    EXPECT_EQ(imageRow(rig.model, 2, 22),
              (std::vector<int>{0,   9,   9,   5,   0,   0,   0,   0,   255, 255, 255,
                                'A', 'B', 255, 255, 255, 255, 255, 255, 255, 255, 255}));
    // The band row holds 136, 174, 400 and 470 as three digits each, then the four tail bytes.
    EXPECT_EQ(imageRow(rig.model, FmModel::kBandRow, 16),
              (std::vector<int>{1, 3, 6, 1, 7, 4, 4, 0, 0, 4, 7, 0, 255, 255, 255, 255}));
    // Clearing the frequency empties the row in the image, the name included.
    rig.model.commitFrequency(3, QString());
    EXPECT_EQ(imageRow(rig.model, 2, 22), kEmptyLine);
}

TEST(FmModel, BandLimitBoxRules) {
    using B = BandBox;
    const struct {
        B box;
        const char* typed;
        const char* other;  // the other box of the band
        const char* result;
        const char* messageEng;
    } cases[] = {
        {B::ALow, "140", "174", "140.00000", nullptr},
        {B::ALow, "140.5", "174", "140.00000", nullptr},
        {B::ALow, "141.5", "174", "142.00000", nullptr},
        {B::ALow, "100", "174", "136.00000", "Over the range of A band lower limit frequency ."},
        {B::ALow, "175", "174", "136.00000", "Over the range of A band lower limit frequency ."},
        {B::ALow, "", "174", "136.00000", "Over the range of A band lower limit frequency ."},
        {B::ALow, "160", "150", "136.00000",
         "The lower limit frequency can not bigger than the upper limit ."},
        {B::AHigh, "180", "136", "174.00000", "Over the range of A band upper limit frequency ."},
        {B::AHigh, "140", "150", "174.00000",
         "The upper limit frequency can not small than the upper limit ."},
        {B::AHigh, "174", "136", "174.00000", nullptr},
        {B::BLow, "399", "470", "400.00000", "Over the range of B band lower limit frequency ."},
        {B::BHigh, "471", "400", "470.00000", "Over the range of B band upper limit frequency ."},
        {B::BHigh, " 430 ", "400", "430.00000", nullptr},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        rig.model.setBandBox(c.box, QString::fromLatin1(c.typed));
        // XOR with 1 gives the other box of the same band, as the lower and upper boxes of a band
        // pair up this way.
        rig.model.setBandBox(BandBox(int(c.box) ^ 1), QString::fromLatin1(c.other));
        // On leaving a box, its value is rounded to whole MHz with halves to even (140.5 gives
        // 140, 141.5 gives 142), while an out-of-range, empty or crossing value restores the
        // reported limit.
        const auto message = rig.model.bandBoxLeft(c.box);
        EXPECT_EQ(rig.model.bandBox(c.box), QLatin1String(c.result)) << c.typed;
        ASSERT_EQ(message.has_value(), c.messageEng != nullptr) << c.typed;
        if (message) {
            EXPECT_EQ(message->eng, QLatin1String(c.messageEng)) << c.typed;
        }
    }
}

TEST(FmModel, BandLimitBoxLongerThanNineCharactersShowsTheRange) {
    ModelRig rig;
    rig.model.setBandBox(BandBox::AHigh, QStringLiteral("174.00000"));
    // Nine characters, such as "174.00000", pass without a message.
    EXPECT_FALSE(rig.model.bandBoxChanged(BandBox::AHigh));
    // Ten characters bring the range message, whatever the value.
    rig.model.setBandBox(BandBox::AHigh, QStringLiteral("174.000001"));
    auto m = rig.model.bandBoxChanged(BandBox::AHigh);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->eng,
              "The availability range of  A band frequency is from  136.00000MHZ to "
              "174.00000MHZ   ");
    EXPECT_EQ(m->chn, "A 段频率的有效范围从 136.00000MHZ 到 174.00000MHZ   ");
    rig.model.setBandBox(BandBox::BLow, QStringLiteral("4000000000"));
    m = rig.model.bandBoxChanged(BandBox::BLow);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->chn, "B 段频率的有效范围从 400.00000MHZ 到 470.00000MHZ   ");
}

TEST(FmModel, ClearEmptiesTheWindowButNotTheWriteImage) {
    ModelRig rig;
    // The write image is encoded first, so the check below shows that clear leaves it alone.
    rig.model.encodeAll();
    const MemoryImage before = rig.model.writeImage();
    rig.model.clear();
    for (int row = 1; row <= kPresetCount; ++row) EXPECT_EQ(rig.model.preset(row), Preset{});
    for (const QString& box : rig.model.bandBoxes()) EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(rig.model.writeImage(), before);
    EXPECT_EQ(rig.model.readImage().at(2, 5), 0);

    // A save right after clearing encodes the empty rows first.
    const QByteArray file = rig.model.fileBytes();
    const QList<QByteArray> lines = file.split('\n');
    // A header line " 16 " and 16 preset lines; split leaves an empty piece after the last
    // newline, giving 18.
    ASSERT_EQ(lines.size(), 18);  // 17 lines and the empty rest after the last line end
    EXPECT_EQ(lines[0], " 16 \r");
    // Every number has a space on each side, so neighbours are two spaces apart, and lines end in
    // CRLF.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(lines[i],
                  " 0  0  0  0  0  0  0  0  255  255  255  255  255  255  255  255  255  255  "
                  "255  255  255  255 \r");
}

TEST(FmModel, FileRoundTrip) {
    ModelRig rig;
    rig.model.commitFrequency(3, QStringLiteral("107.98765"));
    rig.model.commitName(3, QStringLiteral("x"));
    // Row 1 is cleared, so the file's first preset line is an empty one.
    rig.model.commitFrequency(1, QString());
    const QByteArray file = rig.model.fileBytes();
    EXPECT_TRUE(file.startsWith(" 16 \r\n 0  0  0  0  0  0  0  0  255 "));

    ModelRig other;
    other.model.clear();
    // Set before loading to show that loading a file leaves the band boxes as they were.
    other.model.setBandBox(BandBox::ALow, QStringLiteral("150.00000"));
    number_file::Error error;
    ASSERT_TRUE(other.model.loadFile(file, &error)) << error.eng.toStdString();
    for (int row = 1; row <= kPresetCount; ++row)
        EXPECT_EQ(other.model.preset(row), rig.model.preset(row)) << row;
    EXPECT_EQ(other.model.preset(3), (Preset{"107.98765", "X"}));
    EXPECT_EQ(other.model.bandBox(BandBox::ALow), "150.00000");  // boxes keep their values
    // Saving what was loaded gives back the same bytes.
    EXPECT_EQ(other.model.fileBytes(), file);
}

TEST(FmModel, RefusedFilesChangeNothing) {
    ModelRig source;
    const QByteArray good = source.model.fileBytes();
    // The good file with one number replaced, its lines kept.
    auto replaceNumber = [&](int index, const QByteArray& with) {
        QList<QByteArray> lines = good.split('\n');
        const int line = index == 0 ? 0 : 1 + (index - 1) / 22;
        QList<QByteArray> numbers = lines[line].simplified().split(' ');
        numbers[index == 0 ? 0 : (index - 1) % 22] = with;
        // The line is rebuilt in the file's own spacing and line end.
        lines[line] = ' ' + numbers.join("  ") + " \r";
        return lines.join('\n');
    };
    // A channel editor's file: the channel total, then 22 numbers a channel (BCD records,
    // empty ones all 255).
    QByteArray channelFile = " 3 \r\n";
    channelFile +=
        " 37  102  0  0  37  102  0  0  255  255  0  0  0  0  0  0  1  2  255  255  255  255 \r\n";
    for (int i = 0; i < 2; ++i) channelFile += QByteArray(" 255 ").repeated(22) + "\r\n";
    // A count of 16 passes the first check, but the 255 digits of the first channel are refused.
    QByteArray channelFile16 = " 16 \r\n";
    for (int i = 0; i < 16; ++i) channelFile16 += QByteArray(" 255 ").repeated(22) + "\r\n";

    const struct {
        const char* what;
        QByteArray content;
        const char* errorStart;
    } cases[] = {
        {"channel file", channelFile, "This is not an FM preset file: its first number is 3"},
        {"channel file of 16 channels", channelFile16,
         "FM channel 1 of the file holds the frequency digit 255"},
        {"short", good.left(good.size() / 2), "An FM preset file holds 353 numbers"},
        {"longer", good + " 7 ",
         "An FM preset file holds 353 numbers (16, then 16 lines of 22); this file holds 354"},
        {"empty", QByteArray(), "An FM preset file holds 353 numbers"},
        {"digit above 9", replaceNumber(1 + 22 * 4 + 2, "10"), "FM channel 5 of the file"},
        {"not a number", replaceNumber(5, "x"), "Line 2 of the file holds \"x\""},
        {"too big", replaceNumber(30, "256"), "Line 3 of the file"},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        // A committed name makes the model differ from a fresh one, so any partial load would show
        // in the bytes saved.
        rig.model.commitName(1, QStringLiteral("keep"));
        const QByteArray before = rig.model.fileBytes();
        const auto boxes = rig.model.bandBoxes();
        number_file::Error error;
        EXPECT_FALSE(rig.model.loadFile(c.content, &error)) << c.what;
        EXPECT_TRUE(error.eng.startsWith(QLatin1String(c.errorStart)))
            << c.what << ": " << error.eng.toStdString();
        EXPECT_FALSE(error.chn.isEmpty());
        EXPECT_EQ(rig.model.fileBytes(), before) << c.what;
        EXPECT_EQ(rig.model.bandBoxes(), boxes);
    }
}

TEST(FmModel, DecodeTakesRecordsByTheAddressTheRepliesCarry) {
    ModelRig rig;
    MemoryImage& image = rig.model.readImage();
    // Replies stored out of order: each names its own address.
    const int addresses[] = {0x30C0, 0x3000, 0x3F80, 0x3080, 0x3040};
    for (int n = 1; n <= 5; ++n) {
        const int a = addresses[n - 1];
        // Columns 2 and 3 of a reply row hold its address, high byte then low.
        image.set(n + 1, 2, a >> 8);
        image.set(n + 1, 3, a & 0xFF);
        for (int j = 0; j < 4; ++j) {
            // Each reply carries four 16-byte records starting at column 5.
            const int at = 5 + j * 16;
            // The reply at 0x3F80 carries the band limit record in its first record place, and
            // nothing more.
            if (a == 0x3F80) {
                // Limits 87, 108 and 999, then 0xFF,0,0, which holds no digits, and the tail bytes
                // 1,2,3,4.
                const int band[16] = {0, 8, 7, 1, 0, 8, 9, 9, 9, 0xFF, 0, 0, 1, 2, 3, 4};
                for (int k = 0; k < 16; ++k) image.set(n + 1, at + k, band[k]);
                break;
            }
            // Records are 16 bytes apart from 0x3000, so 0x3040 fills channels 5 to 8 and 0x30C0
            // channels 13 to 16.
            const int channel = (a - 0x3000) / 16 + j + 1;  // 1..16
            const Record r = encodePreset(
                {frequencyText(8800000 + channel * 100000), QStringLiteral("CH%1").arg(channel)});
            for (int k = 0; k < 16; ++k) image.set(n + 1, at + k, r[k]);
        }
    }
    ASSERT_TRUE(rig.model.Fm_decode());
    for (int row = 1; row <= kPresetCount; ++row)
        EXPECT_EQ(rig.model.preset(row),
                  (Preset{frequencyText(8800000 + row * 100000), QStringLiteral("CH%1").arg(row)}));
    // A limit whose digits are not digits leaves its box as it was.
    EXPECT_EQ(rig.model.bandBoxes(),
              (std::array<QString, 4>{"87.00000", "108.00000", "999.00000", "470.00000"}));
    EXPECT_EQ(rig.model.bandTail(), (std::array<quint8, 4>{1, 2, 3, 4}));
    rig.model.encodeAll();
    // After encoding, the kept box 470 is written as 4,7,0 in place of the unreadable digits.
    EXPECT_EQ(imageRow(rig.model, FmModel::kBandRow, 16),
              (std::vector<int>{0, 8, 7, 1, 0, 8, 9, 9, 9, 4, 7, 0, 1, 2, 3, 4}));

    // A reply for an unexpected address leaves a preset uncovered: nothing changes.
    ModelRig other;
    other.model.readImage() = image;
    // The second reply's address changes from 0x3000 to 0x3008, so no record lines up with it and
    // presets 1 to 4 go uncovered.
    other.model.readImage().set(3, 3, 0x08);  // 0x3008: no record starts there
    EXPECT_FALSE(other.model.Fm_decode());
    // A failed decode leaves the default presets and band boxes in place.
    EXPECT_EQ(other.model.preset(1), (Preset{"88.90000", "HLNEW"}));
    EXPECT_EQ(other.model.bandBox(BandBox::ALow), "136.00000");
}
