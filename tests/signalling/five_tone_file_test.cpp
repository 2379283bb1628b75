// The .5tone file: the whole write area as 144 lines of 16 numbers, checked before it is
// taken; and the area as the command-line tool and the demo radio see it.
#include "signalling/five_tone_file.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "app/area_registry.h"
#include "signalling/five_tone_area.h"
#include "signalling/five_tone_model.h"

using namespace corvane;
using namespace corvane::five_tone;

namespace {

FiveToneModel edited() {
    FiveToneModel m(false);
    m.Five_tone_default();
    m.setEncodeCell(7, 1, "ABCDE");
    m.setEncodeCell(7, 5, "EEA");
    m.setDecodeCell(9, 1, "DZVEI");
    m.setDecodeCell(9, 2, "00000");
    m.setStdCell(3, 1, "200");
    m.setDelay(2, 77);
    m.setReplyAfterAll(true);
    m.setBackTime(3);
    OptionBoxes boxes{};
    boxes[2][Zh3] = true;
    m.Options_store(8, boxes);
    return m;
}

}  // namespace

// Each line ends in "\r\n" and holds 16 numbers, so 144 lines give 2304 numbers; the final newline
// is why the split yields 145 parts.
TEST(FiveToneFile, FormatIs144LinesOf16Numbers) {
    const QByteArray text = fileBytes(edited());
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 145);  // the last line end leaves an empty tail
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 144; ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
        // simplified() collapses the padding spaces, so the split counts only the numbers.
        EXPECT_EQ(lines[i].simplified().split(' ').size(), 16) << i;
    }
    EXPECT_TRUE(text.startsWith(" 189  100  173 "));  // low bytes of 1981, 1124, 1197
}

// Loading into a separate default model and saving again must reproduce the text exactly, so no
// field is lost or normalised on the way.
TEST(FiveToneFile, RoundTripKeepsEveryByte) {
    const FiveToneModel source = edited();
    const QByteArray text = fileBytes(source);
    FiveToneModel target(false);
    target.Five_tone_default();
    number_file::Error error;
    ASSERT_TRUE(loadFileBytes(target, text, &error)) << error.eng.toStdString();
    EXPECT_EQ(target.Five_tone_encode(), source.Five_tone_encode());
    EXPECT_EQ(target.encodeCell(7, 1), "ABCDE");
    EXPECT_EQ(target.decodeCell(9, 1), "DZVEI");
    EXPECT_EQ(target.stdCell(3, 1), "200");
    // The option box set in edited() must read back as 0x08 in column 5 of code 8.
    EXPECT_EQ(target.decOption(8, 5), 0x08);
    EXPECT_TRUE(target.replyAfterAll());
    EXPECT_EQ(fileBytes(target), text);
}

// Commas and "\r\n" are both accepted as separators here. Number i lands at address 0x2000 + i, so
// address 0x24F7 takes number 0x4F7 = 1271, which holds 1271 % 256 = 247. This holds even in rows
// that the model exposes through no named setter.
TEST(FiveToneFile, LoadCarriesTheUnnamedBytes) {
    FiveToneModel m(false);
    m.Five_tone_default();
    QByteArray text;
    for (int i = 0; i < kFileNumbers; ++i)
        text += QByteArray::number(i % 256) + (i % 16 == 15 ? "\r\n" : ",");
    number_file::Error error;
    ASSERT_TRUE(loadFileBytes(m, text, &error)) << error.eng.toStdString();
    const MemoryImage a = m.Five_tone_encode();
    EXPECT_EQ(a.at(areaRow(0x24F0), 7), (0x4F7) % 256);
    EXPECT_EQ(a.at(areaRow(0x2600), 9), (0x609) % 256);
    EXPECT_EQ(a.at(areaRow(0x28F0), 9), (0x8F9) % 256);
    // The frequency table is always the built-in one.
    EXPECT_EQ(a.at(0, 0), 0xBD);
}

// Each refused load must leave both the memory image and the cell text exactly as before, and must
// fill both the eng and chn messages.
TEST(FiveToneFile, RefusedFilesChangeNothing) {
    const QByteArray good = fileBytes(edited());
    QByteArray extra = good + " 1 \r\n";
    QByteArray bad = good;
    // QByteArray::replace changes every " 189 ", putting a value above 255 into the file.
    bad.replace(" 189 ", " 300 ");
    QByteArray word = good;
    word.replace(" 189 ", " abc ");
    const struct {
        QByteArray content;
        const char* says;
    } cases[] = {{QByteArray(), "0 numbers"},
                 {good.left(good.size() / 2), "numbers where 2304"},
                 {extra, "2305 numbers"},
                 {bad, "\"300\""},
                 {word, "\"abc\""}};
    for (const auto& c : cases) {
        FiveToneModel m(false);
        m.Five_tone_default();
        const MemoryImage before = m.Five_tone_encode();
        number_file::Error error;
        EXPECT_FALSE(loadFileBytes(m, c.content, &error)) << c.says;
        EXPECT_TRUE(error.eng.contains(QString::fromUtf8(c.says))) << error.eng.toStdString();
        EXPECT_FALSE(error.chn.isEmpty());
        EXPECT_EQ(m.Five_tone_encode(), before) << c.says;
        EXPECT_EQ(m.encodeCell(7, 1), "");
    }
}

// The name check trims spaces and accepts the suffix in all lower or all upper case, but not in
// mixed case. A '#' in the name is reported as an invalid name, apart from the suffix.
TEST(FiveToneFile, DialogKindsTakeOnlyTheSuffix) {
    EXPECT_EQ(openFiveTone.pattern(), "*.5tone");
    EXPECT_TRUE(openFiveTone.open);
    EXPECT_FALSE(saveFiveTone.open);
    EXPECT_EQ(checkFileName(" a.5tone ", saveFiveTone.suffix), NameCheck::Ok);
    EXPECT_EQ(checkFileName("a.5TONE", saveFiveTone.suffix), NameCheck::Ok);
    EXPECT_EQ(checkFileName("a.5Tone", saveFiveTone.suffix), NameCheck::BadSuffix);
    EXPECT_EQ(checkFileName("a#.5tone", saveFiveTone.suffix), NameCheck::InvalidName);
    EXPECT_EQ(checkFileName(".5ton", openFiveTone.suffix), NameCheck::BadSuffix);
}

// The area reached through the registry must load and save the same text as the free functions. A
// failed load keeps the last good state, and prepare() resets it to a fresh editor's defaults.
TEST(FiveToneArea, SavesLoadsAndFillsTheDemo) {
    AppState state;
    auto area = makeArea("5tone", state);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->name(), "5tone");
    EXPECT_EQ(area->fileSuffix(), ".5tone");
    EXPECT_EQ(area->profile().ident, link::IdentForm::Long);
    EXPECT_EQ(area->profile().pace, link::Pace::Burst);
    area->prepare();

    const QByteArray text = fileBytes(edited());
    number_file::Error error;
    ASSERT_TRUE(area->loadBytes(text, &error));
    EXPECT_EQ(area->saveBytes(), text);
    EXPECT_FALSE(area->loadBytes("1 2 3", &error));
    EXPECT_EQ(area->saveBytes(), text);
    area->prepare();  // as a freshly opened editor again
    EXPECT_NE(area->saveBytes(), text);

    // The 0xEE sentinel shows which bytes fillDemo leaves alone. It writes only 0x2000 to 0x28FF,
    // which is 0x900 = 2304 bytes, one for each file number.
    std::vector<quint8> memory(16 * 1024, 0xEE);
    area->fillDemo(memory.data());
    EXPECT_EQ(memory[0x1FFF], 0xEE);
    EXPECT_EQ(memory[0x2900], 0xEE);
    EXPECT_EQ(memory[0x2000], 0xBD);
    EXPECT_EQ(memory[0x2500], 9);  // encode code 1 begins 95162
    EXPECT_EQ(memory[0x2510], 1);  // code 2 begins 12345
    EXPECT_EQ(memory[0x26F0], 30);
}
