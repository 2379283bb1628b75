// The settings transfer on virtual time against the simulated radio, and the area the
// command-line tool drives.
#include <gtest/gtest.h>

#include <map>

#include "fake_serial_link.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "options/options_area.h"
#include "options/options_plan.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/code_tables.h"
#include "core/prompt.h"
#include "virtual_time.h"
#include "app/area_registry.h"

using namespace corvane;
using namespace corvane::options;
using link::Direction;

namespace {

/// The settings editor's engine and plan with the simulated radio on a fake line.
struct Rig {
    // The fake line reads the virtual clock. Each frame it sends goes to the radio core, and the
    // core's reply is held in pending until run injects it.
    Rig() {
        state.ports().set(1, "/dev/fake");
        core.identity.aLow = 136;
        core.identity.aHigh = 174;
        line.now = [this] { return clock.now(); };
        line.responder = [this](const QByteArray& b) { pending += core.feed(b); };
        engine = std::make_unique<link::TransferEngine>(state, line, clock, link::TransferProfile::options());
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        QObject::connect(presenter.get(), &TransferPresenter::progressChanged,
                         [this](int v) { progress.push_back(v); });
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failed; });
    }

    /// Runs virtual time, the radio answering, until the transfer ends.
    bool run(link::TransferPlan& p, Direction d, int maxMs = 120000) {
        const int done = finished + failed;
        if (!presenter->start(d, p)) return false;
        for (int t = 0; t < maxMs && finished + failed == done; ++t) {
            if (!pending.isEmpty()) {
                const QByteArray out = pending;
                pending.clear();
                line.inject(out);
            }
            clock.advance(1);
        }
        return finished + failed > done;
    }
    bool run(Direction d) { return run(plan, d); }

    quint8& mem(int address) { return core.memory()[size_t(address)]; }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    test::FakeSerialLink line;
    sim::RadioCore core;
    QByteArray pending;
    std::unique_ptr<link::TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    OptionsModel model{state};
    OptionsPlan plan{model, state};
    QStringList labels;
    std::vector<int> progress;
    int finished = 0;
    int failed = 0;
};

// Named settings of a radio, every value within its list (offset from 0x0E20 -> byte).
const std::map<int, int> kNamed = {
    {0, 1},     {2, 9},     {3, 0},     {6, 39},    {7, 10},    {9, 5},     {14, 2},    {15, 0},
    {16, 0},    {18, 10},   {19, 3},    {20, 2},    {24, 3},    {25, 30},   {26, 1},    {27, 0},
    {28, 2},    {29, 1},    {30, 0},    {31, 1},    {32, 0},    {33, 1},    {34, 2},    {35, 3},
    {36, 0},    {42, 0xDB}, {44, 1},    {45, 1},    {46, 100},  {47, 1},    {48, 2},    {49, 3},
    {50, 4},    {51, 5},    {52, 6},    {53, 0x01}, {54, 0x40}, {55, 0x01}, {56, 0x70}, {57, 0x01},
    {58, 0x42}, {59, 0x01}, {60, 0x68},
};
// VFO records: byte -> value; bytes 0..7 and 26..27 are not named.
const std::map<int, int> kVfoA = {
    {8, 1},     {9, 4},     {10, 5},    {11, 5},    {12, 0},    {13, 0},    {14, 0},    {15, 0},
    {16, 0},    {17, 0},    {18, 0},    {19, 6},    {20, 0},    {21, 0},    {22, 0x75}, {23, 0x03},
    {24, 0x17}, {25, 0x00}, {28, 0x2E}, {29, 0x21}, {30, 0x43}, {31, 0xC0},
};
// Band B: digits 1,7,0,0,0,0,0,0 give 170.00000, and offset digits 0,0,5,0,0,0 make 5000 kHz. The
// receive tone 0x0401 is 102.5 Hz, and the transmit tone 0xB0 = 176 selects entry 226.
const std::map<int, int> kVfoB = {
    {8, 1},     {9, 7},     {10, 0},    {11, 0},    {12, 0},    {13, 0},    {14, 0},    {15, 0},
    {16, 0},    {17, 0},    {18, 5},    {19, 0},    {20, 0},    {21, 0},    {22, 0x01}, {23, 0x04},
    {24, 0xB0}, {25, 0x00}, {28, 0x15}, {29, 0x10}, {30, 0x25}, {31, 0x80},
};

// Matches the core's log format: kind, a space, then the bytes in hex separated by spaces.
QString hexFrame(const QString& kind, const QByteArray& frame) {
    return kind + QLatin1Char(' ') + QString::fromLatin1(frame.toHex(' '));
}

}  // namespace

// Five requests cover 0x0E20 to 0x0F5F in 0x40-byte steps, and the model decodes only after the
// last block.
TEST(OptionsTransfer, ReadTakesFiveBlocksAndDecodesAfterTheLast) {
    Rig rig;
    for (int i = 0; i < 0x200; ++i) rig.mem(0x0E00 + i) = 0;
    rig.mem(0x0E20 + 6) = 7;      // time-out 120 s
    rig.mem(0x0E20 + 46) = 64;    // channel total
    rig.mem(0x0F00 + 22) = 0x9E;  // band A receive tone 67.0
    rig.mem(0x0F00 + 23) = 0x02;
    rig.mem(0x0F20 + 24) = 0x17;  // band B transmit tone D132N
    rig.mem(0x0F20 + 9) = 4;      // band B 040.00000
    ASSERT_TRUE(rig.run(Direction::Read));
    EXPECT_EQ(rig.finished, 1);

    // Each later request follows the acknowledgement of the reply before it.
    const QStringList log = rig.core.frameLog();
    // One log entry comes before the five reads, which ask at 0x0E20, 0x0E60, 0x0EA0, 0x0EE0 and
    // 0x0F20.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[1], hexFrame("read", QByteArray::fromHex("06530e2040")));
    EXPECT_EQ(log[2], hexFrame("read", QByteArray::fromHex("06530e6040")));
    EXPECT_EQ(log[3], hexFrame("read", QByteArray::fromHex("06530ea040")));
    EXPECT_EQ(log[4], hexFrame("read", QByteArray::fromHex("06530ee040")));
    EXPECT_EQ(log[5], hexFrame("read", QByteArray::fromHex("06530f2040")));
    EXPECT_EQ(rig.labels,
              (QStringList{"Connecting with transceiver. ", "Reading 3 Data Block",
                           "Reading 4 Data Block", "Reading 5 Data Block", "Reading 6 Data Block",
                           "Read optional parameters in gear. "}));
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 50, 66, 83, 100, 100}));
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete reading the data from transceiver.");

    EXPECT_EQ(rig.model.listText(List::Tot, false), "120");
    EXPECT_EQ(rig.model.listText(List::RToneA, false), "67.0");
    EXPECT_EQ(rig.model.listText(List::TToneB, false), "D132N");
    EXPECT_EQ(rig.model.text(TextBox::FreqB), "40.00000");
    EXPECT_EQ(rig.state.channTotal(), 64);
    // After the read, AppState reports 136 and 175 for a radio whose identity is 136..174.
    EXPECT_EQ(rig.state.Freq_low(), 136);
    EXPECT_EQ(rig.state.Freq_high(), 175);
    EXPECT_FALSE(rig.plan.decodeOutcome().hasMessage());
}

// A channel total byte of 0 still lets the read finish. The refusal shows only in the plan's
// decode outcome, and in Chinese, since the language was switched.
TEST(OptionsTransfer, ReadInChineseAndAChannelTotalTheBoxRefuses) {
    Rig rig;
    rig.state.setLanguage(true);
    rig.mem(0x0E20 + 46) = 0;
    ASSERT_TRUE(rig.run(Direction::Read));
    EXPECT_EQ(rig.labels[1], "正在读取 3 数据块");
    EXPECT_EQ(rig.labels.last(), "可选参数读出正常 ！");
    EXPECT_EQ(rig.prompt.lastText(), "从对讲机中读取数据完毕 ！");
    const Outcome& o = rig.plan.decodeOutcome();
    ASSERT_TRUE(o.hasMessage());
    EXPECT_EQ(o.message->in(true), "信道数在 1 - 128 之间选择");
    EXPECT_EQ(rig.model.text(TextBox::ChannTotal), "128");
}

// Eleven 16-byte frames carry image rows 0 to 10, with row 10 sent last to 0x0EC0. The 0xA5 fill
// shows that the gaps 0x0E80..0x0EBF and 0x0ED0..0x0EFF stay untouched. armWrite comes before run,
// as in every write here.
TEST(OptionsTransfer, WriteSendsElevenFramesEndingWithTheZeroRecord) {
    Rig rig;
    for (int i = 0; i < 0x200; ++i) rig.mem(0x0E00 + i) = 0xA5;
    rig.plan.armWrite();
    ASSERT_TRUE(rig.run(Direction::Write));
    EXPECT_EQ(rig.finished, 1);

    const MemoryImage image = rig.model.encode();
    const QStringList log = rig.core.frameLog();
    ASSERT_EQ(log.size(), 12);
    const quint16 addresses[] = {0x0E20, 0x0E30, 0x0E40, 0x0E50, 0x0E60, 0x0E70,
                                 0x0F00, 0x0F10, 0x0F20, 0x0F30, 0x0EC0};
    for (int k = 0; k < 11; ++k) {
        quint8 record[16];
        for (int c = 0; c < 16; ++c) record[c] = image.at(k, c);
        EXPECT_EQ(log[k + 1], hexFrame("write", link::writeFrame(addresses[k], record))) << k;
        for (int c = 0; c < 16; ++c) EXPECT_EQ(rig.mem(addresses[k] + c), record[c]) << k;
    }
    QStringList writing;
    // The ten data frames are labelled 0 to 9, with two spaces on each side of the number, and
    // progress climbs in tens.
    for (int n = 0; n <= 9; ++n) writing << QStringLiteral("Writing  %1  Data Block").arg(n);
    EXPECT_EQ(rig.labels, QStringList{"Connecting with transceiver. "} + writing +
                              QStringList{"Complete writing optional parameters "});
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text,
              "Complete writing optional parameters to the transceiver.");
    // Nothing beside the areas written.
    for (int a = 0x0E80; a < 0x0EC0; ++a) EXPECT_EQ(rig.mem(a), 0xA5);
    for (int a = 0x0ED0; a < 0x0F00; ++a) EXPECT_EQ(rig.mem(a), 0xA5);
}

// Every named byte goes back as it was, and unnamed bytes in the written areas become 0. Bits the
// model does not keep are dropped: flag byte 0xDF returns as 0xDB and power byte 0xC5 as 0xC0.
TEST(OptionsTransfer, ReadThenWriteSendsBackEveryNamedSetting) {
    Rig rig;
    for (int a = 0x0D00; a < 0x1100; ++a) rig.mem(a) = 0xA5;
    for (auto [k, v] : kNamed) rig.mem(0x0E20 + k) = quint8(v);
    rig.mem(0x0E20 + 42) = 0xDF;  // flag bit 2 set in the radio
    for (auto [k, v] : kVfoA) rig.mem(0x0F00 + k) = quint8(v);
    for (auto [k, v] : kVfoB) rig.mem(0x0F20 + k) = quint8(v);
    rig.mem(0x0F00 + 31) = 0xC5;  // low bits of the power byte set

    ASSERT_TRUE(rig.run(Direction::Read));
    EXPECT_EQ(rig.state.channTotal(), 100);
    EXPECT_EQ(rig.model.listText(List::RToneB, false), "102.5");
    // 0xB0 = 176 selects entry 50 + 176 = 226.
    EXPECT_EQ(rig.model.index(List::TToneB), 226);
    rig.plan.armWrite();
    ASSERT_TRUE(rig.run(Direction::Write));
    EXPECT_EQ(rig.finished, 2);

    // The written areas are 0x0E20..0x0E7F, 0x0EC0..0x0ECF and both 32-byte records. Every other
    // address in 0x0D00..0x10FF must still hold 0xA5.
    std::map<int, int> expected;  // address -> byte; everything else untouched
    for (int k = 0; k < 0x60; ++k) expected[0x0E20 + k] = 0;
    for (auto [k, v] : kNamed) expected[0x0E20 + k] = v;
    for (int k = 0; k < 16; ++k) expected[0x0EC0 + k] = 0;
    for (int k = 0; k < 32; ++k) expected[0x0F00 + k] = expected[0x0F20 + k] = 0;
    for (auto [k, v] : kVfoA) expected[0x0F00 + k] = v;
    for (auto [k, v] : kVfoB) expected[0x0F20 + k] = v;
    for (int a = 0x0D00; a < 0x1100; ++a) {
        const auto it = expected.find(a);
        EXPECT_EQ(int(rig.mem(a)), it == expected.end() ? 0xA5 : it->second)
            << std::hex << "address 0x" << a;
    }
}

// The fourth reply is dropped and two "link" entries end up in the log. Tot changes to 9 after 300
// ms, yet the radio receives 5, because the bytes written are those encoded when the write
// started.
TEST(OptionsTransfer, ARetrySendsTheImageTakenAtTheStart) {
    Rig rig;
    rig.model.setIndex(List::Tot, 5);
    rig.plan.armWrite();
    rig.core.faults.dropReply = 4;  // the acknowledgement of frame 3 never comes
    ASSERT_TRUE(rig.presenter->start(Direction::Write, rig.plan));
    for (int t = 0; t < 300; ++t) {
        if (!rig.pending.isEmpty()) {
            const QByteArray out = rig.pending;
            rig.pending.clear();
            rig.line.inject(out);
        }
        rig.clock.advance(1);
    }
    rig.model.setIndex(List::Tot, 9);  // a change made while the write runs
    for (int t = 0; t < 60000 && rig.finished == 0; ++t) {
        if (!rig.pending.isEmpty()) {
            const QByteArray out = rig.pending;
            rig.pending.clear();
            rig.line.inject(out);
        }
        rig.clock.advance(1);
    }
    ASSERT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.core.frameLog().filter("link").size(), 2);
    EXPECT_EQ(rig.mem(0x0E20 + 6), 5);
}

// makeArea finds the area by its name, and the defaults file has 12 CR LF lines. A file of 12
// numbers is refused and leaves the saved bytes unchanged.
TEST(OptionsArea, DrivesTheModelWithoutAWindow) {
    AppState state;
    auto area = makeArea("options", state);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->name(), "options");
    EXPECT_EQ(area->fileSuffix(), ".menu");
    EXPECT_EQ(area->profile().byteIntervalMs, 10);
    area->prepare();
    const QByteArray defaults = area->saveBytes();
    EXPECT_EQ(defaults.count("\r\n"), 12);

    number_file::Error error;
    EXPECT_FALSE(area->loadBytes(QByteArray(" 1 ").repeated(12), &error));
    EXPECT_EQ(area->saveBytes(), defaults);

    // The demo radio's settings read back as plausible values.
    Rig rig;
    rig.core.identity.aLow = 400;
    rig.core.identity.aHigh = 470;
    area->fillDemo(rig.core.memory().data());
    auto& options = static_cast<OptionsArea&>(*area);
    ASSERT_TRUE(rig.run(area->plan(), Direction::Read));
    EXPECT_EQ(options.model().text(TextBox::FreqA), "435.02500");
    EXPECT_EQ(options.model().text(TextBox::FreqB), "446.00625");
    EXPECT_EQ(options.model().listText(List::RToneA, false), "88.5");
    EXPECT_EQ(options.model().listText(List::TToneB, false), "D023N");
    EXPECT_EQ(options.model().text(TextBox::PvfoD1), "470");
    EXPECT_TRUE(options.model().channelMode());

    // What was read goes out again unchanged; the file holds the same.
    const QByteArray file = area->saveBytes();
    OptionsArea other(state);
    ASSERT_TRUE(other.loadBytes(file, &error));
    EXPECT_EQ(other.saveBytes(), file);
    Rig writer;
    ASSERT_TRUE(writer.run(other.plan(), Direction::Write));
    for (int k = 0; k < OptionsPlan::kWriteFrames; ++k)
        for (int c = 0; c < 16; ++c) {
            const int a = OptionsPlan::frameAddress(k) + c;
            EXPECT_EQ(writer.mem(a), rig.mem(a)) << std::hex << a;
        }
}
