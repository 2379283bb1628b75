// The channel sheet: entry rules, clearing, records image and the channel file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "channels/channel_sheet.h"
#include "channels/channel_texts.h"
#include "core/app_state.h"

using namespace corvane;
using namespace corvane::channels;

namespace {

// One expected text per column, from ColRxTone to ColName in that order, as settings() collects
// them: the values a new channel gets.
const QStringList kDefaults = {"OFF", "OFF", "HIGH", "W",  "OFF", "OFF", "QT",
                               "OFF", "OFF", "OFF",  "ON", "OFF", "1",   ""};

// Reads columns ColRxTone through ColName, which this loop takes to be contiguous.
QStringList settings(const ChannelSheet& s, int r) {
    QStringList l;
    for (int c = ColRxTone; c <= ColName; ++c) l << s.text(r, c);
    return l;
}

// Returns bytes from..from+count-1 of row r of the write image as a byte array, for direct
// comparison.
QByteArray imageRow(const ChannelSheet& s, int r, int from, int count) {
    QByteArray b;
    for (int i = from; i < from + count; ++i) b += char(s.writeImage().at(r, i));
    return b;
}

// Each test gets a new AppState and a sheet built on it.
struct SheetTest : ::testing::Test {
    AppState state;  // limits 400..471, 128 channels
    ChannelSheet sheet{state};
};

}  // namespace

TEST_F(SheetTest, FreshSheetIsEmptyAndNumbered) {
    // 128 rows numbered 0 to 127, every other column empty. The read and name images start filled
    // with 0xFF, and the write image with zeros.
    EXPECT_EQ(sheet.rows(), 128);
    EXPECT_EQ(sheet.text(1, ColNumber), "0");
    EXPECT_EQ(sheet.text(128, ColNumber), "127");
    for (int c = 1; c < kColumns; ++c) EXPECT_TRUE(sheet.text(5, c).isEmpty());
    EXPECT_EQ(sheet.readImage().at(0, 0), 0xFF);
    EXPECT_EQ(sheet.nameImage().at(65, 70), 0xFF);
    EXPECT_EQ(sheet.writeImage().at(1, 0), 0);
}

TEST_F(SheetTest, ReceiveFrequencyInAnEmptyRowGivesTheDefaults) {
    // false asks for all defaults; true, as Enter does, leaves the transmit tone empty.
    EXPECT_FALSE(sheet.enterReceive(1, "446.00625", false).message);
    EXPECT_EQ(sheet.text(1, ColRxFreq), "446.00625");
    // The transmit frequency copies the receive one when the row was empty.
    EXPECT_EQ(sheet.text(1, ColTxFreq), "446.00625");
    EXPECT_EQ(settings(sheet, 1), kDefaults);

    // With Enter the transmit tone is left empty for the user to choose.
    sheet.enterReceive(2, "446.1", true);
    QStringList expected = kDefaults;
    expected[ColTxTone - ColRxTone] = "";
    EXPECT_EQ(settings(sheet, 2), expected);
    // Short input is padded to five decimals.
    EXPECT_EQ(sheet.text(2, ColRxFreq), "446.10000");
}

// The limits are inclusive, so 400 and 471 are accepted. Stray characters, a comma, a sixth
// decimal or a number too large refuse the entry.
TEST_F(SheetTest, ReceiveFrequencyEntries) {
    struct Case {
        const char* typed;
        const char* stored;  ///< nullptr: refused with the range message
    };
    const Case cases[] = {
        {"446", "446.00000"},
        {"446.", "446.00000"},
        {"446.1", "446.10000"},
        {" 446.5 ", "446.50000"},
        {"470.99", "470.99000"},
        {"471", "471.00000"},
        {"400", "400.00000"},
        {"0446.1", "446.10000"},
        {"471.00001", nullptr},
        {"399.99999", nullptr},
        {"480", nullptr},
        {"446x", nullptr},
        {"438.95o", nullptr},
        {"446,1", nullptr},
        {"446.006250", nullptr},
        {"abc", nullptr},
        {"446.0062512345", nullptr},
        {"99999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh sheet whose row 3 already holds 450 at LOW, so accepted and
        // refused entries are both checked against an existing channel.
        ChannelSheet s(state);
        s.enterReceive(3, "450", false);
        s.enterChoice(3, ColPower, "LOW");
        const EntryOutcome out = s.enterReceive(3, QLatin1String(c.typed), false);
        if (c.stored) {
            EXPECT_FALSE(out.message) << c.typed;
            EXPECT_EQ(s.text(3, ColRxFreq), QLatin1String(c.stored)) << c.typed;
            EXPECT_EQ(s.text(3, ColPower), "LOW") << c.typed;  // an edit keeps the settings
        } else {
            // Typed over a channel, a refused frequency leaves the channel as it was.
            ASSERT_TRUE(out.message) << c.typed;
            EXPECT_EQ(out.message->in(false), QLatin1String(texts::kRxRange.eng));
            EXPECT_FALSE(out.capitalTitle);
            EXPECT_EQ(s.text(3, ColRxFreq), "450.00000") << c.typed;
            EXPECT_EQ(out.editorText, "450.00000");
            EXPECT_EQ(s.text(3, ColPower), "LOW") << c.typed;
        }
        // Row 3's transmit frequency was set, so changing the receive frequency leaves it at 450.
        EXPECT_EQ(s.text(3, ColTxFreq), "450.00000") << c.typed;  // kept when it was set
    }
}

// In an empty row a refused frequency still creates a channel, at the lower band limit of 400.
// With Enter the transmit frequency and tone stay empty, while scanning is ON.
TEST_F(SheetTest, OutOfRangeInAnEmptyRowStoresTheLowerLimit) {
    const EntryOutcome out = sheet.enterReceive(4, "480", true);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->in(true), QString::fromUtf8("接收频率超出范围 ！"));
    EXPECT_EQ(sheet.text(4, ColRxFreq), "400.00000");
    EXPECT_EQ(sheet.text(4, ColTxFreq), "");
    EXPECT_EQ(sheet.text(4, ColTxTone), "");
    EXPECT_EQ(sheet.text(4, ColScanAdd), "ON");
}

TEST_F(SheetTest, BandBelowOneHundredMegahertz) {
    // Model 6 moves the limits to 66..89 MHz, and the same sheet follows without being rebuilt.
    state.selectModel(6);  // 66..89
    EXPECT_FALSE(sheet.enterReceive(1, "66.5", false).message);
    EXPECT_EQ(sheet.text(1, ColRxFreq), "66.50000");
    sheet.Encode_chann(1);
    // The receive value fills bytes 0-3 and is repeated in bytes 4-7 as the transmit one.
    EXPECT_EQ(imageRow(sheet, 1, 0, 8), QByteArray::fromHex("0000650600006506"));
    sheet.Decode_chann(1);
    EXPECT_EQ(sheet.text(1, ColRxFreq), "66.50000");

    // 90 is past the 89 limit; row 2 was empty, so it takes the lower limit, 66.
    EXPECT_TRUE(sheet.enterReceive(2, "90", false).message);
    EXPECT_EQ(sheet.text(2, ColRxFreq), "66.00000");
    EXPECT_TRUE(sheet.enterReceive(2, "66.500000", false).message);  // longer than 8

    // A channel of 100 MHz or more (from a file or a radio) keeps its digits in this band.
    const QByteArray bcd = QByteArray::fromHex("2506604425066044");
    // Receive and transmit bytes from outside the band go straight into the write image, with the
    // rest zeroed. Decoding shows 446.00625, and encoding gives back the same eight bytes.
    for (int i = 0; i < 8; ++i) sheet.writeImage().set(3, i, quint8(bcd[i]));
    for (int i = 8; i < 16; ++i) sheet.writeImage().set(3, i, 0);
    sheet.Decode_chann(3);
    EXPECT_EQ(sheet.text(3, ColRxFreq), "446.00625");
    sheet.Encode_chann(3);
    EXPECT_EQ(imageRow(sheet, 3, 0, 8), bcd);
}

TEST_F(SheetTest, TransmitFrequencyEntries) {
    // No receive frequency yet: refused, the cell stays empty.
    EntryOutcome out = sheet.enterTransmit(1, "446");
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->in(false), "Please input the receive frequency in advance.");
    EXPECT_EQ(out.editorText, "");
    EXPECT_EQ(sheet.text(1, ColTxFreq), "");

    sheet.enterReceive(1, "446", false);
    EXPECT_FALSE(sheet.enterTransmit(1, "440.5").message);
    EXPECT_EQ(sheet.text(1, ColTxFreq), "440.50000");

    sheet.enterChoice(1, ColTxTone, "88.5");
    // Refused: the transmit frequency and tone stay as they were.
    out = sheet.enterTransmit(1, "500");
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->in(false), "Over the range of transmit frequency .");
    EXPECT_EQ(out.editorText, "440.50000");
    EXPECT_EQ(sheet.text(1, ColTxFreq), "440.50000");
    EXPECT_EQ(sheet.text(1, ColTxTone), "88.5");

    // Empty: no transmit frequency and no transmit tone.
    EXPECT_FALSE(sheet.enterTransmit(1, "").message);
    EXPECT_EQ(sheet.text(1, ColTxFreq), "");
    EXPECT_EQ(sheet.text(1, ColTxTone), "");
    sheet.Encode_chann(1);
    // Without a transmit frequency, bytes 4-7 are 0xFF and bytes 10-11 are zero, and decoding that
    // record yields empty cells again.
    EXPECT_EQ(imageRow(sheet, 1, 4, 4), QByteArray(4, char(0xFF)));
    EXPECT_EQ(imageRow(sheet, 1, 10, 2), QByteArray(2, '\0'));
    sheet.Decode_chann(1);
    EXPECT_EQ(sheet.text(1, ColTxFreq), "");
    EXPECT_EQ(sheet.text(1, ColTxTone), "");
}

TEST_F(SheetTest, DeletingTheReceiveFrequencyDeletesTheChannel) {
    sheet.enterReceive(1, "446", false);
    sheet.enterName(1, "ab");
    // Whitespace alone counts as no receive frequency: the channel goes, name included, and no
    // message is given.
    EXPECT_FALSE(sheet.enterReceive(1, "  ", false).message);
    for (int c = 1; c < kColumns; ++c) EXPECT_TRUE(sheet.text(1, c).isEmpty()) << c;
}

TEST_F(SheetTest, ChannelNames) {
    sheet.enterReceive(1, "446", false);
    // Seven letters: the name is cut to the first six and upper-cased, and the message is shown
    // with a capital title.
    EntryOutcome out = sheet.enterName(1, "abcdefg");
    ASSERT_TRUE(out.message);
    EXPECT_TRUE(out.capitalTitle);
    EXPECT_EQ(out.message->in(false), "The letter of channel name max 6 bit . ");
    EXPECT_EQ(sheet.text(1, ColName), "ABCDEF");

    // Spaces at either end are trimmed, and letters are upper-cased.
    EXPECT_FALSE(sheet.enterName(1, "  ab1 ").message);
    EXPECT_EQ(sheet.text(1, ColName), "AB1");

    // Only what the radio stores: anything else is refused and the name stays.
    for (const char* typed : {"A-B?C", "+1 2", "été", "X.Y"}) {
        out = sheet.enterName(1, QString::fromUtf8(typed));
        ASSERT_TRUE(out.message) << typed;
        EXPECT_EQ(out.message->in(false), QLatin1String(texts::kNameCharacters.eng));
        EXPECT_EQ(out.editorText, "AB1");
        EXPECT_EQ(sheet.text(1, ColName), "AB1") << typed;
    }

    // A name typed into an empty row is dropped.
    EXPECT_FALSE(sheet.enterName(2, "xyz").message);
    EXPECT_EQ(sheet.text(2, ColName), "");
}

TEST_F(SheetTest, OverlaysAndEnterMoves) {
    sheet.enterReceive(1, "446", false);
    sheet.enterTransmit(1, "");
    using P = std::pair<int, int>;
    // The number column is never edited. List columns get a drop-down, and free-text columns an
    // editor.
    EXPECT_EQ(sheet.overlayFor(1, ColNumber), Overlay::None);
    EXPECT_EQ(sheet.overlayFor(1, ColRxFreq), Overlay::Text);
    EXPECT_EQ(sheet.overlayFor(1, ColName), Overlay::Text);
    EXPECT_EQ(sheet.overlayFor(1, ColRxTone), Overlay::List);
    EXPECT_EQ(sheet.overlayFor(1, ColTxTone), Overlay::None);  // no transmit frequency
    EXPECT_EQ(sheet.overlayFor(1, ColSigCode), Overlay::List);
    EXPECT_EQ(sheet.overlayFor(2, ColRxFreq), Overlay::Text);
    EXPECT_EQ(sheet.overlayFor(2, ColTxFreq), Overlay::Text);
    // In an empty row only the two frequency cells take input.
    EXPECT_EQ(sheet.overlayFor(2, ColPower), Overlay::None);  // empty row

    // Enter moves right along a channel and ends after the name. On an empty row's transmit
    // frequency it goes to the next row's receive frequency, and on the last row it returns to
    // that row's receive frequency.
    EXPECT_EQ(sheet.afterEnter(1, ColRxFreq), P(1, ColTxFreq));
    EXPECT_EQ(sheet.afterEnter(1, ColTxFreq), P(1, ColRxTone));
    EXPECT_EQ(sheet.afterEnter(2, ColTxFreq), P(3, ColRxFreq));
    EXPECT_EQ(sheet.afterEnter(128, ColTxFreq), P(128, ColRxFreq));
    EXPECT_EQ(sheet.afterEnter(1, ColSigCode), P(1, ColName));
    EXPECT_EQ(sheet.afterEnter(1, ColName), std::nullopt);
}

TEST_F(SheetTest, ClearEmptiesTheGridButNotTheRecordsImage) {
    sheet.enterReceive(1, "446.00625", false);
    sheet.Encode_chann(1);
    // 22 bytes: the 16-byte record and six name bytes.
    const QByteArray before = imageRow(sheet, 1, 0, 22);
    sheet.readImage().set(3, 3, 7);
    // clear() empties the texts but leaves the write image as it was; only the read image goes
    // back to 0xFF.
    sheet.clear();
    for (int c = 1; c < kColumns; ++c) EXPECT_TRUE(sheet.text(1, c).isEmpty());
    EXPECT_EQ(imageRow(sheet, 1, 0, 22), before);
    EXPECT_EQ(sheet.readImage().at(3, 3), 0xFF);
    // Encoding the now-empty row writes 0xFF over all 22 bytes.
    sheet.Encode_chann(1);
    EXPECT_EQ(imageRow(sheet, 1, 0, 22), QByteArray(22, char(0xFF)));
}

TEST_F(SheetTest, EmptyChannelCarriesNoNameCodes) {
    // Whatever the records image held before, an empty row encodes no name.
    for (int i = 0; i < 32; ++i) sheet.writeImage().set(7, i, 10);
    sheet.Encode_chann(7);
    EXPECT_EQ(imageRow(sheet, 7, 0, 32), QByteArray(32, char(0xFF)));
    sheet.Encode_name(7);
    EXPECT_EQ(imageRow(sheet, 7, 0, 16), QByteArray(16, char(0xFF)));
    // Nor does a radio name land in an empty row.
    const quint8 name[6] = {'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF};
    // The name bytes "AB" are ignored, because row 7 holds no channel.
    sheet.Decode_name(7, name);
    EXPECT_EQ(sheet.text(7, ColName), "");
}

TEST_F(SheetTest, EncodeShowsTheRecordValues) {
    QString shown;
    // onEncoded receives each encoded record as decimal bytes, each with a leading space.
    sheet.onEncoded = [&](const QString& t) { shown = t; };
    sheet.enterReceive(1, "446.00625", false);
    sheet.enterName(1, "AB1");
    sheet.Encode_chann(1);
    EXPECT_EQ(shown, " 37 6 96 68 37 6 96 68 0 0 0 0 0 0 0 68");
    EXPECT_EQ(sheet.Label_chann(), shown);
    // The name codes sit in bytes 16-21: "AB1" gives 10, 11 and 1, then 0xFF for the three unused
    // bytes.
    EXPECT_EQ(imageRow(sheet, 1, 16, 6), QByteArray::fromHex("0a0b01ffffff"));
    sheet.Encode_name(1);
    // Encode_name reports the name as sixteen character-code bytes, 65 66 49 for "AB1", padded
    // with 255.
    EXPECT_EQ(shown, " 65 66 49 255 255 255 255 255 255 255 255 255 255 255 255 255");
}

TEST_F(SheetTest, RowsFollowTheChannelTotal) {
    sheet.enterReceive(10, "446", false);
    // Shrinking to 8 rows drops row 10 and its channel.
    sheet.setRows(8);
    EXPECT_EQ(sheet.rows(), 8);
    EXPECT_EQ(sheet.text(10, ColRxFreq), "");
    sheet.setRows(12);
    EXPECT_EQ(sheet.text(10, ColRxFreq), "");  // rows that went away come back empty
    // Row numbering continues on the added rows, so row 12 shows 11.
    EXPECT_EQ(sheet.text(12, ColNumber), "11");
}

// --- Channel file ---------------------------------------------------------------------

namespace {

// The total comes on the first line, then 22 values per channel: 16 record bytes and 6 name bytes,
// each written with spaces on both sides and a CRLF per line. Channel 0 matches the record shown
// in the encoding test, and the empty channels are 255 throughout.
const QByteArray kThreeChannels =
    " 3 \r\n"
    " 37  6  96  68  37  6  96  68  0  0  0  0  0  0  0  68  255  255  255  255  255  255 \r\n"
    " 255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255 "
    " 255  255  255  255 \r\n"
    " 255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255  255 "
    " 255  255  255  255 \r\n";

}  // namespace

TEST_F(SheetTest, ThreeChannelFileByteForByte) {
    state.setChannTotal(3);
    sheet.setRows(3);
    sheet.enterReceive(1, "446.00625", false);
    // A stale name code in an empty row's image must not reach the file.
    sheet.writeImage().set(2, 16, 10);
    EXPECT_EQ(sheet.fileBytes(), kThreeChannels);

    ChannelSheet loaded(state);
    // The total is set back to 128 before loading, so the check that follows proves the file's
    // total of 3 was taken.
    state.setChannTotal(128);
    number_file::Error error;
    ASSERT_TRUE(loaded.loadFile(kThreeChannels, &error)) << error.eng.toStdString();
    EXPECT_EQ(state.channTotal(), 3);
    EXPECT_EQ(loaded.rows(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < kColumns; ++c) EXPECT_EQ(loaded.text(r, c), sheet.text(r, c)) << r << c;
    // Saving the loaded sheet gives the same bytes again.
    EXPECT_EQ(loaded.fileBytes(), kThreeChannels);
}

TEST_F(SheetTest, NamesGoThroughTheFile) {
    sheet.setRows(2);
    sheet.enterReceive(1, "446", false);
    sheet.enterName(1, "AB1");
    sheet.enterReceive(2, "447", false);
    // "?" and "+" have file codes, though typed entry does not take them.
    RowTexts second = sheet.row(2);
    second[ColName] = "A?+";
    sheet.setChannel(2, second);
    const QByteArray file = sheet.fileBytes();
    // Row 1's "AB1" gives 10 11 1 and row 2's "A?+" gives 10 36 37, each followed by 255 padding.
    EXPECT_TRUE(file.contains(" 10  11  1  255  255  255 \r\n"));
    EXPECT_TRUE(file.contains(" 10  36  37  255  255  255 \r\n"));
    ChannelSheet loaded(state);
    ASSERT_TRUE(loaded.loadFile(file, nullptr));
    EXPECT_EQ(loaded.text(1, ColName), "AB1");
    EXPECT_EQ(loaded.text(2, ColName), "A?+");
}

TEST_F(SheetTest, OtherSeparatorsLoadTheSame) {
    QByteArray commas = kThreeChannels;
    // Double spaces become commas and CRLF becomes plain LF, so the values end up comma-separated.
    commas.replace("  ", ",").replace("\r\n", "\n");
    QByteArray perLine;
    // simplified() collapses all whitespace to single spaces, so the split gives one value per
    // line.
    for (const QByteArray& n : kThreeChannels.simplified().split(' ')) perLine += n + "\n";
    for (const QByteArray& text : {commas, perLine}) {
        ChannelSheet loaded(state);
        ASSERT_TRUE(loaded.loadFile(text, nullptr));
        // Both forms must load into a sheet that saves the original bytes.
        EXPECT_EQ(loaded.fileBytes(), kThreeChannels);
    }
}

TEST_F(SheetTest, RefusedFilesChangeNothing) {
    sheet.enterReceive(1, "446.00625", false);
    sheet.enterName(1, "KEEP");
    sheet.Encode_chann(1);
    // Taken after encoding, so a refused load must leave both the image and row 1's texts as they
    // are.
    const MemoryImage imageBefore = sheet.writeImage();
    const RowTexts rowBefore = sheet.row(1);

    // One value more than three channels need.
    QByteArray extra = kThreeChannels + " 1 ";
    QByteArray shortFile = kThreeChannels;
    // Dropping the last eight bytes leaves the third channel short.
    shortFile.chop(8);
    // An FM preset file has the same suffix: 16 "channels" of frequency digits 0..9.
    QByteArray fmFile = " 16 \r\n";
    // Sixteen lines that parse as channels but give a receive frequency of 90.80800 MHz, below the
    // 400 MHz limit.
    for (int ch = 0; ch < 16; ++ch)
        fmFile += " 0  8  8  9  0  0  0  0  255  72  76  78  69  87  255  255  255  255  255  255  255  255 \r\n";
    // Builds a one-channel file: the 16 record values given, then six name bytes of 255.
    const auto oneChannel = [](const char* record) {
        return QByteArray(" 1 \r\n") + record + "  255  255  255  255  255  255 \r\n";
    };
    const struct {
        QByteArray content;
        const char* says;
    } cases[] = {
        {"", "no numbers"},
        {" 0 \r\n", "channel total"},
        {" 129 \r\n", "channel total"},
        {shortFile, "incomplete"},
        {extra, "incomplete"},
        {" 1 \r\n 1 2 x 4", "\"x\""},
        {" 1 \r\n 1 2 256 4", "\"256\""},
        {" 1 \r\n 1 -2 3", "\"-2\""},
        {QByteArray("\x00\x01\x02", 3), "holds"},
        {fmFile, "Channel 0 of the file (line 2) receives on 90.80800 MHz"},
        {oneChannel(" 0 0 0 72  0 0 0 68  0 0 0 0  255 0 0 64"),
         "receives on 480.00000 MHz, outside 400 to 471 MHz"},
        {oneChannel(" 0 0 0 68  0 0 0 80  0 0 0 0  255 0 0 64"), "transmits on 500.00000"},
        {oneChannel(" 0 0 0 68  0 0 0 74  0 0 0 0  255 0 0 64"),
         "transmit frequency bytes 00 00 00 4A"},
    };
    for (const auto& c : cases) {
        number_file::Error error;
        // Each case must fail with a message in both languages containing the expected part.
        EXPECT_FALSE(sheet.loadFile(c.content, &error)) << c.says;
        EXPECT_TRUE(error.eng.contains(QLatin1String(c.says))) << error.eng.toStdString();
        EXPECT_FALSE(error.chn.isEmpty());
        // The total stays 128, so a refused file's total is never applied.
        EXPECT_EQ(state.channTotal(), 128);
        EXPECT_EQ(sheet.rows(), 128);
        EXPECT_TRUE(sheet.writeImage() == imageBefore);
        EXPECT_EQ(sheet.row(1), rowBefore);
    }
}
