// End to end: the engine on QSerialPort and precise timers, through a real pseudo-terminal,
// against the simulated radio.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "simple_plan.h"

using namespace corvane;
using namespace corvane::link;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;
using corvane::test::SimplePlan;

namespace {

// Rig for real I/O: opens the pseudo-terminal radio, points COM port 1 at its device path and runs
// the engine on QtSerialLink and Qt timers. A failed open is recorded in opened for each test to
// assert; the destructor stops the radio.
struct PtyRig {
    explicit PtyRig(TransferProfile profile = TransferProfile::options()) {
        QString error;
        opened = radio.open(&error);
        EXPECT_TRUE(opened) << error.toStdString();
        state.ports().set(1, radio.devicePath());
        engine = std::make_unique<TransferEngine>(state, serial, timers, profile);
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failed; });
    }
    ~PtyRig() { radio.stop(); }

    AppState state;
    RecordingPrompt prompt;
    PtyRadio radio;
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    std::unique_ptr<TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    bool opened = false;
    int finished = 0;
    int failed = 0;
};

}  // namespace

TEST(PtyLink, ReadThenWriteAgainstTheSimulatedRadio) {
    PtyRig rig;
    ASSERT_TRUE(rig.opened);
    rig.radio.withCore([](RadioCore& c) {
        // Memory holds i ^ 0x5A from 0x0E20, so the second block, 0x0E60, starts at i = 64. Its
        // data begins at offset 5 of each reply, after the two lead bytes, the address and the
        // length.
        for (int i = 0; i < 128; ++i) c.memory()[0x0E20 + i] = quint8(i ^ 0x5A);
        c.identity.aLow = 136;
        c.identity.aHigh = 174;
    });
    rig.radio.start();

    SimplePlan reader(0x0E20, 2, 0);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, reader));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.finished == 1; }, 5000));
    ASSERT_EQ(reader.replies.size(), 2u);
    EXPECT_EQ(replyAddress(reader.replies[1]), 0x0E60);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(quint8(reader.replies[1][5 + i]), quint8((64 + i) ^ 0x5A));
    EXPECT_EQ(rig.state.panel(8), " 136-- 174 MHZ");
    // The port is closed between transfers, so the write below opens it afresh, and the log shows
    // a second link request.
    EXPECT_FALSE(rig.serial.isOpen());

    SimplePlan writer(0x0100, 0, 3);
    ASSERT_TRUE(rig.presenter->start(Direction::Write, writer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.finished == 2; }, 5000));
    rig.radio.withCore([&](RadioCore& c) {
        for (int r = 1; r <= 3; ++r)
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(c.memory()[0x0100 + (r - 1) * 16 + i], quint8(r * 16 + i));
        EXPECT_EQ(c.frameLog().count(), 1 + 2 + 1 + 3);  // link, reads, link, writes
    });
    EXPECT_EQ(rig.prompt.lastText(), "Complete.");
}

TEST(PtyLink, OneStrayByteBeforeTheLinkReplyIsAccepted) {
    PtyRig rig;
    ASSERT_TRUE(rig.opened);
    rig.radio.withCore([](RadioCore& c) { c.faults.strayBytes = 1; });
    rig.radio.start();
    IdentifyPlan plan;
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    // The simulated radio sends the stray byte, and the short form accepts a single one, so the
    // link succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.finished == 1; }, 3000));
    EXPECT_EQ(rig.state.panel(2), "Connect well with radio.");
}

TEST(PtyLink, PulledCableEndsInTheFaultReport) {
    PtyRig rig;
    ASSERT_TRUE(rig.opened);
    rig.radio.withCore([](RadioCore& c) { c.faults.closeAfterFrames = 4; });
    rig.radio.start();
    SimplePlan writer(0x0100, 0, 10);
    ASSERT_TRUE(rig.presenter->start(Direction::Write, writer));
    // 15 s of real time leaves room for the engine's four attempts, about 2.6 s apart with the
    // default profile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.failed == 1; }, 15000));
    EXPECT_EQ(writer.acks, 2);
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
    EXPECT_FALSE(rig.engine->busy());
    EXPECT_FALSE(rig.serial.isOpen());
    // Losing the device mid-transfer produces no prompt boxes, as in the virtual cable test.
    EXPECT_TRUE(rig.prompt.entries.empty());
}
