// The alignment model: points, defaults, the codec, the .adj file and the read placement.
#include "alignment/alignment_model.h"

#include <gtest/gtest.h>

#include "alignment/alignment_area.h"
#include "link/frames.h"
#include "core/app_state.h"

using namespace corvane;
using namespace corvane::alignment;

namespace {

std::vector<int> range(int first, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i * step);
    return v;
}

/// A 69-byte read reply for the block at address whose data bytes come from area.
QByteArray replyFor(quint16 address, const std::array<quint8, 768>& area) {
    // Each reply is built as two leading bytes, the big-endian address, the byte 0x40, then 64
    // data bytes, so 2 + 2 + 1 + 64 gives the 69 bytes the model expects per block.
    QByteArray r("\x06\x57", 2);
    r += char(address >> 8);
    r += char(address & 0xFF);
    r += char(0x40);
    // address - kBase is the block's offset into the 768-byte area, so the block at kBase + 64
    // copies area[64..127]; an address below kBase or past the area's end would index outside the
    // array.
    for (int i = 0; i < 64; ++i) r += char(area[address - kBase + i]);
    return r;
}

/// A radio alignment area with distinct bytes everywhere.
std::array<quint8, 768> sampleArea() {
    std::array<quint8, 768> a{};
    // With the factor 7 being odd, (i * 7 + 3) & 0xFF repeats only every 256 bytes, so a byte
    // placed at the wrong offset shows up as a mismatch.
    for (int i = 0; i < 768; ++i) a[i] = quint8((i * 7 + 3) & 0xFF);
    // Settings record: garbage in bytes 0..8, list values, one beyond its list.
    const int s = kSettingsAddress - kBase;
    // The later read test expects list 0 back as 7: 200 lies past the end of that eight-entry list
    // and selects its last entry, while 140, 90 and 250 fit lists of 256 entries.
    const quint8 lists[7] = {200, 2, 140, 7, 90, 1, 250};
    for (int i = 0; i < 7; ++i) a[s + 9 + i] = lists[i];
    return a;
}

std::vector<QByteArray> allReplies(const std::array<quint8, 768>& area) {
    // One reply per read block, numbered 1..kReadBlocks, at kBase, kBase + 64, kBase + 128 and so
    // on, in address order; tests reorder or alter them to check placement by address.
    std::vector<QByteArray> replies;
    for (int n = 1; n <= kReadBlocks; ++n)
        replies.push_back(replyFor(quint16(kBase + 64 * (n - 1)), area));
    return replies;
}

/// A model after a read of the sample area with the given points.
AlignmentModel readModel(const std::vector<int>& points) {
    // Defaults go in first, so a failed applyRead leaves a fully filled model rather than an empty
    // one.
    AlignmentModel m;
    m.setDefaults(points);
    number_file::Error why;
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void; on failure the English reason is printed and the model is still returned.
    EXPECT_TRUE(m.applyRead(allReplies(sampleArea()), points, &why)) << why.eng.toStdString();
    return m;
}

}  // namespace

// Taken together the cases show the rules: points start at the low limit, the top limit is
// included, there are at most 16 points (the first 16 are kept), a step of 0 becomes 1, and an
// empty or reversed band gives no points.
TEST(AlignmentPoints, StepFormulaAndLimits) {
    struct Case {
        int low, top;
        std::vector<int> points;
    } cases[] = {
        {136, 175, range(136, 3, 14)},  // 136..174: step 3, 175 included
        {400, 471, range(400, 5, 15)},  // 400..470: step 5
        {100, 701, range(100, 38, 16)},
        {350, 391, range(350, 3, 14)},
        {244, 247, range(244, 1, 4)},
        {100, 117, range(100, 1, 16)},  // the formula would give 18 points: the first 16
        {100, 133, range(100, 2, 16)},  // 17 points: the first 16
        {244, 245, range(244, 1, 2)},   // a step of 0 is taken as 1
        {0, 0, {}},                     // no band
        {470, 400, {}},                 // limits that make no band
    };
    for (const Case& c : cases)
        EXPECT_EQ(alignmentPoints(c.low, c.top), c.points) << c.low << ".." << c.top;
}

TEST(AlignmentPoints, NoBandYetTakesTheSelectedModelRange) {
    AppState s;  // no identification: A band 0..0, model row 3 (400..471)
    EXPECT_EQ(alignmentPoints(s), range(400, 5, 15));
    // Once the A band has limits, the points follow it instead of the model row: 136..175 gives 14
    // points at a step of 3.
    s.setBands(136, 175, s.BandB_low(), s.BandB_high());
    EXPECT_EQ(alignmentPoints(s), range(136, 3, 14));
}

TEST(AlignmentModel, DefaultsHeaderAndItemNames) {
    AlignmentModel m;
    m.setDefaults(range(136, 3, 14));
    // Each header column is preceded by ^ and joined with |, the item-name column first, then one
    // "<n>MHZ" per point.
    EXPECT_TRUE(
        headerFormat(m.points())
            .startsWith(QString::fromUtf8("^   调    试   项    目   |^136MHZ|^139MHZ|^142MHZ")));
    EXPECT_TRUE(headerFormat(m.points()).endsWith("|^172MHZ|^175MHZ"));
    EXPECT_EQ(QString::fromUtf8(itemInfo(1).name), QString::fromUtf8("发射功率 01 "));
    EXPECT_EQ(QString::fromUtf8(itemInfo(10).name), QString::fromUtf8("发射功率 10 "));
    EXPECT_EQ(QString::fromUtf8(itemInfo(13).name), QString::fromUtf8(" 窄带调制输出"));
    // Default values of items 1..22 in order; each default fills every point column of its item.
    const int defaults[kItems] = {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 6,
                                  128, 3,   128, 100, 100, 6,   80,  3,   80,  255, 128};
    for (int k = 1; k <= kItems; ++k) {
        // Values set by defaults carry a leading space. With 14 points, column 14 is the last
        // point and equals column 1, and column 15 stays empty.
        EXPECT_EQ(m.cell(k, 1), " " + QString::number(defaults[k - 1])) << k;
        EXPECT_EQ(m.cell(k, 14), m.cell(k, 1)) << k;
        EXPECT_EQ(m.cell(k, 15), "") << k;
        // Items 11, 13, 17 and 19 are the coarse items whose values run 0..7; every other item
        // allows 0..255.
        EXPECT_EQ(itemInfo(k).max, (k == 11 || k == 13 || k == 17 || k == 19) ? 7 : 255) << k;
    }
    // Only columns that hold a point are editable: with 14 points, column 14 is and column 15 is
    // not.
    EXPECT_FALSE(m.editable(15));
    EXPECT_TRUE(m.editable(14));
    // Default values of the seven lists, indexed 0..6 in the order of the settings record.
    const int lists[kLists] = {5, 6, 128, 3, 80, 6, 255};
    for (int i = 0; i < kLists; ++i) EXPECT_EQ(m.list(i), lists[i]);
}

TEST(AlignmentModel, PickingOnlyWhereAListOffersTheValue) {
    AlignmentModel m;
    m.setDefaults(range(136, 3, 14));
    // A value that was picked is stored without the leading space that default and read values
    // carry.
    EXPECT_TRUE(m.pickValue(1, 2, "200"));
    EXPECT_EQ(m.cell(1, 2), "200");
    EXPECT_FALSE(m.pickValue(1, 15, "200"));  // no point, no header
    EXPECT_FALSE(m.pickValue(11, 1, "8"));    // coarse items offer 0..7
    EXPECT_TRUE(m.pickValue(11, 1, "7"));
    // Text, out-of-range values and columns without a point are all refused, and a refused pick
    // leaves the cell as it was, as the unchanged " 100" shows.
    EXPECT_FALSE(m.pickValue(1, 1, "abc"));
    EXPECT_FALSE(m.pickValue(1, 1, "256"));
    EXPECT_EQ(m.cell(1, 1), " 100");
    // setList clamps to the list's range instead of refusing: 200 becomes 7 for the eight-entry
    // list 0, and -1 becomes 0.
    m.setList(0, 200);  // beyond the list: the last entry
    EXPECT_EQ(m.list(0), 7);
    m.setList(2, -1);
    EXPECT_EQ(m.list(2), 0);
}

TEST(AlignmentModel, EncodeRepeatsTheLastPointAndBuildsTheSettingsRecord) {
    AlignmentModel m = readModel(range(136, 3, 14));
    // encode still succeeds after setDefaults, so the records read just before are kept across a
    // reset to defaults.
    m.setDefaults(range(136, 3, 14));
    ASSERT_TRUE(m.pickValue(3, 14, "77"));
    ASSERT_TRUE(m.pickValue(3, 2, "0"));
    const Record r = m.itemRecord(3);
    // r[0] is item 3's default 120, r[1] the picked 0, r[13] the 14th point's 77; with only 14
    // points, r[14] and r[15] repeat that last value.
    EXPECT_EQ(r[0], 120);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[13], 77);
    EXPECT_EQ(r[14], 77);
    EXPECT_EQ(r[15], 77);
    // A cleared cell after the first point takes the value to its left.
    m.clear();
    for (int k = 1; k <= kItems; ++k) ASSERT_TRUE(m.pickValue(k, 1, "4"));
    ASSERT_TRUE(m.pickValue(2, 5, "9"));
    const Record two = m.itemRecord(2);
    // Item 2's record gets 4 at points 1..4 (columns 2..4 empty, so they copy from the left), then
    // 9 from column 5 on, repeated out to all 16 bytes.
    EXPECT_EQ(two, (Record{4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));

    m.setDefaults(range(136, 3, 14));
    m.setList(0, 4);
    m.setList(6, 17);
    // The settings record is nine zero bytes followed by the seven list values; 17 is kept for
    // list 6 because that list has 256 entries.
    EXPECT_EQ(m.settingsRecord(), (Record{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 6, 128, 3, 80, 6, 17}));
    const auto image = m.encode();
    ASSERT_TRUE(image);
    // Image row 32 holds the settings record; each image row is 22 bytes wide, and bytes 16..21
    // are always 255.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(image->at(32, c), m.settingsRecord()[c]);
    for (int c = 16; c < 22; ++c) EXPECT_EQ(image->at(0, c), 255);
}

TEST(AlignmentModel, WriteRefusals) {
    AlignmentModel m;
    m.setDefaults(range(400, 5, 15));
    // Nothing read or loaded: records 23..32 unknown.
    auto why = m.writeRefusal();
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->eng.contains("records 23 to 32"));
    EXPECT_FALSE(why->chn.isEmpty());
    EXPECT_FALSE(m.encode());
    EXPECT_TRUE(m.saveRefusal());

    m = readModel(range(400, 5, 15));
    EXPECT_FALSE(m.writeRefusal());
    // Clearing the grid also sets every list to 0, and the refusal changes to the "empty" message.
    m.clear();
    why = m.writeRefusal();
    ASSERT_TRUE(why);
    EXPECT_EQ(why->chn, QString::fromUtf8("待写调整参数不可为空 ！"));
    EXPECT_EQ(why->eng, "The alignment values to write cannot be empty.");
    for (int i = 0; i < kLists; ++i) EXPECT_EQ(m.list(i), 0);
    // A single value is not enough: each item needs its first point, and item 2 is the first item
    // found without one.
    ASSERT_TRUE(m.pickValue(1, 1, "5"));
    why = m.writeRefusal();
    ASSERT_TRUE(why);  // item 2 has nothing at its first point to repeat
    EXPECT_TRUE(why->eng.startsWith("Item 2 "));
    // saveBytes returns nothing under the same refusal.
    EXPECT_FALSE(m.saveBytes(nullptr));
}

TEST(AlignmentModel, ReadPlacesRepliesByAddressAndKeepsRecords23To32) {
    const auto area = sampleArea();
    auto replies = allReplies(area);
    // Replies arrive in reverse order, so the checks below prove each block is placed by the
    // address it carries.
    std::reverse(replies.begin(), replies.end());
    AlignmentModel m;
    m.setDefaults(range(136, 3, 14));
    number_file::Error why;
    // The points passed to applyRead (15 at 400..470) replace the 14 from setDefaults.
    ASSERT_TRUE(m.applyRead(replies, range(400, 5, 15), &why));
    EXPECT_EQ(m.pointCount(), 15);  // the points of the radio just read
    for (int k = 1; k <= kItems; ++k) {
        for (int c = 1; c <= 15; ++c)
            EXPECT_EQ(m.cell(k, c), " " + QString::number(area[(k - 1) * 16 + c - 1]));
        EXPECT_EQ(m.cell(k, 16), "");
    }
    ASSERT_TRUE(m.hiddenRecords());
    for (int h = 0; h < kHiddenRecords; ++h)
        for (int b = 0; b < 16; ++b) EXPECT_EQ((*m.hiddenRecords())[h][b], area[(22 + h) * 16 + b]);
    // Lists from record 37; 200 is beyond the 0..7 list and selects its last entry.
    const int lists[kLists] = {7, 2, 140, 7, 90, 1, 250};
    for (int i = 0; i < kLists; ++i) EXPECT_EQ(m.list(i), lists[i]);

    const auto image = m.encode();
    ASSERT_TRUE(image);
    for (int r = 22; r < 32; ++r)
        for (int b = 0; b < 16; ++b) EXPECT_EQ(image->at(r, b), area[r * 16 + b]);
    // Bytes 0..8 of the settings row are encoded as zero, whatever the read found there.
    for (int b = 0; b < 9; ++b) EXPECT_EQ(image->at(32, b), 0);  // whatever was read there
    for (int k = 1; k <= kItems; ++k) {
        // With 15 points, byte 14 is the 15th point, and byte 15 repeats it.
        EXPECT_EQ(image->at(k - 1, 14), area[(k - 1) * 16 + 14]);
        EXPECT_EQ(image->at(k - 1, 15), area[(k - 1) * 16 + 14]);  // past the last point
    }
}

TEST(AlignmentModel, ReadWithBlocksFromElsewhereChangesNothing) {
    AlignmentModel m = readModel(range(136, 3, 14));
    ASSERT_TRUE(m.pickValue(1, 1, "9"));
    const auto before = m.encode();
    auto replies = allReplies(sampleArea());
    // Changing the low address byte of block 4 makes its address fall outside the 64-byte grid of
    // blocks, so the whole read is refused.
    replies[3][3] = char(0x10);  // block 4 claims 0x3C10: misaligned
    number_file::Error why;
    EXPECT_FALSE(m.applyRead(replies, range(400, 5, 15), &why));
    EXPECT_TRUE(why.eng.contains("nothing was changed"));
    // A refused read leaves points, the picked cell and the encoded image exactly as they were
    // before.
    EXPECT_EQ(m.pointCount(), 14);
    EXPECT_EQ(m.cell(1, 1), "9");
    EXPECT_EQ(*m.encode(), *before);
}

TEST(AdjFile, SaveIs33LinesOf22NumbersAndLoadRestoresEverything) {
    AlignmentModel m = readModel(range(136, 3, 14));
    ASSERT_TRUE(m.pickValue(12, 7, "201"));
    m.setList(1, 2);
    const auto bytes = m.saveBytes(nullptr);
    ASSERT_TRUE(bytes);
    // Lines end in CR LF, so splitting on LF leaves a CR at the end of each line and one empty
    // piece after the last line.
    const QList<QByteArray> lines = bytes->split('\n');
    ASSERT_EQ(lines.size(), 34);  // 33 lines ended by CR LF
    EXPECT_TRUE(lines[33].isEmpty());
    const auto area = sampleArea();
    QByteArray first;
    // Each number is written as " n ", so neighbours end up two spaces apart; 14 point bytes come
    // first, then byte 13 twice for the unused bytes 14 and 15, then six 255s.
    for (int b = 0; b < 14; ++b) first += " " + QByteArray::number(area[b]) + " ";
    first +=
        QByteArray(" ") + QByteArray::number(area[13]) + "  " + QByteArray::number(area[13]) + " ";
    for (int i = 0; i < 6; ++i) first += " 255 ";
    EXPECT_EQ(lines[0], first + "\r");
    // The last line is the settings record: nine zeros, the lists with list 1 set to 2, then six
    // 255s.
    EXPECT_EQ(lines[32], QByteArray(" 0  0  0  0  0  0  0  0  0  7  2  140  7  90  1  250  255  "
                                    "255  255  255  255  255 \r"));

    AlignmentModel loaded;
    loaded.setDefaults(range(136, 3, 14));
    number_file::Error why;
    // Cells are compared trimmed because loaded values gain a leading space, as cell (12, 7)
    // shows; saving again must give the identical bytes.
    ASSERT_TRUE(loaded.loadBytes(*bytes, range(136, 3, 14), &why)) << why.eng.toStdString();
    for (int k = 1; k <= kItems; ++k)
        for (int c = 1; c <= 16; ++c)
            EXPECT_EQ(loaded.cell(k, c).trimmed(), m.cell(k, c).trimmed());
    EXPECT_EQ(loaded.cell(12, 7), " 201");
    for (int i = 0; i < kLists; ++i) EXPECT_EQ(loaded.list(i), m.list(i));
    EXPECT_EQ(loaded.hiddenRecords(), m.hiddenRecords());
    EXPECT_EQ(loaded.saveBytes(nullptr), bytes);
}

// A file saved with 14 points, loaded with 15, shows byte 14 of each record in column 15, which
// holds the repeat of the 14th point.
TEST(AdjFile, FileOf14PointsLoadedWith15PointsShowsTheRepeatedByte) {
    AlignmentModel m = readModel(range(136, 3, 14));
    const auto bytes = m.saveBytes(nullptr);
    ASSERT_TRUE(bytes);
    AlignmentModel loaded;
    loaded.setDefaults(range(136, 3, 14));
    ASSERT_TRUE(loaded.loadBytes(*bytes, range(400, 5, 15), nullptr));
    EXPECT_EQ(loaded.pointCount(), 15);
    for (int k = 1; k <= kItems; ++k) {
        EXPECT_EQ(loaded.cell(k, 15), loaded.cell(k, 14)) << k;
        EXPECT_EQ(loaded.cell(k, 16), "");
    }
}

TEST(AdjFile, BadFilesAreRefusedAndChangeNothing) {
    AlignmentModel good = readModel(range(136, 3, 14));
    const QByteArray bytes = *good.saveBytes(nullptr);
    QByteArray listBeyond = bytes;
    // lastIndexOf finds the settings line, and 9 is the length of " 0  7  2 "; the change puts 9
    // where list 0 stood, beyond that list's 0..7.
    listBeyond.replace(listBeyond.lastIndexOf(" 0  7  2 "), 9, " 0  9  2 ");
    struct Case {
        const char* what;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"short", bytes.left(bytes.size() / 2), "numbers where 726"},
        {"empty", QByteArray(), "numbers where 726"},
        {"longer", bytes + " 1 \r\n", "numbers where 726"},
        {"above 255", QByteArray(bytes).replace(" 255 ", " 256 "), "0 to 255"},
        {"text", QByteArray(bytes).replace(" 255 ", " ab "), "0 to 255"},
        {"negative", QByteArray(bytes).replace(" 255 ", " -1 "), "0 to 255"},
        {"list value beyond its list", listBeyond, "outside the range 0 to 7"},
    };
    // Every refused load must leave the fresh model untouched: 15 points, default cells, list 0 at
    // 5 and records still unknown.
    for (const Case& c : cases) {
        AlignmentModel m;
        m.setDefaults(range(400, 5, 15));
        number_file::Error why;
        EXPECT_FALSE(m.loadBytes(c.content, range(136, 3, 14), &why)) << c.what;
        EXPECT_TRUE(why.eng.contains(c.reason)) << c.what << ": " << why.eng.toStdString();
        EXPECT_FALSE(why.chn.isEmpty());
        EXPECT_EQ(m.pointCount(), 15) << c.what;
        EXPECT_EQ(m.cell(1, 1), " 100");
        EXPECT_EQ(m.list(0), 5);
        EXPECT_FALSE(m.recordsKnown());
    }
}

TEST(AlignmentArea, BlindWriteRefusedDemoContentRoundTrips) {
    AppState s;
    s.setBands(400, 471, s.BandB_low(), s.BandB_high());
    AlignmentArea area(s);
    // Right after prepare nothing has been read, so writing is refused with a reason and saving
    // gives no bytes.
    area.prepare();
    number_file::Error why;
    EXPECT_FALSE(area.canWrite(&why));
    EXPECT_FALSE(why.eng.isEmpty());
    EXPECT_TRUE(area.saveBytes().isEmpty());
    EXPECT_EQ(area.name(), "alignment");
    EXPECT_EQ(area.fileSuffix(), ".adj");
    EXPECT_EQ(area.profile().ident, link::IdentForm::Factory);

    // The demo content is what the editor itself would write back: every byte survives.
    std::array<quint8, 16384> memory;
    // Memory is filled with 0xFF first; after fillDemo, the 768 area bytes at kBase are copied out
    // as the demo area.
    memory.fill(0xFF);
    area.fillDemo(memory.data());
    std::array<quint8, 768> demo;
    std::copy_n(memory.begin() + kBase, 768, demo.begin());
    AlignmentModel m;
    // Reading the demo and encoding it must give back every byte of rows 0..31, and row 32 must
    // match area record 37; so the demo's settings record already has zeros in bytes 0..8 and list
    // values within their lists.
    ASSERT_TRUE(m.applyRead(allReplies(demo), alignmentPoints(s), nullptr));
    const auto image = m.encode();
    ASSERT_TRUE(image);
    for (int r = 0; r < 32; ++r)
        for (int b = 0; b < 16; ++b) EXPECT_EQ(image->at(r, b), demo[r * 16 + b]) << r << "," << b;
    for (int b = 0; b < 16; ++b) EXPECT_EQ(image->at(32, b), demo[36 * 16 + b]);
    EXPECT_NE(demo[0], demo[7]);  // not a flat table

    // Loading the saved file makes writing possible, and the area saves the same bytes the model
    // did.
    ASSERT_TRUE(area.loadBytes(*m.saveBytes(nullptr), &why));
    EXPECT_TRUE(area.canWrite(&why));
    EXPECT_EQ(area.saveBytes(), *m.saveBytes(nullptr));
}
