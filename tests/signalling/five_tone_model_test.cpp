// The 5-tone model: defaults, the codec of 0x2000..0x28FF, the table editing rules and the
// decode actions.
#include "signalling/five_tone_model.h"

#include <gtest/gtest.h>

#include "core/code_tables.h"
#include "signalling/five_tone_test_image.h"
#include "signalling/five_tone_texts.h"

using namespace corvane;
using namespace corvane::five_tone;

namespace {

// Builds a model and applies Five_tone_default to it. A true chn gives the Chinese function texts,
// as ChineseFunctionTexts checks with decodeCell(1, 3).
FiveToneModel defaults(bool chn = false) {
    FiveToneModel m(chn);
    m.Five_tone_default();
    return m;
}

// Reads the byte of the area image at an absolute address. The row comes from areaRow and the
// column is the offset from kAreaBase modulo kRowBytes. With sixteen-byte rows from a row-aligned
// base, 0x2507 lands in column 7.
int at(const MemoryImage& area, quint16 address) {
    return area.at(areaRow(address), (address - kAreaBase) % kRowBytes);
}
// The writing twin of at, with the same row and column arithmetic.
void put(MemoryImage& area, quint16 address, int value) {
    area.set(areaRow(address), (address - kAreaBase) % kRowBytes, value);
}

// Renders each Tr message with in(false), its English text, so the expectations can compare plain
// strings.
std::vector<QString> english(const std::vector<Tr>& messages) {
    std::vector<QString> out;
    for (const Tr& t : messages) out.push_back(t.in(false));
    return out;
}

// The encode length message. Leaving an encode or decode code cell whose trimmed text is not five
// characters gives it, and so does encodeTextChanged for more than five.
const QString kLength = "Encode Digit is 5 Bits.";
// decodeTextChanged gives this only for text longer than five characters.
const QString kDecLength = "Decode Digit is 5 Bits.";
// The character message comes once per offending character, so two bad characters give it twice.
const QString kChars = "Group Digits only by 0 to 9 and A to F.";

}  // namespace

TEST(FiveToneDefaults, NamedCellsAndLists) {
    const FiveToneModel m = defaults();
    EXPECT_EQ(m.selectedStandard(), 0);
    EXPECT_EQ(m.stdCell(1, 0), "CCIR1");
    EXPECT_EQ(m.stdCell(1, 1), "100");
    EXPECT_EQ(m.stdCell(11, 1), "30");
    EXPECT_EQ(m.stdCell(15, 2), "A");
    EXPECT_EQ(m.stdCell(15, 3), "E");
    EXPECT_EQ(m.delay(0), 40);
    EXPECT_EQ(m.delay(1), 20);
    EXPECT_EQ(m.delay(2), 20);
    EXPECT_EQ(m.delay(3), 0);
    // The model keeps delays as list indexes: delay(0) is 40, and entry 40 of delayList reads
    // "400".
    EXPECT_EQ(FiveToneModel::delayList()[40], "400");
    EXPECT_EQ(m.encodeCell(15, 0), "15");
    const QStringList row1{"1", "95162", "34567", "56789", "01234", "CCIR1"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(m.encodeCell(1, c), row1[c]);
    EXPECT_EQ(m.encodeCell(15, 5), "MODAT");
    EXPECT_EQ(m.encodeCell(2, 1), "");
    // Reset and back times are also kept as list indexes, not as milliseconds.
    EXPECT_EQ(FiveToneModel::resetTimeList()[m.resetTime()], "6000");
    EXPECT_EQ(FiveToneModel::backTimeList()[m.backTime()], "1000");
    // A decode row holds its number, the standard, three pairs of frame code and function text,
    // and a last code column.
    const QStringList dec15{
        "15",    "MODAT",        "23456", "1.Primary Caller ID", "45678", "2.Secondary Caller ID",
        "67890", "0.Open Speak", "95162"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(m.decodeCell(15, c), dec15[c]);
    // decOption takes a zero-based row, so row 1 is 0 and row 15 is 14, while the cell accessors
    // count rows from 1.
    EXPECT_EQ(m.decOption(0, 0), 3);
    EXPECT_EQ(m.decOption(14, 0), 12);
    EXPECT_FALSE(m.replyAfterAll());
    EXPECT_FALSE(m.replyWhenFree());
}

TEST(FiveToneDefaults, ChineseFunctionTexts) {
    EXPECT_EQ(defaults(true).decodeCell(1, 3), "1.主叫");
}

// Five_tone_default overwrites only the cells it names. Row 5 keeps the edited code, while row 1
// gets its default back.
TEST(FiveToneDefaults, KeepCellsTheyDoNotName) {
    FiveToneModel m = defaults();
    m.setEncodeCell(5, 1, "11111");
    m.setEncodeCell(1, 1, "22222");
    m.Five_tone_default();
    EXPECT_EQ(m.encodeCell(5, 1), "11111");
    EXPECT_EQ(m.encodeCell(1, 1), "95162");
}

TEST(FiveToneEncode, DefaultsGiveTheNamedBytes) {
    const MemoryImage a = defaults().Five_tone_encode();
    // Encode code 1: 95162 34567 56789, CCIR1; transpond 01234.
    const int rec[] = {9, 5, 1, 6, 2, 3, 4, 5, 6, 7, 5, 6, 7, 8, 9, 0};
    // An encode record is 16 bytes per row from 0x2500: three five-digit frames in bytes 0..14 and
    // the standard index in byte 15. So 0x250F holds 0 (CCIR1) and 0x25EF, row 15's byte 15, holds
    // 14 (MODAT).
    for (int i = 0; i < 16; ++i) EXPECT_EQ(at(a, 0x2500 + i), rec[i]) << i;
    EXPECT_EQ(at(a, 0x25EF), 14);                                         // MODAT
    for (int i = 0; i < 16; ++i) EXPECT_EQ(at(a, 0x2510 + i), 255) << i;  // empty code 2
    // Transpond codes sit in a record per row from 0x2600, so row 1's 01234 fills 0x2600..0x2604
    // with 0..4.
    EXPECT_EQ(at(a, 0x2600), 0);
    EXPECT_EQ(at(a, 0x2604), 4);
    // The four delay indexes occupy 0x26F0..0x26F3.
    EXPECT_EQ(at(a, 0x26F0), 40);
    EXPECT_EQ(at(a, 0x26F1), 20);
    EXPECT_EQ(at(a, 0x26F2), 20);
    EXPECT_EQ(at(a, 0x26F3), 0);
    EXPECT_EQ(at(a, 0x270F), 0);  // decode row 1: CCIR1
    EXPECT_EQ(at(a, 0x2700), 9);
    // Decode records start at 0x2700 with the standard in byte 15. The second block from 0x2800
    // holds the function indexes at offsets 5..7 and the option bytes from offset 8.
    EXPECT_EQ(at(a, 0x2805), 1);  // functions 1, 2, 0
    EXPECT_EQ(at(a, 0x2806), 2);
    EXPECT_EQ(at(a, 0x2807), 0);
    EXPECT_EQ(at(a, 0x2808), 3);  // display and LED
    EXPECT_EQ(at(a, 0x28E8), 12);
    EXPECT_EQ(at(a, 0x2815), 255);  // no function
    EXPECT_EQ(at(a, 0x28F0), 59);
    EXPECT_EQ(at(a, 0x28F1), 0);
    EXPECT_EQ(at(a, 0x28F2), 0);
    EXPECT_EQ(at(a, 0x28F3), 5);
}

TEST(FiveToneEncode, UnnamedBytesAre0xFFBeforeAnyRead) {
    // makeAreaImage starts with every byte 0xFF, and encode only writes the named fields, so
    // everything else stays 0xFF.
    const MemoryImage a = defaults().Five_tone_encode();
    for (quint16 addr : {0x2403, 0x24EF, 0x24F0, 0x24FF, 0x25F0, 0x25FF, 0x2605, 0x260F, 0x26F4,
                         0x26FF, 0x27F0, 0x27FF, 0x280E, 0x280F, 0x28F4, 0x28FF})
        EXPECT_EQ(at(a, addr), 0xFF) << std::hex << addr;
}

TEST(FiveToneEncode, HiddenReplySettings) {
    FiveToneModel m = defaults();
    m.setReplyAfterAll(true);
    m.setReplyWhenFree(true);
    m.setBackTime(20);
    const MemoryImage a = m.Five_tone_encode();
    EXPECT_EQ(at(a, 0x28F1), 1);
    // Reply-when-free is stored as 2, not 1. The back time goes out as its raw list index.
    EXPECT_EQ(at(a, 0x28F2), 2);
    EXPECT_EQ(at(a, 0x28F3), 20);
}

TEST(FiveToneDecode, FillsTheTablesAndClampsTheLists) {
    MemoryImage a = makeAreaImage();
    const int code[] = {1, 2, 3, 255, 255};
    for (int i = 0; i < 5; ++i) put(a, 0x2520 + i, code[i]);  // encode code 3, frame 1
    put(a, 0x252F, 13);                                       // NATEL
    put(a, 0x253F, 15);                                       // no standard
    put(a, 0x26F0, 40);
    put(a, 0x26F1, 20);
    put(a, 0x26F2, 20);
    put(a, 0x26F3, 150);  // beyond the list: its last entry
    put(a, 0x271F, 3);    // decode row 2: ZVEI1
    put(a, 0x2815, 4);
    put(a, 0x2816, 9);  // not a function
    put(a, 0x2817, 255);
    // Decode row 2's option bytes get 8..15, so decOption(1, b) must return them unchanged.
    for (int b = 8; b < 16; ++b) put(a, 0x2810 + b, b);
    // 200 is past the reset list, so it clamps to the last entry, "8000". 99 clamps the back time
    // to "2500" in the same way.
    put(a, 0x28F0, 200);
    put(a, 0x28F1, 7);
    put(a, 0x28F2, 0);
    put(a, 0x28F3, 99);
    // The CCIR1 duration byte 12 shows as "120", ten times the byte.
    put(a, 0x2400, 12);

    FiveToneModel m = defaults();
    // Any non-default selection shows that decoding resets the selected decode row to 0.
    m.setSelectedDecodeRow(6);
    m.Five_tone_decode(a);
    EXPECT_EQ(m.encodeCell(3, 1), "123  ");
    EXPECT_EQ(m.encodeCell(3, 5), "NATEL");
    EXPECT_EQ(m.encodeCell(4, 5), "");
    // Row 1's bytes stay 0xFF in this image, so the read replaces the default code with five
    // spaces.
    EXPECT_EQ(m.encodeCell(1, 1), "     ");
    EXPECT_EQ(FiveToneModel::delayList()[m.delay(0)], "400");
    EXPECT_EQ(FiveToneModel::delayList()[m.delay(3)], "1000");
    EXPECT_EQ(m.decodeCell(2, 1), "ZVEI1");
    // Function 4 reads back with its list text, which keeps a trailing space.
    EXPECT_EQ(m.decodeCell(2, 3), "4.Inspection ");
    EXPECT_EQ(m.decodeCell(2, 5), "");
    EXPECT_EQ(m.decodeCell(2, 7), "");
    for (int b = 0; b < 8; ++b) EXPECT_EQ(m.decOption(1, b), 8 + b);
    EXPECT_EQ(m.selectedDecodeRow(), 0);
    EXPECT_EQ(FiveToneModel::resetTimeList()[m.resetTime()], "8000");
    EXPECT_EQ(FiveToneModel::backTimeList()[m.backTime()], "2500");
    EXPECT_TRUE(m.replyAfterAll());
    EXPECT_FALSE(m.replyWhenFree());
    EXPECT_EQ(m.stdCell(1, 1), "120");
    // Group byte 0xFF shows as a single space.
    EXPECT_EQ(m.stdCell(1, 2), " ");

    // Unknown values written back: spaces and empty cells store 255.
    const MemoryImage w = m.Five_tone_encode();
    EXPECT_EQ(at(w, 0x2523), 255);
    EXPECT_EQ(at(w, 0x253F), 255);
    EXPECT_EQ(at(w, 0x2816), 255);
    // The group cell " " goes back out as 255.
    EXPECT_EQ(at(w, 0x2401), 255);
    // The delay cell clamped from 150 is written as index 100.
    EXPECT_EQ(at(w, 0x26F3), 100);
    EXPECT_EQ(at(w, 0x28F1), 1);  // any non-zero read counts as set
}

TEST(FiveToneDecode, ReadThenWriteGivesTheRadioBackItsBytes) {
    const MemoryImage radio = test::fiveToneRadioImage();
    FiveToneModel m = defaults();
    m.takeRead(radio);
    const MemoryImage back = m.Five_tone_encode();
    // Only rows from 0x2400 come from the read. Below that, encode writes the built-in frequency
    // table, whose first byte is the low byte of 1981 (0x07BD), CCIR1 digit 0.
    for (int r = areaRow(0x2400); r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b)
            EXPECT_EQ(back.at(r, b), radio.at(r, b)) << std::hex << (0x2000 + r * 16 + b);
    // The built-in table is never taken from a read.
    EXPECT_EQ(at(back, 0x2000), 0xBD);
}

TEST(FiveToneEncodeEditing, TextChangeMessages) {
    // Text shorter than five characters after trimming is not checked at all. "123  " trims to
    // three, so it gives no message either.
    EXPECT_TRUE(english(FiveToneModel::encodeTextChanged("12G4")).empty());  // short: not checked
    EXPECT_EQ(english(FiveToneModel::encodeTextChanged("12G45")), std::vector<QString>{kChars});
    // Lowercase letters count as bad characters, so "1gG45" reports two.
    EXPECT_EQ(english(FiveToneModel::encodeTextChanged("1gG45")),
              (std::vector<QString>{kChars, kChars}));
    EXPECT_TRUE(english(FiveToneModel::encodeTextChanged("95162")).empty());
    EXPECT_TRUE(english(FiveToneModel::encodeTextChanged("123  ")).empty());  // trimmed first
    EXPECT_EQ(english(FiveToneModel::encodeTextChanged("123456")), std::vector<QString>{kLength});
}

TEST(FiveToneEncodeEditing, LeavingACodeCell) {
    const struct {
        const char* editor;
        const char* cell;  // after leaving
        bool refused;
    } cases[] = {{"12G45", "12G45", false}, {"1234", "95162", true},   {"", "95162", false},
                 {"   ", "95162", false},   {"123456", "95162", true}, {"123  ", "95162", true},
                 {"ABCDE", "ABCDE", false}};
    for (const auto& c : cases) {
        FiveToneModel m = defaults();
        // Blank editor text neither refuses nor changes the cell. Five characters are stored even
        // when they are not hex digits. Any other trimmed length keeps the editor open and leaves
        // the cell as it was.
        const EditOutcome out = m.leaveEncodeCell(1, 1, QString(c.editor));
        EXPECT_EQ(m.encodeCell(1, 1), c.cell) << c.editor;
        EXPECT_EQ(out.keepEditing, c.refused) << c.editor;
        EXPECT_EQ(english(out.messages),
                  c.refused ? std::vector<QString>{kLength} : std::vector<QString>{})
            << c.editor;
    }
    // 12G45 is stored as it was typed; the write stores 255 for the G.
    FiveToneModel m = defaults();
    m.leaveEncodeCell(1, 2, QString("12G45"));
    EXPECT_EQ(at(m.Five_tone_encode(), 0x2507), 255);
}

TEST(FiveToneEncodeEditing, EditorsAndEmptiedRows) {
    FiveToneModel m = defaults();
    // Column 0 is the row number and takes no editor. Frame columns take text and column 5 takes
    // the standard list.
    EXPECT_EQ(m.encodeEditorFor(1, 0), CellEditor::None);
    EXPECT_EQ(m.encodeEditorFor(1, 3), CellEditor::Text);
    EXPECT_EQ(m.encodeEditorFor(1, 5), CellEditor::List);
    EXPECT_EQ(m.encodeEditorFor(2, 1), CellEditor::Text);
    EXPECT_EQ(m.encodeEditorFor(2, 2), CellEditor::None);  // no frame 1 code yet
    // There are only 15 rows, so row 16 has no editor.
    EXPECT_EQ(m.encodeEditorFor(16, 1), CellEditor::None);

    // A standard cell only clicked takes what its list shows.
    m.leaveEncodeCell(15, 5, QString("ZVEI2"));
    EXPECT_EQ(m.encodeCell(15, 5), "ZVEI2");

    // A row whose frame 1 holds only spaces is emptied by leaving any of its cells.
    m.setEncodeCell(3, 1, "     ");
    m.setEncodeCell(3, 4, "12345");
    m.setEncodeCell(3, 5, "EIA");
    // nullopt means the cell is left without an open editor, but the row check still runs.
    m.leaveEncodeCell(3, 0, std::nullopt);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(m.encodeCell(3, c), "") << c;
    EXPECT_EQ(m.encodeCell(3, 0), "3");

    m.clearEncodeRow(1);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(m.encodeCell(1, c), "") << c;
    // A cleared row writes 255 as its standard byte.
    EXPECT_EQ(at(m.Five_tone_encode(), 0x250F), 255);
}

TEST(FiveToneDecodeEditing, TextChangeMessages) {
    EXPECT_TRUE(english(FiveToneModel::decodeTextChanged("12")).empty());
    // Decode text is checked character by character from the start, whatever its length.
    EXPECT_EQ(english(FiveToneModel::decodeTextChanged("1G")), std::vector<QString>{kChars});
    // Positions past the trimmed text count too.
    EXPECT_EQ(english(FiveToneModel::decodeTextChanged("1 ")), std::vector<QString>{kChars});
    // The leading space and the G each count, giving two messages.
    EXPECT_EQ(english(FiveToneModel::decodeTextChanged(" 1G")),
              (std::vector<QString>{kChars, kChars}));
    EXPECT_EQ(english(FiveToneModel::decodeTextChanged("123456")),
              std::vector<QString>{kDecLength});
}

TEST(FiveToneDecodeEditing, ClickSelectsTheRowAndOpensEditors) {
    FiveToneModel m = defaults();
    // A click selects the zero-based row even when the cell opens no editor.
    EXPECT_EQ(m.clickDecodeCell(15, 0), CellEditor::None);
    EXPECT_EQ(m.selectedDecodeRow(), 14);
    EXPECT_EQ(m.clickDecodeCell(1, 1), CellEditor::List);
    EXPECT_EQ(m.clickDecodeCell(1, 2), CellEditor::Text);
    EXPECT_EQ(m.clickDecodeCell(1, 7), CellEditor::List);
    EXPECT_EQ(m.clickDecodeCell(1, 8), CellEditor::Text);
    EXPECT_EQ(m.clickDecodeCell(4, 1), CellEditor::List);
    // A code cell of a row without a standard opens nothing.
    EXPECT_EQ(m.clickDecodeCell(4, 2), CellEditor::None);  // no standard yet
    EXPECT_EQ(m.selectedDecodeRow(), 3);
}

TEST(FiveToneDecodeEditing, LeavingCells) {
    FiveToneModel m = defaults();
    // The English function list, whose entries the function cells take.
    const QStringList f = Func_list(false);
    // A function cell without its frame code is emptied.
    m.setDecodeCell(1, 4, "");
    // Function column 5 belongs to the code in column 4, which was just emptied.
    m.leaveDecodeCell(1, 5, f[3]);
    EXPECT_EQ(m.decodeCell(1, 5), "");
    // With its frame code it takes the list's text.
    m.leaveDecodeCell(1, 7, f[0]);
    EXPECT_EQ(m.decodeCell(1, 7), f[0]);
    // Code cells follow the five-character rule with the encode message.
    EditOutcome out = m.leaveDecodeCell(1, 8, QString("12"));
    EXPECT_TRUE(out.keepEditing);
    EXPECT_EQ(english(out.messages), std::vector<QString>{kLength});
    EXPECT_EQ(m.decodeCell(1, 8), "01234");
    out = m.leaveDecodeCell(1, 8, QString("ABCDE"));
    EXPECT_FALSE(out.keepEditing);
    EXPECT_EQ(m.decodeCell(1, 8), "ABCDE");
    // A row without a standard is emptied.
    m.setDecodeCell(15, 1, " ");
    m.leaveDecodeCell(15, 4, std::nullopt);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(m.decodeCell(15, c), "") << c;
}

TEST(FiveToneDecodeEditing, DoubleClickEmptiesRowAndActions) {
    FiveToneModel m = defaults();
    m.clearDecodeRow(15);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(m.decodeCell(15, c), "");
    // Clearing also zeroes the row's option bytes and selects the row.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(m.decOption(14, b), 0);
    EXPECT_EQ(m.selectedDecodeRow(), 14);
    const MemoryImage a = m.Five_tone_encode();
    EXPECT_EQ(at(a, 0x27EF), 255);
    // Written out, the cleared row has standard 255 and option byte 0.
    EXPECT_EQ(at(a, 0x28E8), 0);
}

TEST(FiveToneOptions, BitPlacement) {
    FiveToneModel m = defaults();
    OptionBoxes boxes = m.Options_show(6);
    boxes[1][Led] = true;  // LED of frame 2 on decode row 7
    m.Options_store(6, boxes);
    // Row 7's record sits at 0x2860, and frame f owns bytes 8+2f and 9+2f. So frame 1's LED sets
    // bit 0x02 of byte 10, 0x286A.
    EXPECT_EQ(at(m.Five_tone_encode(), 0x286A), 0x02);

    boxes = {};
    boxes[0][Disp] = boxes[0][Ts] = true;
    boxes[0][Zh0] = boxes[0][Zh4] = true;
    boxes[2][Kz] = boxes[2][Zh2] = true;
    m.Options_store(0, boxes);
    const MemoryImage a = m.Five_tone_encode();
    // In the first byte of a frame, Disp is 0x01, Led 0x02, Kz 0x04 and Ts 0x08. In the second, Zh
    // n is bit n. So Disp with Ts gives 0x09, Zh0 with Zh4 gives 0x11, and frame 2 fills bytes 12
    // and 13.
    const int expected[] = {0x09, 0x11, 0, 0, 0x04, 0x04};
    for (int b = 0; b < 6; ++b) EXPECT_EQ(at(a, 0x2808 + b), expected[b]) << b;
    EXPECT_EQ(m.Options_show(0), boxes);

    // The default byte 12 at 0x28E8 is Kz|Ts.
    const OptionBoxes row15 = m.Options_show(14);
    EXPECT_TRUE(row15[0][Kz]);
    EXPECT_TRUE(row15[0][Ts]);
    EXPECT_FALSE(row15[0][Disp]);
}

TEST(FiveToneLists, IndexClamping) {
    FiveToneModel m = defaults();
    m.setDelay(0, 150);
    m.setDelay(1, -3);
    m.setResetTime(80);
    m.setBackTime(21);
    m.selectStandard(15);
    m.setSelectedDecodeRow(99);
    // The setters clamp to their lists: delays to 0..100, reset to 79, back to 20, and the
    // standard and the decode row to 14.
    EXPECT_EQ(m.delay(0), 100);
    EXPECT_EQ(m.delay(1), 0);
    EXPECT_EQ(m.resetTime(), 79);
    EXPECT_EQ(m.backTime(), 20);
    EXPECT_EQ(m.selectedStandard(), 14);
    EXPECT_EQ(m.selectedDecodeRow(), 14);
    // listChoiceFor trims before matching and falls back to 0 for empty text.
    EXPECT_EQ(FiveToneModel::listChoiceFor(standardNames(), " MODAT"), 14);
    EXPECT_EQ(FiveToneModel::listChoiceFor(standardNames(), ""), 0);
}
