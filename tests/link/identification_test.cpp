/*
 * Tests parsing of identification replies in short, long and factory forms, and what an accepted
 * reply does to AppState. Accepting applies the band limits through applyLimits and has a
 * presenter write the panel texts when the engine emits identified. Helpers build each reply byte
 * by byte at fixed offsets, so single bytes can be broken per case. Broken or misaligned replies
 * must yield no Identification.
 */
#include <gtest/gtest.h>

#include "link/identification.h"

#include "core/app_state.h"
#include "core/prompt.h"
#include "fake_serial_link.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::link;

namespace {

/// An accepted reply: the limits the engine applies, and the panels the windows' presenter
/// shows for it.
void accept(AppState& s, const Identification& id) {
    // Runs the accept path without a transfer: the limits first, then a throwaway engine and
    // presenter on a fake line. Emitting identified makes the presenter fill the panels in s; only
    // s outlives the call.
    applyLimits(s, id);
    test::FakeSerialLink line;
    test::VirtualClock clock;
    RecordingPrompt prompt;
    TransferEngine engine(s, line, clock, TransferProfile::mainWindow());
    TransferPresenter presenter(s, prompt, engine);
    emit engine.identified(id);
}

QByteArray shortReply(QByteArray digits, int lead = 0) {
    // lead stray bytes, 0xAA, the six digit bytes, 0xBB; with one lead byte the reply is nine
    // bytes and the close sits at index 8.
    return QByteArray(lead, char(0x11)) + char(0xAA) + digits + char(0xBB);
}

QByteArray longBody(const char* ident = "TRVL") {
    // The first 29 bytes shared by the long and factory forms: 0xAA at 0, twelve digit bytes at
    // 1..12, the ident code at 13..16, then two six-byte text fields.
    QByteArray r;
    r += char(0xAA);
    r += QByteArray("\x01\x03\x06\x01\x07\x04\x04\x00\x00\x04\x07\x00", 12);
    r += ident;
    r += "ABCDEF";  // 17..22
    r += "102134";  // 23..28
    return r;
}

QByteArray longReply(const char* ident = "TRVL", char close = 0x55) {
    // Completes a 50-byte long reply; the tests expect panel 4 from the 16 characters at 33..48
    // and panel 6 from 23..28.
    QByteArray r = longBody(ident);
    r += QByteArray(4, '\0');  // 29..32
    r += "0123456789ABCDEF";   // 33..48
    r += close;                // 49
    return r;
}

QByteArray factoryReply(int lead = 0, int channels = 16, int variant = 1, char close = 0x55) {
    // Factory layout counted from 0xAA: channel total at 29, variant at 30, close at 51. left(54)
    // cuts the tail, so lead 2 keeps the close at 53, but lead 3 pushes it to 54 and out.
    QByteArray r = longBody();
    r.replace(17, 6, QByteArray("\x0A\x0B\x0C\x01\x24\x25", 6));
    r += char(channels);  // 29
    r += char(variant);   // 30
    r += QByteArray(2, '\0');
    r += QByteArray("\x01\x07\x0C\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 16);
    r += QByteArray(2, '\0');
    r += close;  // 51
    r += QByteArray(2, '\0');
    r = QByteArray(lead, char(0x22)) + r;
    return r.left(54);
}

}  // namespace

TEST(ShortReply, AcceptsOneStrayByteAndRejectsBrokenReplies) {
    const QByteArray digits("\x01\x03\x06\x01\x07\x04", 6);
    auto ok = parseIdentification(IdentForm::Short, shortReply(digits, 1));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->aLow, 136);
    EXPECT_EQ(ok->aHigh, 174);
    EXPECT_EQ(ok->bLow, 136);

    QByteArray noClose = shortReply(digits, 1);
    noClose[8] = 0x00;
    EXPECT_FALSE(parseIdentification(IdentForm::Short, noClose));
    // Two stray bytes push the closing byte out of the nine taken.
    EXPECT_FALSE(parseIdentification(IdentForm::Short, shortReply(digits, 2).left(9)));
    EXPECT_FALSE(parseIdentification(IdentForm::Short, QByteArray(9, char(0x11))));
    // A digit byte above 9 is noise, not a frequency.
    EXPECT_FALSE(parseIdentification(IdentForm::Short,
                                     shortReply(QByteArray("\x01\x03\x0A\x01\x07\x04", 6), 1)));
}

TEST(ShortReply, SetsLimitsAndPanels) {
    AppState s;
    auto id = parseIdentification(IdentForm::Short,
                                  shortReply(QByteArray("\x01\x03\x06\x01\x07\x04", 6), 1));
    ASSERT_TRUE(id);
    accept(s, *id);
    EXPECT_EQ(s.BandA_low(), 136);
    EXPECT_EQ(s.BandB_low(), 136);
    // The stored high limit is one above the 174 the panels show.
    EXPECT_EQ(s.BandA_high(), 175);
    EXPECT_EQ(s.BandB_high(), 175);
    EXPECT_EQ(s.Freq_low(), 136);
    EXPECT_EQ(s.Freq_high(), 175);
    EXPECT_EQ(s.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(s.panel(10), " 136-- 174 MHZ");
    EXPECT_EQ(s.panel(2), "Connect well with radio.");
    s.setLanguage(true);
    // A second accept after switching language rewrites panel 2 in the other language.
    accept(s, *id);
    EXPECT_EQ(s.panel(2), QString::fromUtf8("与对讲机数据通讯正常"));
}

TEST(LongReply, BandsSeparatelyAndPanelTexts) {
    AppState s;
    auto id = parseIdentification(IdentForm::Long, longReply());
    ASSERT_TRUE(id);
    accept(s, *id);
    EXPECT_EQ(s.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(s.panel(10), " 400-- 470 MHZ");
    EXPECT_EQ(s.Freq_low(), 136);
    EXPECT_EQ(s.Freq_high(), 175);
    EXPECT_EQ(s.BandB_high(), 471);
    EXPECT_EQ(s.panel(2), "ABCDEF");
    EXPECT_EQ(s.panel(4), "012345--6789AB--CDEF");
    EXPECT_EQ(s.panel(6), "10.21.3.4");
    EXPECT_EQ(s.channTotal(), 128);  // not taken from this reply
}

TEST(LongReply, IgnoredUnlessIdentCodeAndCloseMatch) {
    EXPECT_FALSE(parseIdentification(IdentForm::Long, longReply("TRVX")));
    EXPECT_FALSE(parseIdentification(IdentForm::Long, longReply("XRVL")));
    EXPECT_FALSE(parseIdentification(IdentForm::Long, longReply("TRVL", 0x00)));
    // An 8-byte reply padded to 50 bytes never links these editors.
    QByteArray shortOnly = QByteArray("\x06\xAA\x01\x03\x06\x01\x07\x04\xBB", 9);
    EXPECT_FALSE(parseIdentification(IdentForm::Long, shortOnly.leftJustified(50, '\0')));
}

TEST(FactoryReply, AlignsOnAaTakesChannelTotalAndCodeVariant) {
    for (int lead : {0, 2}) {
        AppState s;
        auto id = parseIdentification(IdentForm::Factory, factoryReply(lead));
        ASSERT_TRUE(id) << lead;
        accept(s, *id);
        EXPECT_EQ(s.channTotal(), 16);
        EXPECT_EQ(s.panel(2), "ABC1?+");
        EXPECT_EQ(s.panel(6), "10.21.3.4");
        EXPECT_EQ(s.panel(4), "1712001--234567--891011");
        EXPECT_EQ(s.panel(8), " 136-- 174 MHZ");
        EXPECT_EQ(s.panel(10), " 400-- 470 MHZ");
        EXPECT_EQ(s.BandA_high(), 175);
        EXPECT_EQ(s.BandB_high(), 471);
    }
    EXPECT_FALSE(parseIdentification(IdentForm::Factory, factoryReply(3)));  // 0x55 cut off
    EXPECT_FALSE(parseIdentification(IdentForm::Factory, factoryReply(0, 16, 1, 0x54)));
    // Variant 3 gives empty panel texts; a total of 0 leaves the channel total alone.
    AppState s;
    auto id = parseIdentification(IdentForm::Factory, factoryReply(0, 0, 3));
    ASSERT_TRUE(id);
    accept(s, *id);
    EXPECT_EQ(s.panel(2), "");
    EXPECT_EQ(s.channTotal(), 128);
}
