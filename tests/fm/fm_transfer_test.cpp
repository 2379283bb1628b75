// The FM transfer plan driven by the engine against the simulated radio: on virtual time
// through a line in memory, and once end to end through a pseudo-terminal.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "fake_serial_link.h"
#include "fm/fm_area.h"
#include "fm/fm_model.h"
#include "fm/fm_plan.h"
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
using namespace corvane::fm;
using corvane::link::Direction;
using corvane::sim::RadioCore;

namespace {

// The band limit record used by fillCanonical. Its last four bytes, 0x12 0x34 0x56 0x78, are what
// the read test expects back from bandTail(). They also close the final frame in the write-back
// test.
constexpr quint8 kBandRecord[16] = {1, 3, 6, 1, 7, 4, 4, 0, 0, 4, 7, 0, 0x12, 0x34, 0x56, 0x78};

/// A radio image as this editor writes it: the demo presets and a band limit record with
/// bytes 12..15 of the radio's own.
void fillCanonical(quint8* memory) {
    // A separate AppState exists only so FmArea can produce its demo presets. No rig's state is
    // touched.
    AppState state;
    FmArea(state).fillDemo(memory);
    // Copied after fillDemo, so these sixteen bytes take priority over anything fillDemo put at
    // kBandLimitAddress.
    std::copy(std::begin(kBandRecord), std::end(kBandRecord), memory + kBandLimitAddress);
}

// Joins a fake serial link on virtual time to a simulated RadioCore, a TransferEngine with the FM
// profile, and a TransferPresenter whose signals are recorded. Replies are held in pending instead
// of being injected at once, so each one reaches the engine on a later tick of runUntil.
struct SimRig {
    SimRig() {
        state.ports().set(1, "/dev/fake");
        // The link's clock follows clock.advance(). Every timeout the engine measures therefore
        // runs on virtual milliseconds, not wall time.
        link.now = [this] { return clock.now(); };
        // Each frame the engine sends goes to the simulated radio. The answer, after the optional
        // tamper hook has had its chance to alter it, is appended to pending. Appending keeps
        // answers in order when several requests go out within one tick.
        link.responder = [this](const QByteArray& bytes) {
            QByteArray out = core.feed(bytes);
            if (tamper) tamper(out);
            pending += out;
        };
        // engine and presenter are assigned here but declared after state, link and clock. As
        // members they are destroyed first, so they never outlive what they were built on.
        engine = std::make_unique<link::TransferEngine>(state, link, clock, link::TransferProfile::fm());
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        // Signals are recorded in arrival order so tests can compare whole progress and label
        // sequences.
        QObject::connect(presenter.get(), &TransferPresenter::progressChanged,
                         [this](int v) { progress.push_back(v); });
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failed; });
    }

    /// Runs virtual time, the radio's answers arriving a millisecond after the request.
    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        // One iteration is one virtual millisecond: check the predicate, deliver every held reply,
        // then advance the clock. After maxMs ticks the final pred() result is returned, which is
        // false on a timeout.
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (!pending.isEmpty()) {
                // pending is copied and cleared before inject. An inject that makes the engine
                // send its next request lands that reply in the now empty pending, where the next
                // tick delivers it. Clearing after inject would drop it.
                const QByteArray bytes = pending;
                pending.clear();
                link.inject(bytes);
            }
            clock.advance(1);
        }
        return pred();
    }

    bool transfer(Direction d) {
        // Counting both end signals makes the wait end on either outcome. transfer() also returns
        // true after a failure, which is why tests check failed separately.
        const int before = finished + failed;
        progress.clear();
        labels.clear();
        // A refusal by the presenter returns false without running any time.
        if (!presenter->start(d, plan)) return false;
        return runUntil([&] { return finished + failed > before; });
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    test::FakeSerialLink link;
    RadioCore core;
    QByteArray pending;
    // Empty by default. When set, it may rewrite a reply in place before the engine sees it.
    std::function<void(QByteArray&)> tamper;
    std::unique_ptr<link::TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    FmModel model{state};
    // Declared after model, which it is built on, so model is constructed first.
    FmTransferPlan plan{model, state};
    std::vector<int> progress;
    QStringList labels;
    int finished = 0;
    int failed = 0;
};

QByteArray memoryBytes(const RadioCore& core) {
    // A copy of the whole simulated memory, used for byte-for-byte before and after comparisons.
    return QByteArray(reinterpret_cast<const char*>(core.memory().data()), RadioCore::kMemorySize);
}

}  // namespace

TEST(FmTransfer, AddressesOfReadsAndWrites) {
    // Reads take four 0x40-byte blocks from 0x3000, then the band record block at 0x3F80.
    const quint16 reads[] = {0x3000, 0x3040, 0x3080, 0x30C0, 0x3F80};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(FmTransferPlan::readAddress(n), reads[n - 1]);
    // Writes go out as sixteen 16-byte records, for example n = 16 goes to 0x3000 + 16 * 15 =
    // 0x30F0, and the seventeenth goes to the band record.
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(FmTransferPlan::writeAddress(n), 0x3000 + 16 * (n - 1));
    EXPECT_EQ(FmTransferPlan::writeAddress(17), 0x3F80);
}

TEST(FmTransfer, ReadsAKnownRadioImageExactly) {
    SimRig rig;
    quint8* m = rig.core.memory().data();
    fillCanonical(m);
    // Preset 4 never written, preset 6 with zero digits but name bytes, preset 7 with a
    // space inside its name and a name byte of 8 characters' placement.
    std::fill(m + 0x3030, m + 0x3040, 0xFF);
    const quint8 zeroDigits[16] = {0, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    // All-zero frequency digits make row 6 read as empty even though its name bytes are set.
    std::copy(std::begin(zeroDigits), std::end(zeroDigits), m + 0x3050);
    const quint8 spaced[16] = {0, 9, 6, 7, 5, 0, 0, 0, 'R', 'A', ' ', 'D', 'I', 'O', 0xFF, 0xFF};
    // The digits 0 9 6 7 5 read as "96.75000", and the name bytes "RA DIO" come back as "RADIO" in
    // the expected table.
    std::copy(std::begin(spaced), std::end(spaced), m + 0x3060);

    // ASSERT only proves that an end signal came within the time limit. The next line proves it
    // was not the failure.
    ASSERT_TRUE(rig.transfer(Direction::Read));
    EXPECT_EQ(rig.failed, 0);

    const Preset expected[16] = {{"88.10000", "NEWS"},
                                 {"91.50000", "CLASIC"},
                                 {"94.30000", "JAZZ"},
                                 {},
                                 {"99.90000", "CITY"},
                                 {},
                                 {"96.75000", "RADIO"},
                                 {"102.75000", "ROCK1"},
                                 {},
                                 {},
                                 {"107.20000", "TRAFIC"},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {}};
    // Streaming the row number tags any mismatch with its row.
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(rig.model.preset(row), expected[row - 1]) << row;
    EXPECT_EQ(rig.model.bandBoxes(),
              (std::array<QString, 4>{"136.00000", "174.00000", "400.00000", "470.00000"}));
    EXPECT_EQ(rig.model.bandTail(), (std::array<quint8, 4>{0x12, 0x34, 0x56, 0x78}));

    const QStringList log = rig.core.frameLog();
    // Six frames were logged. The first is left unchecked, and the five reads follow at the
    // addresses readAddress gives.
    ASSERT_EQ(log.size(), 6);
    // Each later request follows the acknowledgement of the reply before it.
    EXPECT_EQ(log.mid(1),
              (QStringList{"read 06 53 30 00 40", "read 06 53 30 40 40", "read 06 53 30 80 40",
                           "read 06 53 30 c0 40", "read 06 53 3f 80 40"}));
    // From 0 at the start, each block n of 6 reports n * 100 / 6 with integer division: 300/6 =
    // 50, 400/6 = 66, 500/6 = 83, 600/6 = 100. A final 100 comes when the transfer ends.
    EXPECT_EQ(rig.progress, (std::vector<int>{0, 50, 66, 83, 100, 100}));
    EXPECT_EQ(rig.labels,
              (QStringList{"Connecting with transceiver. ", "Reading 3 Data Block",
                           "Reading 4 Data Block", "Reading 5 Data Block", "Reading 6 Data Block",
                           "Read FM Radio parameters in gear. "}));
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete reading the data from transceiver.");
}

TEST(FmTransfer, WritesWhatItReadBackUnchangedSeventeenFrames) {
    SimRig rig;
    // Chinese texts are selected, so the expected labels and prompt below are the Chinese ones.
    rig.state.setLanguage(true);
    fillCanonical(rig.core.memory().data());
    const QByteArray before = memoryBytes(rig.core);
    ASSERT_TRUE(rig.transfer(Direction::Read));
    ASSERT_TRUE(rig.transfer(Direction::Write));
    // A read followed by a write of the unchanged model must leave every byte of the radio as it
    // was.
    EXPECT_EQ(memoryBytes(rig.core), before);

    // Only write frames are kept. There are seventeen: sixteen preset records plus the band
    // record.
    const QStringList writes = rig.core.frameLog().filter(QStringLiteral("write"));
    ASSERT_EQ(writes.size(), 17);
    for (int n = 1; n <= 17; ++n) {
        const int a = n == 17 ? 0x3F80 : 0x3000 + 16 * (n - 1);
        // Two lowercase hex digits per address byte, for example n = 2 gives 0x3010 and the head
        // "write 06 58 30 10 10 ".
        const QString head = QStringLiteral("write 06 58 %1 %2 10 ")
                                 .arg(a >> 8, 2, 16, QLatin1Char('0'))
                                 .arg(a & 0xFF, 2, 16, QLatin1Char('0'));
        EXPECT_TRUE(writes[n - 1].startsWith(head)) << writes[n - 1].toStdString();
        // 68 characters: "write " is 6, then 21 bytes (5 header bytes and 16 data bytes) at two
        // hex digits and a space each, less the trailing space.
        EXPECT_EQ(writes[n - 1].size(), 6 + 21 * 3 - 1);  // always the full frame
    }
    EXPECT_EQ(writes[16], "write 06 58 3f 80 10 01 03 06 01 07 04 04 00 00 04 07 00 12 34 56 78");

    std::vector<int> progress{0};
    QStringList labels{"正在与对讲机联络 ！"};
    for (int n = 1; n <= 16; ++n) {
        // Frame n reports n * 100 / 16, for example n = 3 gives 18. Block labels count from 0.
        progress.push_back(n * 100 / 16);
        labels << QStringLiteral("正在写入  %1  数据块").arg(n - 1);
    }
    progress.push_back(100);
    labels << " FM 收音机参数写入正常 ！";
    EXPECT_EQ(rig.progress, progress);
    EXPECT_EQ(rig.labels, labels);
    EXPECT_EQ(rig.prompt.entries.back().title, "操作提示");
    EXPECT_EQ(rig.prompt.entries.back().text, "向对讲机写入数据完毕 ！");
}

TEST(FmTransfer, WriteSendsTheGridAsShownAndTheBandBytesLastRead) {
    SimRig rig;
    // Bands are set on the state before load(), and the model is loaded without any read from the
    // radio.
    rig.state.setBands(136, 175, 136, 175);
    rig.model.load();
    rig.model.commitFrequency(3, QStringLiteral("87"));  // out of range: 87.5
    ASSERT_TRUE(rig.transfer(Direction::Write));
    const quint8* m = rig.core.memory().data();
    const quint8 third[16] = {0,    8,    7,    5,    0,    0,    0,    0,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // "87" lies below the range and is stored as 87.5, so the record holds digits 0 8 7 5 and a
    // name area of 0xFF.
    EXPECT_TRUE(std::equal(std::begin(third), std::end(third), m + 0x3020));
    const quint8 first[16] = {0, 8, 8, 9, 0, 0, 0, 0, 0xFF, 'H', 'L', 'N', 'E', 'W', 0xFF, 0xFF};
    // Row 1 keeps the model's starting preset, 88.9 with "HLNEW" in bytes 9..13.
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), m + 0x3000));
    // Nothing read yet: bytes 12..15 of the band limit record go out as 0xFF.
    const quint8 band[16] = {1, 3, 6, 1, 7, 4, 1, 3, 6, 1, 7, 4, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(band), std::end(band), m + 0x3F80));
}

TEST(FmTransfer, ReplyForAnotherAddressChangesNothing) {
    SimRig rig;
    fillCanonical(rig.core.memory().data());
    rig.tamper = [](QByteArray& out) {
        // Only a 69-byte reply whose bytes 2..3 are 0x30 0x40, the answer to the second read, is
        // altered. Byte 3 becomes 0x50, so the reply names another address.
        if (out.size() == 69 && quint8(out[2]) == 0x30 && quint8(out[3]) == 0x40) out[3] = 0x50;
    };
    // Every attempt gets the wrong block: four attempts, then the fault report.
    ASSERT_TRUE(rig.transfer(Direction::Read));
    EXPECT_EQ(rig.failed, 1);
    EXPECT_EQ(rig.finished, 0);
    // One logged "link" frame per attempt.
    EXPECT_EQ(rig.core.frameLog().filter("link").size(), 4);
    // Block 1 arrived intact, yet row 1 still holds the starting preset. A failed read commits
    // nothing to the model.
    EXPECT_EQ(rig.model.preset(1), (Preset{"88.90000", "HLNEW"}));
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
}

TEST(FmTransfer, SilentRadioEndsInTheStatusPanelFault) {
    SimRig rig;
    rig.core.faults.silent = true;
    ASSERT_TRUE(rig.transfer(Direction::Read));
    EXPECT_EQ(rig.failed, 1);
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
    // A failure reports through the status panel and opens no prompt.
    EXPECT_TRUE(rig.prompt.entries.empty());
    EXPECT_EQ(rig.model.preset(1), (Preset{"88.90000", "HLNEW"}));
}

TEST(FmTransfer, EndToEndThroughAPseudoTerminal) {
    sim::PtyRadio radio;
    QString error;
    // The error text is streamed into the failure message when the pseudo-terminal cannot be
    // opened.
    ASSERT_TRUE(radio.open(&error)) << error.toStdString();
    radio.withCore([](RadioCore& c) {
        fillCanonical(c.memory().data());
        // The identification's band values are what fill the band limit boxes for the later write.
        c.identity.aLow = 136;
        c.identity.aHigh = 174;
    });
    radio.start();

    AppState state;
    state.ports().set(1, radio.devicePath());
    RecordingPrompt prompt;
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    FmArea area(state);
    // Unlike SimRig, the real serial link and Qt timers are used here, so this test runs on wall
    // time.
    link::TransferEngine engine(state, serial, timers, area.profile());

    TransferPresenter presenter(state, prompt, engine);
    int finished = 0;
    QObject::connect(&presenter, &TransferPresenter::finished, [&] { ++finished; });

    area.prepare();
    ASSERT_TRUE(presenter.start(Direction::Read, area.plan()));
    // The wait also ends when the engine goes idle, so a failed transfer stops waiting early. The
    // ASSERT that follows then reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1 || !engine.busy(); }, 20000));
    ASSERT_EQ(finished, 1);
    // The file image of what was read, later loaded by a second area.
    const QByteArray file = area.saveBytes();
    EXPECT_EQ(area.model().preset(2), (Preset{"91.50000", "CLASIC"}));

    // The file of what was read goes back to a radio whose presets were wiped.
    const QByteArray before = radio.withCore([](RadioCore& c) {
        QByteArray b(reinterpret_cast<const char*>(c.memory().data()), RadioCore::kMemorySize);
        std::fill(c.memory().begin() + 0x3000, c.memory().begin() + 0x3100, 0xFF);
        return b;
    });
    // A second FmArea with its own model gets the presets only from the saved file.
    FmArea writer(state);
    writer.prepare();
    number_file::Error why;
    ASSERT_TRUE(writer.loadBytes(file, &why)) << why.eng.toStdString();
    // The band limit boxes came from the identification (136..174), as when the window opens.
    ASSERT_TRUE(presenter.start(Direction::Write, writer.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2 || !engine.busy(); }, 20000));
    // finished counts both transfers, so the write is the second one.
    ASSERT_EQ(finished, 2);
    radio.withCore([&](RadioCore& c) {
        const QByteArray after(reinterpret_cast<const char*>(c.memory().data()),
                               RadioCore::kMemorySize);
        EXPECT_EQ(after.mid(0x3000, 0x100), before.mid(0x3000, 0x100));
        // Bytes 12..15 were never read by this editor: 0xFF.
        EXPECT_EQ(
            after.mid(0x3F80, 16),
            QByteArray("\x01\x03\x06\x01\x07\x04\x01\x03\x06\x01\x07\x04\xFF\xFF\xFF\xFF", 16));
    });
    EXPECT_EQ(prompt.lastText(), "Complete writing the data to transceiver.");
}
