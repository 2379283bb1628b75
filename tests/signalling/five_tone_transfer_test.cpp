// The 5-tone transfer plan against the simulated radio: on virtual time through a fake line,
// and end to end through a pseudo-terminal.
#include "signalling/five_tone_transfer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtTest/QTest>

#include "fake_serial_link.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/five_tone_area.h"
#include "signalling/five_tone_model.h"
#include "signalling/five_tone_test_image.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::five_tone;
using corvane::link::Direction;
using corvane::sim::RadioCore;

namespace {

void loadRadio(std::array<quint8, RadioCore::kMemorySize>& memory, const MemoryImage& area) {
    // Copies the area image into the simulated radio's memory at its absolute addresses from
    // kAreaBase.
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) memory[kAreaBase + r * kRowBytes + b] = area.at(r, b);
}

MemoryImage radioArea(const std::array<quint8, RadioCore::kMemorySize>& memory) {
    // The reverse copy, taking the radio's bytes back into a fresh area image.
    MemoryImage a = makeAreaImage();
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) a.set(r, b, memory[kAreaBase + r * kRowBytes + b]);
    return a;
}

/// Addresses of the read requests or write frames in the radio's frame log, in order.
std::vector<int> addresses(const QStringList& log, const QString& kind) {
    // Matches the kind word, an optional 06 byte, either command byte, then the high and low
    // address bytes.
    static const QRegularExpression re(R"(^(\w+) (?:06 )?(?:53|58) ([0-9a-f]{2}) ([0-9a-f]{2}) )");
    std::vector<int> out;
    for (const QString& line : log) {
        const auto m = re.match(line);
        if (m.hasMatch() && m.captured(1) == kind)
            out.push_back(m.captured(2).toInt(nullptr, 16) * 256 +
                          m.captured(3).toInt(nullptr, 16));
    }
    return out;
}

std::vector<int> expectedAddresses(int base, int count, int step) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(base + i * step);
    return out;
}

/// The engine with the 5-tone profile on virtual time; the simulated radio answers what the
/// engine wrote one tick later, as a line would.
struct Rig {
    // The plan reads the language through the lambda on each call, so its texts follow a later
    // language switch. Port 1 is pointed at the fake line, and the long identification form lets
    // the link succeed.
    Rig() : model(false), plan(model, [this] { return state.Lang_chn(); }) {
        state.ports().set(1, "/dev/fake");
        core.identity.form = sim::ReplyForm::Long;
        engine = std::make_unique<link::TransferEngine>(state, line, clock, link::TransferProfile::fiveTone());
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failed; });
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        model.Five_tone_default();
    }

    // Each step advances the clock 1 ms and feeds anything written to the radio. The answer waits
    // in replies and is injected on a later tick when nothing new was written. If reply is set, it
    // may alter the answer first. Returns whether done held within maxMs.
    bool run(const std::function<bool()>& done, int maxMs = 60000) {
        for (int t = 0; t < maxMs; ++t) {
            if (done()) return true;
            clock.advance(1);
            if (!line.written.isEmpty()) {
                const QByteArray out = core.feed(line.written);
                line.written.clear();
                if (reply)
                    reply(replies, out);
                else
                    replies += out;
            } else if (!replies.isEmpty()) {
                line.inject(replies);
                replies.clear();
            }
        }
        return done();
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    test::FakeSerialLink line;
    RadioCore core;
    FiveToneModel model;
    FiveTonePlan plan;
    std::unique_ptr<link::TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    QByteArray replies;
    std::function<void(QByteArray&, const QByteArray&)> reply;  // tampers with the radio's answers
    QStringList labels;
    int finished = 0;
    int failed = 0;
};

}  // namespace

TEST(FiveToneTransfer, ReadsTwentyBlocksFrom0x2400) {
    Rig rig;
    const MemoryImage radio = test::fiveToneRadioImage();
    loadRadio(rig.core.memory(), radio);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));

    // 20 reads of 64 bytes from 0x2400 cover 0x2400..0x28FF.
    EXPECT_EQ(addresses(rig.core.frameLog(), "read"), expectedAddresses(0x2400, 20, 64));
    EXPECT_EQ(rig.core.frameLog().first(), "link 50 aa bb 47 52 41 4d 02");
    // The test image puts 0 (CCIR1) at 0x250F and 14 (MODAT) at row 15's standard byte. Decode row
    // 1 gets 14 - 0 = 14, and CCIR1's duration byte 3 + 1 = 4 at 0x2410 shows as "40".
    EXPECT_EQ(rig.model.encodeCell(1, 5), "CCIR1");
    EXPECT_EQ(rig.model.encodeCell(15, 5), "MODAT");
    EXPECT_EQ(rig.model.decodeCell(1, 1), "MODAT");
    EXPECT_EQ(rig.model.stdCell(2, 1), "40");
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    EXPECT_EQ(rig.labels.last(), "Read Signal parameters in gear. ");
    EXPECT_TRUE(rig.labels.contains("Reading 20 Data Block"));
}

// The window opened in English; switched to Chinese since, its messages follow the switch.
TEST(FiveToneTransfer, MessagesTakeTheLanguageOfTheMoment) {
    Rig rig;
    loadRadio(rig.core.memory(), test::fiveToneRadioImage());
    rig.state.setLanguage(true);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));
    EXPECT_EQ(rig.prompt.entries.back().title, QString::fromUtf8("操作提示"));
    // The texts come from the language at the time of the transfer, not the one the window opened
    // in.
    EXPECT_NE(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.model.encodeCell(1, 5), "CCIR1");
}

TEST(FiveToneTransfer, WriteAfterReadGivesBackEveryByteAndTheBuiltInTable) {
    Rig rig;
    const MemoryImage radio = test::fiveToneRadioImage();
    loadRadio(rig.core.memory(), radio);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));
    // Whatever the radio held in its frequency tables, a write puts the built-in table there.
    const int logBefore = int(rig.core.frameLog().size());
    ASSERT_TRUE(rig.presenter->start(Direction::Write, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 2; }));

    const QStringList writeLog = rig.core.frameLog().mid(logBefore);
    // 144 frames of 16 bytes from 0x2000 cover 0x2000..0x28FF, and a write sends no read.
    EXPECT_EQ(addresses(writeLog, "write"), expectedAddresses(0x2000, 144, 16));
    EXPECT_TRUE(addresses(writeLog, "read").empty());
    const MemoryImage after = radioArea(rig.core.memory());
    for (int r = 0; r < kAreaRows; ++r) {
        for (int b = 0; b < kRowBytes; ++b) {
            int expected = radio.at(r, b);
            // The 64 rows below 0x2400 form four blocks of 16. Block 0 and 1 hold the frequency
            // word's low and high bytes, block 2 and 3 the period word's, with row r % 16 as the
            // standard and column b as the digit.
            if (r < areaRow(0x2400)) {
                const StdEntry& e = Std_table(r % 16, b);
                const int block = r / 16;
                const quint16 word = block < 2 ? e.freqWord : e.periodWord;
                expected = block % 2 == 0 ? (word & 0xFF) : (word >> 8);
            }
            ASSERT_EQ(after.at(r, b), expected) << std::hex << (0x2000 + r * 16 + b);
        }
    }
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(rig.labels.last(), "Complete writing Signal parameters ");
    // The label counts blocks from 0, so the last of 144 shows as 143.
    EXPECT_TRUE(rig.labels.contains("Writing  143  Data Block"));
}

TEST(FiveToneTransfer, WriteBeforeAnyReadSends0xFFInTheUnnamedBytes) {
    Rig rig;
    rig.core.memory().fill(0x00);
    ASSERT_TRUE(rig.presenter->start(Direction::Write, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));
    const MemoryImage after = radioArea(rig.core.memory());
    // Memory was zeroed first, so any 0xFF byte in the area came from the model's defaults.
    EXPECT_EQ(after, rig.model.Five_tone_encode());
    EXPECT_EQ(after.at(areaRow(0x2400), 0), 10);
    EXPECT_EQ(after.at(areaRow(0x24F0), 0), 0xFF);
    EXPECT_EQ(after.at(areaRow(0x28F0), 15), 0xFF);
    // 0x2900 lies just past the area and must not be written.
    EXPECT_EQ(rig.core.memory()[0x2900], 0x00);
}

TEST(FiveToneTransfer, ARetryAfterALostReplyReadsEverythingAgain) {
    Rig rig;
    loadRadio(rig.core.memory(), test::fiveToneRadioImage());
    rig.core.faults.dropReply = 8;  // the eighth read reply never comes
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));
    EXPECT_EQ(rig.failed, 0);
    const std::vector<int> reads = addresses(rig.core.frameLog(), "read");
    // The lost eighth reply makes the whole read start over, so 8 + 20 requests.
    ASSERT_EQ(reads.size(), 28u);  // 8 before the time-out, then all 20 again
    EXPECT_EQ(std::vector<int>(reads.begin() + 8, reads.end()), expectedAddresses(0x2400, 20, 64));
    FiveToneModel direct(false);
    direct.takeRead(test::fiveToneRadioImage());
    // The retried read must leave the model as a single clean read would.
    EXPECT_EQ(rig.model.Five_tone_encode(), direct.Five_tone_encode());
}

TEST(FiveToneTransfer, AReplyForAnotherAddressIsRetriedAndTheReadIsWhole) {
    Rig rig;
    loadRadio(rig.core.memory(), test::fiveToneRadioImage());
    int readReplies = 0;
    rig.reply = [&readReplies](QByteArray& to, const QByteArray& out) {
        QByteArray r = out;
        // Read replies are 69 bytes long. Changing byte 2 on the fifth makes its address 0x3000,
        // outside the area.
        if (r.size() == 69 && ++readReplies == 5) r[2] = char(0x30);  // 0x3000: not this area
        to += r;
    };
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.run([&] { return rig.finished == 1; }));
    // Two link frames mean the retry linked again once.
    EXPECT_EQ(rig.core.frameLog().filter("link").size(), 2);
    FiveToneModel direct(false);
    direct.takeRead(test::fiveToneRadioImage());
    EXPECT_EQ(rig.model.Five_tone_encode(), direct.Five_tone_encode());
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
}

TEST(FiveToneTransfer, TheShortIdentificationDoesNotLink) {
    Rig rig;
    rig.core.identity.form = sim::ReplyForm::Short;
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    // With the short identification the transfer fails before any read request.
    ASSERT_TRUE(rig.run([&] { return rig.failed == 1; }));
    EXPECT_TRUE(addresses(rig.core.frameLog(), "read").empty());
    EXPECT_EQ(rig.prompt.lastText(), "Fail connect with transceiver.");
    EXPECT_EQ(rig.labels.last(), "Communication fault.");
}

TEST(FiveTonePty, ReadAndWriteThroughAPseudoTerminal) {
    AppState state;
    RecordingPrompt prompt;
    sim::PtyRadio radio;
    QString error;
    ASSERT_TRUE(radio.open(&error)) << error.toStdString();
    const MemoryImage image = test::fiveToneRadioImage();
    radio.withCore([&](RadioCore& c) {
        c.identity.form = sim::ReplyForm::Long;
        // The band limits the radio reports reach panel 8.
        c.identity.aLow = 136;
        c.identity.aHigh = 174;
        loadRadio(c.memory(), image);
    });
    radio.start();
    state.ports().set(1, radio.devicePath());
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    FiveToneArea area(state);
    link::TransferEngine engine(state, serial, timers, area.profile());

    TransferPresenter presenter(state, prompt, engine);
    int finished = 0;
    QObject::connect(&presenter, &TransferPresenter::finished, [&] { ++finished; });

    area.prepare();
    ASSERT_TRUE(presenter.start(Direction::Read, area.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 20000));
    EXPECT_EQ(state.panel(8), " 136-- 174 MHZ");
    // The bytes saved after the read later come back through loadBytes into a freshly prepared
    // area.
    const QByteArray saved = area.saveBytes();

    // Zeroing the radio shows that the write alone restores every byte.
    radio.withCore([](RadioCore& c) { std::fill(c.memory().begin(), c.memory().end(), 0); });
    area.prepare();
    number_file::Error why;
    ASSERT_TRUE(area.loadBytes(saved, &why));
    ASSERT_TRUE(presenter.start(Direction::Write, area.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 30000));
    radio.withCore([&](RadioCore& c) {
        const MemoryImage after = radioArea(c.memory());
        for (int r = areaRow(0x2400); r < kAreaRows; ++r)
            for (int b = 0; b < kRowBytes; ++b)
                ASSERT_EQ(after.at(r, b), image.at(r, b)) << std::hex << (0x2000 + r * 16 + b);
        // The table rows hold the built-in table again, and the byte past the area stays zero.
        EXPECT_EQ(after.at(0, 0), 0xBD);
        EXPECT_EQ(c.memory()[0x2900], 0);
    });
    radio.stop();
}
