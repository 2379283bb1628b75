// The channel and name record codecs: bytes <-> grid texts.
#include <gtest/gtest.h>

#include "channels/channel_grid.h"
#include "channels/channels_area.h"
#include "dialogs/file_kinds.h"

using namespace corvane::channels;

namespace {

QByteArray bytes(const quint8* b, int n) {
    return QByteArray(reinterpret_cast<const char*>(b), n);
}
// A channel or name record is 16 bytes.
QByteArray bytes(const Record& r) {
    return bytes(r.data(), 16);
}

// The fourteen texts in rest fill ColRxTone through ColName in column order, so the name comes out
// empty.
RowTexts defaultRow(const QString& rx, const QString& tx) {
    RowTexts row;
    row[ColRxFreq] = rx;
    row[ColTxFreq] = tx;
    const char* const rest[] = {"OFF", "OFF", "HIGH", "W",  "OFF", "OFF", "QT",
                                "OFF", "OFF", "OFF",  "ON", "OFF", "1",   ""};
    for (int c = ColRxTone; c <= ColName; ++c) row[c] = QLatin1String(rest[c - ColRxTone]);
    return row;
}

}  // namespace

TEST(ChannelCodec, FrequencyTextsAndBcd) {
    struct Case {
        const char* text;
        QByteArray bcd;
    };
    // The BCD is the eight digits of the frequency with five decimals, taken as byte pairs and
    // stored lowest pair first: 446.00625 gives 44 60 06 25, stored as 25 06 60 44.
    const Case cases[] = {
        {"446.00625", QByteArray::fromHex("25066044")},
        {"446.10000", QByteArray::fromHex("00006144")},
        {"66.50000", QByteArray::fromHex("00006506")},  // the layout's digits, not 50 66
        {"136.00000", QByteArray::fromHex("00006013")},
        {"470.99000", QByteArray::fromHex("00900947")},
        {"100.00000", QByteArray::fromHex("00000010")},
        {"0.00000", QByteArray::fromHex("00000000")},
    };
    for (const Case& c : cases) {
        const auto units = parseFrequency(QLatin1String(c.text));
        ASSERT_TRUE(units) << c.text;
        quint8 out[4];
        frequencyBcd(*units, out);
        EXPECT_EQ(bytes(out, 4), c.bcd) << c.text;
        const auto* b = reinterpret_cast<const quint8*>(c.bcd.constData());
        // Decoding the same four bytes gives back the exact text, always with five decimals.
        EXPECT_EQ(Cov_Freq(b[0], b[1], b[2], b[3]), QLatin1String(c.text));
    }
}

TEST(ChannelCodec, FrequencyParsingIsStrict) {
    // The result counts units of 0.00001 MHz: 446.1 is 446.10000, that is 44610000, and a missing
    // fraction or integer part counts as zero.
    EXPECT_EQ(parseFrequency("446.1"), 44610000);
    EXPECT_EQ(parseFrequency("446"), 44600000);
    EXPECT_EQ(parseFrequency("446."), 44600000);
    EXPECT_EQ(parseFrequency("0446.00625"), 44600625);
    EXPECT_EQ(parseFrequency(".5"), 50000);
    // Rejected are empty or lone dots, any non-digit (sign, exponent, space, full-width digits), a
    // sixth decimal, a second dot, and seven integer digits.
    for (const char* bad :
         {"", ".", "446x", "446.006251", "4 46", "-446", "1e3", "446..1", "1234567.0", "４４６"})
        EXPECT_FALSE(parseFrequency(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(frequencyText(44600625), "446.00625");
    EXPECT_EQ(frequencyText(6612500), "66.12500");
    // Nibbles above 9 in a damaged record count as ten or more of their place.
    EXPECT_EQ(Cov_Freq(0x0A, 0x00, 0x60, 0x44), "446.00010");
}

TEST(ChannelCodec, ToneWords) {
    struct Case {
        quint8 low, high;
        const char* text;
    };
    // The word is low byte first; a CTCSS tone is that word in tenths of a hertz, so 0x029E = 670
    // gives 67.0, while small words such as 0x01 or 0xD2 name DCS codes.
    const Case decode[] = {{0x9E, 0x02, "67.0"},
                           {0x75, 0x03, "88.5"},
                           {0xE8, 0x03, "100.0"},
                           {0x01, 0x00, "D023N"},
                           {0x69, 0x00, "D754N"},
                           {0x6A, 0x00, "D023I"},
                           {0xD2, 0x00, "D754I"},
                           {0x00, 0x00, "OFF"},
                           {0xFF, 0xFF, "OFF"},
                           {0xFF, 0x03, "OFF"},
                           {0x12, 0xFF, "OFF"},
                           // A DCS byte beyond the table names no tone.
                           {0xD3, 0x00, "OFF"},
                           {0xFE, 0x00, "OFF"}};
    for (const Case& c : decode) EXPECT_EQ(toneText(c.low, c.high), QLatin1String(c.text));

    // An empty or unreadable text encodes as 00 00, the same as OFF; 254.1 gives 2541 = 0x09ED,
    // and 88.6 is accepted as 886 = 0x0376 although only 88.5 appears among the decoded tones.
    const Case encode[] = {{0x9E, 0x02, "67.0"},  {0xE8, 0x03, "100.0"}, {0x01, 0x00, "D023N"},
                           {0x6A, 0x00, "D023I"}, {0xD2, 0x00, "D754I"}, {0x00, 0x00, "OFF"},
                           {0x00, 0x00, ""},      {0xED, 0x09, "254.1"}, {0x76, 0x03, "88.6"},
                           {0x00, 0x00, "junk"}};
    for (const Case& c : encode) {
        const auto b = toneBytes(QLatin1String(c.text));
        EXPECT_EQ(b[0], c.low) << c.text;
        EXPECT_EQ(b[1], c.high) << c.text;
    }
}

TEST(ChannelCodec, NamesInTheRadioAndInTheFile) {
    struct Case {
        const char* name;
        QByteArray record;
        QByteArray codes;
        const char* fromRecord;
    };
    // The record holds the name as ASCII padded with 0xFF to 16 bytes, and the codes are six bytes
    // with digits 0..9 and A at 10; "?" is left out of the record, "+" leaves a 0xFF slot in it,
    // and the name read back from that record skips both.
    const Case cases[] = {
        {"AB1", QByteArray::fromHex("414231ffffffffffffffffffffffffff"),
         QByteArray::fromHex("0a0b01ffffff"), "AB1"},
        {"A?", QByteArray::fromHex("41ffffffffffffffffffffffffffffff"),
         QByteArray::fromHex("0a24ffffffff"), "A"},
        {"Z9+0", QByteArray::fromHex("5a39ff30ffffffffffffffffffffffff"),
         QByteArray::fromHex("23092500ffff"), "Z90"},
        {"", QByteArray(16, char(0xFF)), QByteArray(6, char(0xFF)), ""},
    };
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.name);
        const Record rec = nameRecord(name);
        EXPECT_EQ(bytes(rec), c.record) << c.name;
        EXPECT_EQ(nameFromRecord(rec.data()), QLatin1String(c.fromRecord)) << c.name;
        const NameCodes codes = nameCodes(name);
        EXPECT_EQ(bytes(codes.data(), 6), c.codes) << c.name;
        // The six-byte codes keep every character of these names, so decoding them gives the name
        // back exactly.
        EXPECT_EQ(nameFromCodes(codes), name) << c.name;
    }
    // The radio's text code: 17..37 are "A".."U", 48..250 that character, 251 "+".
    const quint8 radio[6] = {17, 37, 48, 251, 253, 0};
    EXPECT_EQ(nameFromRecord(radio), "AU0+-0");
    const NameCodes odd = {38, 39, 255, 0, 36, 37};
    // Codes 38, 39 and 255 give no character, while 0, 36 and 37 give "0", "?" and "+".
    EXPECT_EQ(nameFromCodes(odd), "0?+");
}

TEST(ChannelCodec, RecordOfADefaultChannel) {
    const RowTexts row = defaultRow("446.00625", "446.00625");
    const Record rec = encodeRecord(row);
    // Receive and transmit both take 25 06 60 44, the default option texts all encode as zero, and
    // only byte 15 takes 0x44.
    EXPECT_EQ(bytes(rec), QByteArray::fromHex("25066044250660440000000000000044"));
    // Each byte is written in decimal after a space: 0x25 is 37, 0x60 is 96 and 0x44 is 68.
    EXPECT_EQ(recordLabel(rec), " 37 6 96 68 37 6 96 68 0 0 0 0 0 0 0 68");
    RowTexts back;
    back[ColName] = "KEEP";
    // decodeRecord writes into an existing row and, for a channel record, leaves the name column
    // as it found it.
    decodeRecord(rec, back);
    for (int c = ColRxFreq; c < ColName; ++c) EXPECT_EQ(back[c], row[c]) << c;
    EXPECT_EQ(back[ColName], "KEEP");  // names live in their own record
}

TEST(ChannelCodec, EveryFieldOfTheRecord) {
    RowTexts row = defaultRow("438.95000", "");
    row[ColRxTone] = "D754I";
    row[ColPower] = "LOW";
    row[ColBandwidth] = "N";
    row[ColPttId] = "BOTH";
    row[ColOptSignal] = "DTMF";
    row[ColUnmute] = "OR";
    row[ColBusyLock] = "ON";
    row[ColCompander] = "ON";
    row[ColEmphasis] = "ON";
    row[ColScanAdd] = "OFF";
    row[ColScrambler] = "8";
    row[ColSigCode] = "";
    row[ColTxTone] = "";
    const Record rec = encodeRecord(row);
    // The empty transmit frequency becomes FF FF FF FF and D754I becomes D2 00 in bytes 8 and 9.
    EXPECT_EQ(bytes(rec), QByteArray::fromHex("00508943ffffffffd2000000ff21813b"));
    RowTexts back;
    decodeRecord(rec, back);
    for (int c = ColRxFreq; c < ColName; ++c) EXPECT_EQ(back[c], row[c]) << c;

    // Values the grid has no text for leave their cell as it was.
    Record odd = rec;
    odd[13] = 0x35;  // signalling 5, unmute 3
    RowTexts kept = back;
    decodeRecord(odd, kept);
    EXPECT_EQ(kept[ColOptSignal], "DTMF");
    EXPECT_EQ(kept[ColUnmute], "OR");

    // An empty record empties the whole row, name included.
    Record empty;
    empty.fill(0xFF);
    // Unlike a filled record, an all-0xFF record clears every column, the name too, and such a row
    // encodes back to sixteen 0xFF bytes.
    decodeRecord(empty, kept);
    for (int c = ColRxFreq; c <= ColName; ++c) EXPECT_TRUE(kept[c].isEmpty()) << c;
    EXPECT_EQ(bytes(encodeRecord(kept)), QByteArray(16, char(0xFF)));
}

TEST(ChannelCodec, DemoChannelsSurviveEncodeAndDecode) {
    for (const RowTexts& row : ChannelsArea::demoChannels()) {
        RowTexts back;
        decodeRecord(encodeRecord(row), back);
        for (int c = ColRxFreq; c < ColName; ++c) EXPECT_EQ(back[c], row[c]) << c;
        // Only rows that have a receive frequency are checked for a name that survives its own
        // record.
        if (!row[ColRxFreq].isEmpty()) {
            const Record name = nameRecord(row[ColName]);
            EXPECT_EQ(nameFromRecord(name.data()), row[ColName]);
        }
    }
}

TEST(ChannelCodec, HexOfAByte) {
    // Each byte becomes two upper-case hex digits and a trailing space.
    EXPECT_EQ(Cov_i2b(10), "0A ");
    EXPECT_EQ(Cov_i2b(255), "FF ");
    EXPECT_EQ(Cov_i2b(0), "00 ");
}

TEST(ChannelCodec, ListsOfTheColumns) {
    // Columns typed as free text, such as the frequency and the name, offer no choices.
    EXPECT_EQ(choicesFor(ColRxTone).size(), 261);
    EXPECT_EQ(choicesFor(ColTxTone).front(), "OFF");
    EXPECT_EQ(choicesFor(ColPttId), QStringList({"OFF", "BOT", "EOT", "BOTH"}));
    EXPECT_EQ(choicesFor(ColScrambler),
              QStringList({"OFF", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(choicesFor(ColSigCode).size(), 15);
    EXPECT_EQ(choicesFor(ColUnmute), QStringList({"QT", "AND", "OR"}));
    EXPECT_TRUE(choicesFor(ColRxFreq).isEmpty());
    EXPECT_TRUE(choicesFor(ColName).isEmpty());
}

TEST(ChannelFileNames, CheckedAsTheChannelDialogsDo) {
    using corvane::NameCheck;
    const struct {
        const char* name;
        NameCheck check;
    } cases[] = {
        {"a.chann", NameCheck::Ok},
        {"A.CHANN", NameCheck::Ok},
        {"  a.chann  ", NameCheck::Ok},
        {"a.Chann", NameCheck::BadSuffix},
        {"a#b.chann", NameCheck::InvalidName},
        {"*.chann", NameCheck::InvalidName},
        {"a$.Chann", NameCheck::InvalidName},
        {".chan", NameCheck::BadSuffix},
        {"", NameCheck::BadSuffix},
        {"a.chann.txt", NameCheck::BadSuffix},
    };
    // The name is trimmed and checked before the suffix: "a$.Chann" is reported as an invalid name
    // although its suffix is wrong too; the suffix matches only in all lower or all upper case.
    for (const auto& c : cases)
        EXPECT_EQ(corvane::checkFileName(QLatin1String(c.name), ".chann"), c.check) << c.name;
}
