// The alignment transfer: the plan in the engine on virtual time against the simulated
// radio's core, and once end to end through a pseudo-terminal.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "alignment/alignment_area.h"
#include "alignment/alignment_plan.h"
#include "fake_serial_link.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::alignment;
using namespace corvane::link;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {

/// A VHF radio (A 136..174, B 400..470) with distinct bytes all over its alignment area.
void setUpRadio(RadioCore& core) {
    // Only the Factory form links; the other reply forms fail identification, as the test of
    // non-factory replies shows.
    core.identity.form = ReplyForm::Factory;
    // The radio reports 136..174; after the read the state holds 175 and 471 as the band tops, one
    // above the reported highs.
    core.identity.aLow = 136;
    core.identity.aHigh = 174;
    core.identity.bLow = 400;
    core.identity.bHigh = 470;
    core.identity.channels = 48;
    core.identity.codeVariant = 1;
    core.identity.panel2 = "ABC1?+";  // sent in the compact code: 0A 0B 0C 01 24 25
    core.identity.panel6 = "102134";
    core.identity.panel4 =
        QByteArray("\x01\x07\x0C\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 16);
    // (i * 13 + 5) & 0xFF gives a pattern unlike the model tests', so a byte left over from
    // defaults cannot pass for a read one.
    for (int i = 0; i < 768; ++i) core.memory()[kBase + i] = quint8((i * 13 + 5) & 0xFF);
    // The seven list values sit at bytes 9..15 of the settings record; 200 fits list 6's 256
    // entries.
    quint8* s = core.memory().data() + kSettingsAddress;
    const quint8 lists[7] = {3, 9, 140, 2, 90, 5, 200};  // 9 is beyond the 0..7 list
    for (int i = 0; i < 7; ++i) s[9 + i] = lists[i];
}

/// Addresses of the frames of one kind ("read", "write") the radio received, in order.
std::vector<int> addressesOf(const QStringList& log, const QString& kind, quint8 command) {
    // Each log line is "<kind> <hex bytes>"; the address is taken as the two bytes after the first
    // occurrence of the command byte, high byte first.
    std::vector<int> out;
    for (const QString& line : log) {
        if (!line.startsWith(kind + ' ')) continue;
        const QByteArray b = QByteArray::fromHex(line.mid(kind.size() + 1).toLatin1());
        const int i = int(b.indexOf(char(command)));
        out.push_back((quint8(b.at(i + 1)) << 8) | quint8(b.at(i + 2)));
    }
    return out;
}

std::vector<QByteArray> writeFrames(const QStringList& log) {
    std::vector<QByteArray> out;
    for (const QString& line : log)
        if (line.startsWith("write ")) out.push_back(QByteArray::fromHex(line.mid(6).toLatin1()));
    return out;
}

/// The editor's model, plan and engine on a fake line, with the radio core answering.
struct Rig {
    Rig() {
        // A port must be set for the engine to open the fake line; tying the link's clock to the
        // virtual clock makes the times of sent bytes virtual milliseconds.
        state.ports().set(1, "/dev/fake");
        link.now = [this] { return clock.now(); };
        engine = std::make_unique<TransferEngine>(state, link, clock, TransferProfile::alignment());
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        // The presenter's labels, progress values, failures and finishes are recorded so tests can
        // compare whole sequences.
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        QObject::connect(presenter.get(), &TransferPresenter::progressChanged,
                         [this](int v) { progress.push_back(v); });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failures; });
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
        setUpRadio(radio);
        // With no identification yet, the state gives the selected model range's points, so the
        // grid starts with 15 points.
        model.setDefaults(alignmentPoints(state));
    }

    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        // Each virtual millisecond: check the condition, pass any bytes written since the last
        // pass to the radio core, inject its answer, then advance the clock by 1 ms; fed marks how
        // much of the written data the radio has already seen.
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (fed < link.written.size()) {
                const QByteArray out = radio.feed(link.written.mid(fed));
                fed = link.written.size();
                link.inject(out);
            }
            clock.advance(1);
        }
        return pred();
    }

    std::vector<int64_t> linkRequestTimes() const {
        std::vector<int64_t> at;
        // The link request is matched as 8 consecutive sent bytes, and the time recorded is that
        // of its first byte.
        const QByteArray req = Link_request();
        for (size_t i = 0; i + 8 <= link.sent.size(); ++i) {
            bool match = true;
            for (int k = 0; k < 8 && match; ++k) match = link.sent[i + k].byte == quint8(req[k]);
            if (match) at.push_back(link.sent[i].at);
        }
        return at;
    }

    AppState state;
    RecordingPrompt prompt;
    FakeSerialLink link;
    VirtualClock clock;
    RadioCore radio;
    qsizetype fed = 0;
    std::unique_ptr<TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    AlignmentModel model;
    // Members are built in declaration order, so state and model exist before plan is built on
    // them.
    AlignmentPlan plan{state, model};
    QStringList labels;
    std::vector<int> progress;
    int failures = 0;
    int finished = 0;
};

}  // namespace

TEST(AlignmentTransfer, ReadTakesTwelveBlocksAndTheFactoryIdentification) {
    Rig rig;
    rig.radio.faults.strayBytes = 2;  // two stray bytes before the 0xAA are accepted
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));

    std::vector<int> expected;
    // Twelve read blocks of 64 bytes from 0x3C00 cover the 768-byte area.
    for (int n = 0; n < 12; ++n) expected.push_back(0x3C00 + 64 * n);
    EXPECT_EQ(addressesOf(rig.radio.frameLog(), "read", 0x53), expected);
    QStringList labels{"Connecting with transceiver. "};
    std::vector<int> progress{0};
    // Blocks are shown as 3..13 out of 13, so progress goes 23, 30, ... 100 by integer division,
    // and the final 100 repeats.
    for (int shown = 3; shown <= 13; ++shown) {
        labels << QStringLiteral("Reading %1 Data Block").arg(shown);
        progress.push_back(shown * 100 / 13);
    }
    labels << "Read Adjust parameters in gear. ";
    progress.push_back(100);
    EXPECT_EQ(rig.labels, labels);
    EXPECT_EQ(rig.progress, progress);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete reading the data from transceiver.");

    // What the factory reply told the whole program.
    EXPECT_EQ(rig.state.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(rig.state.panel(10), " 400-- 470 MHZ");
    EXPECT_EQ(rig.state.BandA_high(), 175);
    EXPECT_EQ(rig.state.BandB_high(), 471);
    EXPECT_EQ(rig.state.Freq_low(), 136);
    EXPECT_EQ(rig.state.Freq_high(), 175);
    EXPECT_EQ(rig.state.channTotal(), 48);
    EXPECT_EQ(rig.state.panel(2), "ABC1?+");
    EXPECT_EQ(rig.state.panel(6), "10.21.3.4");
    EXPECT_EQ(rig.state.panel(4), "1712001--234567--891011");

    // The grid follows the radio just read: 14 points of 136..175.
    EXPECT_EQ(rig.model.pointCount(), 14);
    EXPECT_EQ(rig.model.cell(1, 1), " " + QString::number(rig.radio.memory()[kBase]));
    EXPECT_EQ(rig.model.cell(22, 14),
              " " + QString::number(rig.radio.memory()[kBase + 21 * 16 + 13]));
    // The radio's 9 is beyond list 1's 0..7 and becomes 7; list 6 keeps 200.
    EXPECT_EQ(rig.model.list(1), 7);  // 9 is beyond its list
    EXPECT_EQ(rig.model.list(6), 200);
}

TEST(AlignmentTransfer, WriteSends33FramesTheLastTo3E40AndRecords23To32AsRead) {
    Rig rig;
    // A read comes first so that records 23..32 are known and writing is allowed; logStart then
    // limits the checks to the frames of the write.
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    const auto before = rig.radio.memory();
    ASSERT_TRUE(rig.model.pickValue(5, 3, "222"));
    rig.model.setList(0, 6);
    rig.labels.clear();
    rig.progress.clear();
    rig.prompt.entries.clear();
    const int logStart = int(rig.radio.frameLog().size());

    ASSERT_TRUE(rig.presenter->start(Direction::Write, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 2; }));
    const QStringList log = rig.radio.frameLog().mid(logStart);
    const auto frames = writeFrames(log);
    ASSERT_EQ(frames.size(), 33u);
    std::vector<int> addresses;
    // 32 frames of 16 bytes cover records 1..32 from 0x3C00; the 33rd goes to the settings record
    // at 0x3E40.
    for (int n = 1; n <= 32; ++n) addresses.push_back(0x3C00 + 16 * (n - 1));
    addresses.push_back(0x3E40);
    EXPECT_EQ(addressesOf(log, "write", 0x58), addresses);
    // 21 bytes per frame: one leading byte, command, address and count in bytes 1..4, and 16 data
    // bytes.
    for (const QByteArray& f : frames) EXPECT_EQ(f.size(), 21);  // never the short form
    EXPECT_EQ(frames[32].mid(1, 4), QByteArray::fromHex("583e4010"));
    // Nine zero bytes, then the lists: 6 as set, 7 for the clamped 9, and 140, 2, 90, 5 and 200 as
    // read.
    EXPECT_EQ(frames[32].mid(5), QByteArray::fromHex("00000000000000000006078c025a05c8"));

    const auto& mem = rig.radio.memory();
    // Records 23..32 go back exactly as they were read.
    for (int a = kBase + 22 * 16; a < kBase + 32 * 16; ++a) EXPECT_EQ(mem[a], before[a]) << a;
    for (int k = 1; k <= kItems; ++k) {
        const int rec = kBase + 16 * (k - 1);
        for (int b = 0; b < 14; ++b) {
            // The one byte the test changed: item 5 at point 3 is byte 2 of its record.
            if (k == 5 && b == 2) continue;
            EXPECT_EQ(mem[rec + b], before[rec + b]) << k << "," << b;
        }
        EXPECT_EQ(mem[rec + 14], before[rec + 13]);  // past the 14th point: repeated
        EXPECT_EQ(mem[rec + 15], before[rec + 13]);
    }
    EXPECT_EQ(mem[kBase + 4 * 16 + 2], 222);
    // The bytes between record 32 and the settings record are not written, so they stay unchanged.
    for (int a = kBase + 32 * 16; a < kSettingsAddress; ++a) EXPECT_EQ(mem[a], before[a]);

    QStringList labels{"Connecting with transceiver. "};
    std::vector<int> progress{0};
    // Frame n of the first 32 is labelled n - 1, so the labels run 0..31, and progress is n * 100
    // / 33, ending at 3200 / 33 = 96; the settings frame has no label of its own.
    for (int n = 1; n <= 32; ++n) {
        labels << QStringLiteral("Writing  %1  Data Block").arg(n - 1);
        progress.push_back(n * 100 / 33);
    }
    labels << "Complete writing Adjust parameters ";
    EXPECT_EQ(rig.labels, labels);
    EXPECT_EQ(rig.progress, progress);
    EXPECT_EQ(rig.progress.back(), 96);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete writing Adjust parameters to the transceiver.");
}

TEST(AlignmentTransfer, ChineseTexts) {
    Rig rig;
    // With the language set to Chinese, both labels and prompts switch over; labels.value(1) is
    // the first block's label after the connecting one.
    rig.state.setLanguage(true);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    EXPECT_EQ(rig.labels.value(1), QString::fromUtf8("正在读取 3 数据块"));
    EXPECT_EQ(rig.labels.last(), QString::fromUtf8("调整参数读出正常 ！"));
    EXPECT_EQ(rig.prompt.lastText(), QString::fromUtf8("从对讲机中读取数据完毕 ！"));
    ASSERT_TRUE(rig.presenter->start(Direction::Write, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 2; }));
    EXPECT_TRUE(rig.labels.contains(QString::fromUtf8("正在写入  31  数据块")));
    EXPECT_EQ(rig.labels.last(), QString::fromUtf8("调整参数写入完毕 ！"));
    EXPECT_EQ(rig.prompt.lastText(), QString::fromUtf8("向对讲机写入调整参数完毕 ！"));
    EXPECT_EQ(rig.prompt.entries.back().title, QString::fromUtf8("操作提示"));
}

TEST(AlignmentTransfer, RepliesThatAreNotTheFactoryReplyNeverLink) {
    struct Case {
        const char* what;
        ReplyForm form;
        bool wrongIdent;
        bool missingClose;
    } cases[] = {
        {"8-byte reply", ReplyForm::Short, false, false},
        {"50-byte reply", ReplyForm::Long, false, false},
        {"wrong identification letter", ReplyForm::Factory, true, false},
        {"no 0x55", ReplyForm::Factory, false, true},
    };
    // The engine gives up after four link requests; with the bad reply the time-out and delay
    // leave 4015 ms between them. Nothing is read, the state keeps its 128 channels and the model
    // stays unknown.
    for (const Case& c : cases) {
        Rig rig;
        rig.radio.identity.form = c.form;
        rig.radio.faults.wrongIdent = c.wrongIdent;
        rig.radio.faults.missingClose = c.missingClose;
        ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan)) << c.what;
        ASSERT_TRUE(rig.runUntil([&] { return rig.failures == 1; }, 30000)) << c.what;
        const auto starts = rig.linkRequestTimes();
        ASSERT_EQ(starts.size(), 4u) << c.what;
        // The whole request leaves 15 ms after the start; 1000 ms time-out, 3000 ms delay.
        EXPECT_EQ(starts[0], 15);
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_EQ(starts[i] - starts[i - 1], 4015) << c.what;
        EXPECT_EQ(rig.state.panel(2), "Communication fault.") << c.what;
        EXPECT_EQ(rig.progress.back(), 0) << c.what;
        EXPECT_EQ(rig.labels.last(), "Connecting with transceiver. ") << c.what;
        EXPECT_TRUE(rig.prompt.entries.empty()) << c.what;
        EXPECT_FALSE(rig.engine->busy());
        EXPECT_EQ(rig.radio.frameLog().filter("read").size(), 0) << c.what;
        EXPECT_FALSE(rig.model.recordsKnown());
        EXPECT_EQ(rig.state.channTotal(), 128);
    }
}

TEST(AlignmentTransfer, ReadThatFailsHalfwayChangesNothing) {
    Rig rig;
    // The core stops answering after six frames, part way through the twelve reads.
    rig.radio.faults.closeAfterFrames = 6;  // the cable is pulled during the read
    ASSERT_TRUE(rig.presenter->start(Direction::Read, rig.plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.failures == 1; }, 30000));
    // A half-finished read leaves defaults, 15 points and unknown records, since the model only
    // takes a complete set of blocks.
    EXPECT_FALSE(rig.model.recordsKnown());
    EXPECT_EQ(rig.model.cell(1, 1), " 100");
    EXPECT_EQ(rig.model.pointCount(), 15);
}

TEST(AlignmentTransfer, EndToEndThroughAPseudoTerminalTheDemoRadioSurvivesAReadAndWriteBack) {
    // Here the data goes through a real pseudo-terminal with the Qt serial link and Qt timers, so
    // waits are in real time with QTest::qWaitFor.
    sim::PtyRadio radio;
    QString error;
    ASSERT_TRUE(radio.open(&error)) << error.toStdString();
    AppState state;
    state.ports().set(1, radio.devicePath());
    AlignmentArea area(state);
    radio.withCore([&](RadioCore& core) {
        core.identity.form = ReplyForm::Factory;
        area.fillDemo(core.memory().data());
    });
    // The memory is copied before the transfers, so the end check can prove a demo read, saved,
    // loaded and written back leaves every byte as it was.
    const auto before = radio.withCore([](RadioCore& core) { return core.memory(); });
    radio.start();

    RecordingPrompt prompt;
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    TransferEngine engine(state, serial, timers, area.profile());

    TransferPresenter presenter(state, prompt, engine);
    int finished = 0;
    QObject::connect(&presenter, &TransferPresenter::finished, [&] { ++finished; });
    area.prepare();
    number_file::Error why;
    EXPECT_FALSE(area.canWrite(&why));  // a blind write is refused

    ASSERT_TRUE(presenter.start(Direction::Read, area.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 10000));
    EXPECT_EQ(area.model().pointCount(), 15);
    ASSERT_TRUE(area.canWrite(&why));
    const QByteArray file = area.saveBytes();
    ASSERT_FALSE(file.isEmpty());

    // A fresh editor loads the file and writes it back.
    area.prepare();
    ASSERT_TRUE(area.loadBytes(file, &why)) << why.eng.toStdString();
    ASSERT_TRUE(presenter.start(Direction::Write, area.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 15000));
    radio.withCore([&](RadioCore& core) {
        EXPECT_EQ(core.memory(), before);
        EXPECT_EQ(core.frameLog().filter("write").size(), 33);
        // The last frame written is the settings record at 0x3E40.
        EXPECT_TRUE(core.frameLog().last().startsWith("write 06 58 3e 40 10"));
    });
    EXPECT_EQ(prompt.lastText(), "Complete writing Adjust parameters to the transceiver.");
    radio.stop();
}
