// Channels to and from the generic channel CSV.
#include <gtest/gtest.h>

#include "channels/channel_csv.h"
#include "channels/channels_area.h"
#include "core/app_state.h"

using namespace corvane;
using namespace corvane::channels;

namespace {

/// A sheet of `rows` rows holding the demo channels.
void fillDemo(ChannelSheet& sheet, int rows) {
    // The row count is set before any channel, so setChannel only writes rows that exist, and
    // every row past the demo list stays empty.
    sheet.setRows(rows);
    const auto demo = ChannelsArea::demoChannels();
    // The loop stops at whichever runs out first, the sheet or the demo list; with rows = 3 only
    // the first three demo channels are written.
    for (int r = 1; r <= rows && r <= int(demo.size()); ++r) sheet.setChannel(r, demo[size_t(r - 1)]);
}

// SkipEmptyParts drops the piece after the final newline, so index 0 is the header and index n is
// data row n, with no empty entry at the end.
QStringList csvLines(const QByteArray& csv) {
    return QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

TEST(ChannelCsv, ExportWritesTheGenericLayout) {
    AppState state;
    ChannelSheet sheet(state);
    fillDemo(sheet, 128);
    const QStringList lines = csvLines(exportCsv(sheet));
    // At least seven lines are required before lines[6] is read below, so a short export fails
    // here instead of indexing past the end.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QLatin1String(kCsvHeader));
    // Settings with no column of their own are written as one space-separated Comment field, and
    // the expected rows reuse this text where a channel keeps every default.
    const QString settings =
        "pttid=OFF busylock=OFF compander=OFF emphasis=OFF scrambler=OFF sigcode=1 "
        "optsignal=OFF unmute=QT";
    // No tones; a repeater pair with a transmit tone only; DCS both ways, inverted.
    EXPECT_EQ(lines[1], "0,PMR1,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,"
                        "5.0W," + settings + ",,,,");
    // Index 3 is the demo channel at Location 2: it carries DTCS in the Tone column and its own
    // settings in the Comment field.
    EXPECT_EQ(lines[3], "2,PMR3,446.031250,,0.000000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,NFM,"
                        "12.50,,1.0W,pttid=BOT busylock=ON compander=OFF emphasis=OFF "
                        "scrambler=OFF sigcode=2 optsignal=OFF unmute=QT,,,,");
    // Index 5, Location 4, is a repeater: Duplex "-" with Offset 7.600000 puts the transmit
    // frequency 7.6 MHz below the 438.95 MHz receive frequency.
    EXPECT_EQ(lines[5], "4,RPT1,438.950000,-,7.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                        "12.50,,5.0W,pttid=OFF busylock=ON compander=OFF emphasis=OFF "
                        "scrambler=OFF sigcode=1 optsignal=OFF unmute=QT,,,,");
    // Only the leading columns are pinned here: code 754 with polarity RR, which the import test
    // shows becoming inverted codes on both sides.
    EXPECT_TRUE(lines[6].startsWith("5,RPT2,439.050000,-,7.600000,DTCS,88.5,88.5,754,RR,754,"))
        << lines[6].toStdString();
}

// The channel file bytes are the reference: after export, and import into a fresh sheet, nothing
// the file holds may be lost or altered.
TEST(ChannelCsv, ExportThenImportGivesTheSameChannelFile) {
    // Three sheet sizes; with 3 rows the sheet is shorter than the demo list, so the tone loop
    // below breaks before writing anything.
    for (int rows : {128, 40, 3}) {
        AppState state;
        ChannelSheet sheet(state);
        fillDemo(sheet, rows);
        // Tone pairs of every kind on the rows after the demo ones.
        const char* const tones[][2] = {{"67.0", "OFF"},    {"OFF", "D025N"},   {"D025I", "OFF"},
                                        {"D026N", "88.5"},  {"100.0", "D031I"}, {"D023N", "D032I"},
                                        {"71.9", "74.4"},   {"OFF", "123.0"}};
        // Tone rows start on the first row after the demo channels.
        int r = int(ChannelsArea::demoChannels().size()) + 1;
        for (const auto& pair : tones) {
            // Pairs that would fall past the sheet's last row are not written.
            if (r > rows) break;
            // Each tone row starts as a copy of the first demo channel, so only the columns set
            // below differ from it.
            RowTexts row = ChannelsArea::demoChannels()[0];
            row[ColRxFreq] = "440.12340";
            // Odd rows get a transmit frequency and even rows none, so both split channels and
            // receive-only channels pass through the CSV.
            row[ColTxFreq] = r % 2 ? "450.00000" : "";
            // pair[1] is the receive tone and pair[0] the transmit tone.
            row[ColRxTone] = pair[1];
            // Without a transmit frequency the transmit tone stays empty, just as the sheet clears
            // it when the transmit frequency is emptied.
            row[ColTxTone] = row[ColTxFreq].isEmpty() ? "" : pair[0];
            // "+" and "?" have codes in the channel file, though typed entry refuses them, so the
            // name must also survive the CSV.
            row[ColName] = "A+?9";
            row[ColSigCode] = "";  // a value the grid has no text for
            sheet.setChannel(r++, row);
        }
        // Taken before export, so the final comparison covers every byte the channel file carries,
        // the empty ColSigCode cell included.
        const QByteArray before = sheet.fileBytes();
        const QByteArray csv = exportCsv(sheet);

        AppState other;
        ChannelSheet back(other);
        number_file::Error error;
        // No total is passed, so the imported sheet takes its size from the file, and the row
        // check below requires that size to equal the exported one.
        const auto result = importCsv(back, csv, std::nullopt, &error);
        ASSERT_TRUE(result) << error.eng.toStdString();
        // Any skipped row would be a channel that the export wrote but the import could not take
        // back.
        EXPECT_TRUE(result->skipped.isEmpty()) << result->skipped.value(0).eng.toStdString();
        EXPECT_EQ(back.rows(), rows);
        EXPECT_EQ(back.fileBytes(), before) << "rows " << rows;
    }
}

TEST(ChannelCsv, ImportsAnotherToolsFileWithTonesOfEveryKind) {
    // Columns in another order, an unknown column, a byte order mark, comments, CRLF.
    const QByteArray csv =
        "\xEF\xBB\xBF# exported by a spreadsheet\r\n"
        "Frequency,Location,Name,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,Power,Skip,Bank,Comment\r\n"
        "446.00625,1,pmr-1,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,0.5W,,A,\r\n"
        "438.950000,2,Rpt,-,7.6,Tone,123.0,88.5,023,NN,023,Tone->Tone,FM,50W,S,,\r\n"
        "439.000000,3,TSQL,+,1.0,TSQL,88.5,67.0,023,NN,023,Tone->Tone,FM,High,P,,\r\n"
        "439.100000,4,DCS,split,445.5,DTCS,88.5,88.5,25,NR,023,Tone->Tone,FM,Low,,,\r\n"
        "439.200000,5,DCSR,,0,DTCS-R,88.5,88.5,754,NN,023,Tone->Tone,FM,4,,,\r\n"
        "439.300000,6,TSQLR,,0,TSQL-R,88.5,100.0,023,NN,023,Tone->Tone,FM,,,,\r\n"
        "# cross modes\r\n"
        "440.000000,10,X1,,0,Cross,100.0,67.0,023,NN,023,Tone->Tone,FM,,,,\r\n"
        "440.000000,11,X2,,0,Cross,100.0,67.0,023,NR,031,Tone->DTCS,FM,,,,\r\n"
        "440.000000,12,X3,,0,Cross,100.0,67.0,032,RN,031,DTCS->Tone,FM,,,,\r\n"
        "440.000000,13,X4,,0,Cross,100.0,67.0,032,NN,031,->Tone,FM,,,,\r\n"
        "440.000000,14,X5,,0,Cross,100.0,67.0,032,NR,031,->DTCS,FM,,,,\r\n"
        "440.000000,15,X6,,0,Cross,100.0,67.0,032,RN,031,DTCS->,FM,,,,\r\n"
        "440.000000,16,X7,,0,Cross,100.0,67.0,032,RR,031,DTCS->DTCS,FM,,,,\r\n"
        "440.000000,17,OFF,off,0,TSQL,88.5,67.0,023,NN,023,,FM,,,,\"busylock=ON, sigcode=7\"\r\n"
        // Rows it cannot use.
        "145.500000,20,VHF,,0,,88.5,88.5,023,NN,023,,FM,,,,\r\n"
        "440.000000,21,AM,,0,,88.5,88.5,023,NN,023,,AM,,,,\r\n"
        "440.000000,22,BADDCS,,0,DTCS,88.5,88.5,024,NN,023,,FM,,,,\r\n"
        "440.000000,1,TWICE,,0,,88.5,88.5,023,NN,023,,FM,,,,\r\n"
        "440.000000,200,FAR,,0,,88.5,88.5,023,NN,023,,FM,,,,\r\n"
        "440.0000001,23,FINE,,0,,88.5,88.5,023,NN,023,,FM,,,,\r\n"
        "440.000000,24,UP,+,40,,88.5,88.5,023,NN,023,,FM,,,,\r\n";
    AppState state;  // 400..471 MHz
    ChannelSheet sheet(state);
    number_file::Error error;
    // With no total the grid follows the file: the highest location kept is 17, so the sheet grows
    // to 18 rows, and location 200 is skipped rather than extending it.
    const auto result = importCsv(sheet, csv, std::nullopt, &error);
    ASSERT_TRUE(result) << error.eng.toStdString();
    // Twelve channels: locations 1 to 4 and 10 to 17. Locations 5 and 6 use reverse squelch, and
    // the last seven data rows are refused.
    EXPECT_EQ(result->channels, 12);
    // Location 0 is row 1, so location 17 lands on row 18.
    EXPECT_EQ(sheet.rows(), 18);

    // Location 2 is 438.95 with Duplex "-" and Offset 7.6, giving a transmit frequency of
    // 431.35000. Its Tone mode puts rToneFreq 123.0 on transmit only, 50W reads as HIGH, and Skip
    // "S" turns scanning OFF. Location 4's "split" takes Offset 445.5 as the transmit frequency
    // itself, and polarity NR gives transmit D025N and receive D025I.
    struct Row {
        // In the cross rows the side before "->" is transmit. X2's Tone->DTCS with polarity NR
        // sends rToneFreq 100.0 and receives RxDtcsCode 031 as D031I. X4's "->Tone" sends nothing
        // and receives cToneFreq 67.0.
        int location;
        // Names arrive upper-cased with the dash dropped, so "pmr-1" reads "PMR1". An empty Power
        // cell reads HIGH, and location 17's "off" Duplex leaves the transmit frequency and tone
        // empty.
        const char *rx, *tx, *rxTone, *txTone, *power, *wn, *scan, *name;
    } rows[] = {
        {1, "446.00625", "446.00625", "OFF", "OFF", "LOW", "N", "ON", "PMR1"},
        {2, "438.95000", "431.35000", "OFF", "123.0", "HIGH", "W", "OFF", "RPT"},
        {3, "439.00000", "440.00000", "67.0", "67.0", "HIGH", "W", "ON", "TSQL"},
        {4, "439.10000", "445.50000", "D025I", "D025N", "LOW", "W", "ON", "DCS"},
        {10, "440.00000", "440.00000", "67.0", "100.0", "HIGH", "W", "ON", "X1"},
        {11, "440.00000", "440.00000", "D031I", "100.0", "HIGH", "W", "ON", "X2"},
        {12, "440.00000", "440.00000", "67.0", "D032I", "HIGH", "W", "ON", "X3"},
        {13, "440.00000", "440.00000", "67.0", "OFF", "HIGH", "W", "ON", "X4"},
        {14, "440.00000", "440.00000", "D031I", "OFF", "HIGH", "W", "ON", "X5"},
        {15, "440.00000", "440.00000", "OFF", "D032I", "HIGH", "W", "ON", "X6"},
        {16, "440.00000", "440.00000", "D031I", "D032I", "HIGH", "W", "ON", "X7"},
        {17, "440.00000", "", "67.0", "", "HIGH", "W", "ON", "OFF"},
    };
    for (const Row& x : rows) {
        // The row is the location plus one, because row 1 holds location 0.
        const int r = x.location + 1;
        SCOPED_TRACE(x.name);
        EXPECT_EQ(sheet.text(r, ColRxFreq), x.rx);
        EXPECT_EQ(sheet.text(r, ColTxFreq), x.tx);
        EXPECT_EQ(sheet.text(r, ColRxTone), x.rxTone);
        EXPECT_EQ(sheet.text(r, ColTxTone), x.txTone);
        EXPECT_EQ(sheet.text(r, ColPower), x.power);
        EXPECT_EQ(sheet.text(r, ColBandwidth), x.wn);
        EXPECT_EQ(sheet.text(r, ColScanAdd), x.scan);
        EXPECT_EQ(sheet.text(r, ColName), x.name);
    }
    // Settings without a column: new-channel defaults, or what the comment says.
    EXPECT_EQ(sheet.text(2, ColUnmute), "QT");
    EXPECT_EQ(sheet.text(2, ColSigCode), "1");
    // Row 18 is location 17. Its quoted Comment holds a comma yet stays one field, and it sets
    // busy lock and signal code 7.
    EXPECT_EQ(sheet.text(18, ColBusyLock), "ON");
    EXPECT_EQ(sheet.text(18, ColSigCode), "7");
    // Row 8 is location 7, which no line names, so it stays empty while the grid grows past it.
    EXPECT_TRUE(sheet.isEmptyChannel(8));

    QStringList skipped;
    for (const CsvSkip& s : result->skipped) skipped << s.in(false);
    EXPECT_EQ(skipped, QStringList({
                           "row 7: reverse squelch mode DTCS-R is not supported",
                           "row 8: reverse squelch mode TSQL-R is not supported",
                           "row 18: receive frequency 145.500000 is out of range",
                           "row 19: mode AM is not supported",
                           "row 20: DCS code 024 cannot be used",
                           "row 21: location 1 appears twice",
                           "row 22: location 200 is outside 0 to 127",
                           "row 23: frequency 440.0000001 cannot be used",
                           "row 24: transmit frequency is out of range",
                       }));
    // Index 3 is the AM row; in(true) gives the same reason in Chinese, with the row number filled
    // in.
    EXPECT_EQ(result->skipped[3].in(true), QString::fromUtf8("第 19 行：不支持的调制方式 AM"));
}

// Rows as the common tool's own CSV reader takes them: one tone column standing for both,
// scrambler codes the record holds, and only tones the grid offers.
TEST(ChannelCsv, RowsAreTakenAsTheCommonToolReadsThem) {
    // Each case pairs a header and one row with either the texts row 1 must show or the single
    // skip message expected.
    const struct {
        const char* header;
        const char* row;
        const char* rxTone;  // nullptr: the row is left out
        const char* txTone;
        const char* scrambler;
        const char* skipped;
    } cases[] = {
        {"Location,Frequency,Tone,rToneFreq", "0,440,TSQL,100.0", "100.0", "100.0", "OFF", nullptr},
        {"Location,Frequency,Tone,cToneFreq", "0,440,Tone,123.0", "OFF", "123.0", "OFF", nullptr},
        {"Location,Frequency,Comment", "0,440,scrambler=12", "OFF", "OFF", "12", nullptr},
        {"Location,Frequency,Comment", "0,440,scrambler=16", "OFF", "OFF", "OFF", nullptr},
        {"Location,Frequency,Tone,rToneFreq,cToneFreq", "0,440,Tone,3300.0,88.5", nullptr, nullptr,
         nullptr, "row 2: CTCSS tone 3300.0 cannot be used"},
        {"Location,Frequency,Tone,rToneFreq,cToneFreq", "0,440,TSQL,88.5,5000.0", nullptr, nullptr,
         nullptr, "row 2: CTCSS tone 5000.0 cannot be used"},
        {"Location,Frequency", "0,", nullptr, nullptr, nullptr,
         "row 2: frequency \"\" cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        AppState state;
        ChannelSheet sheet(state);
        const QByteArray csv = QByteArray(c.header) + "\n" + c.row + "\n1,441\n";
        number_file::Error error;
        const auto result = importCsv(sheet, csv, std::nullopt, &error);
        ASSERT_TRUE(result) << error.eng.toStdString();
        if (!c.skipped) {
            EXPECT_TRUE(result->skipped.isEmpty());
            // A TSQL row with only rToneFreq uses it both ways, and a Tone row with only cToneFreq
            // uses it for transmit.
            EXPECT_EQ(sheet.text(1, ColRxTone), c.rxTone);
            EXPECT_EQ(sheet.text(1, ColTxTone), c.txTone);
            EXPECT_EQ(sheet.text(1, ColScrambler), c.scrambler);
            // The record must agree with the grid: the top four bits of byte 14 hold the scrambler
            // number. toInt turns "OFF" into 0, so an OFF scrambler must encode as zero there;
            // scrambler=16 is taken as OFF.
            sheet.Encode_chann(1);
            EXPECT_EQ(sheet.imageRecord(1)[14] >> 4, QString::fromLatin1(c.scrambler).toInt());
        } else {
            ASSERT_EQ(result->skipped.size(), 1);
            EXPECT_EQ(result->skipped[0].in(false), QString::fromLatin1(c.skipped));
            // A leftover "%1" would mean the Chinese text was not given the value.
            EXPECT_FALSE(result->skipped[0].in(true).contains("%1"));
            // Row 1 holds location 0, the skipped row, so it stays empty.
            EXPECT_TRUE(sheet.isEmptyChannel(1));
        }
    }
}

TEST(ChannelCsv, RefusedFilesLeaveTheSheetAlone) {
    AppState state;
    ChannelSheet sheet(state);
    fillDemo(sheet, 20);
    const QByteArray before = sheet.fileBytes();
    struct Case {
        QByteArray csv;
        const char* reason;
    } cases[] = {
        {"", "holds no channels"},
        {"# only a comment\n\n", "holds no channels"},
        {"Location,Name\n1,A\n", "no Frequency column"},
        {"Location,Frequency\n1,145.5\n2,abc\n", "row 3: frequency abc cannot be used"},
        {"Location,Frequency\n1,\"440", "row 2: a quoted field is never closed"},
    };
    for (const Case& c : cases) {
        number_file::Error error;
        // Every case is refused as a whole: importCsv returns no result, fills the error in both
        // languages, and leaves the row count and file bytes exactly as before. The fourth case is
        // refused for row 3's "abc".
        EXPECT_FALSE(importCsv(sheet, c.csv, std::nullopt, &error)) << c.csv.toStdString();
        EXPECT_TRUE(error.eng.contains(c.reason)) << error.eng.toStdString();
        EXPECT_FALSE(error.chn.isEmpty());
        EXPECT_EQ(sheet.rows(), 20);
        EXPECT_EQ(sheet.fileBytes(), before);
    }
}

TEST(ChannelCsv, AGivenTotalKeepsTheGridAndLeavesOutRowsPastIt) {
    AppState state;
    ChannelSheet sheet(state);
    sheet.setRows(16);
    number_file::Error error;
    const auto result = importCsv(sheet, "Location,Frequency\n0,440\n15,441\n16,442\n", 16, &error);
    ASSERT_TRUE(result);
    EXPECT_EQ(sheet.rows(), 16);
    EXPECT_EQ(sheet.text(16, ColRxFreq), "441.00000");
    ASSERT_EQ(result->skipped.size(), 1);
    EXPECT_EQ(result->skipped[0].in(false), "row 4: location 16 is outside 0 to 15");
}
