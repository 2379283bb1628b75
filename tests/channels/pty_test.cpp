// End to end: the channel area's plan on the real engine, QSerialPort and precise timers,
// through a pseudo-terminal, against the simulated radio.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "channels/channels_area.h"
#include "demo_rows.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"

using namespace corvane;
using namespace corvane::channels;
using corvane::link::Direction;
using corvane::link::TransferEngine;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;

TEST(ChannelsPty, ReadThenWriteBackLeavesTheRadioAsItWas) {
    AppState state;
    RecordingPrompt prompt;
    PtyRadio radio;
    QString error;
    ASSERT_TRUE(radio.open(&error)) << error.toStdString();
    // Port 1 is pointed at the pseudo-terminal's device, so the serial link opens the simulated
    // radio.
    state.ports().set(1, radio.devicePath());
    std::array<quint8, RadioCore::kMemorySize> demo{};
    // A separate AppState fills the simulated memory with the demo channels, and the copy kept in
    // demo is the reference for the final byte-by-byte check.
    radio.withCore([&](RadioCore& core) {
        AppState other;
        ChannelsArea(other).fillDemo(core.memory().data());
        demo = core.memory();
    });
    // The radio starts serving only after its memory is set.
    radio.start();

    constexpr int kTotal = 20;
    // Only 20 channels are transferred, which fixes the file size and the frame count checked
    // below.
    state.setChannTotal(kTotal);
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    TransferEngine engine(state, serial, timers, link::TransferProfile::channels());

    TransferPresenter presenter(state, prompt, engine);
    int finished = 0;
    int failed = 0;
    // Counting both signals lets each wait stop as soon as a transfer ends, either way.
    QObject::connect(&presenter, &TransferPresenter::finished, [&] { ++finished; });
    QObject::connect(&presenter, &TransferPresenter::failed, [&] { ++failed; });

    // "read channels --out F": prepare, read, save.
    ChannelsArea reader(state);
    reader.prepare();
    ASSERT_TRUE(presenter.start(Direction::Read, reader.plan()));
    // The wait lasts up to 30 seconds; a failure ends it early, and the next assertion reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1 || failed > 0; }, 30000));
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(prompt.lastText(), "Complete reading data from the transceiver.");
    test::expectDemoRows(reader.sheet(), kTotal);
    const QByteArray file = reader.saveBytes();
    // The saved file opens with the total on its own line, then one CRLF line per channel: 21
    // lines for 20 channels.
    EXPECT_TRUE(file.startsWith(" 20 \r\n"));
    EXPECT_EQ(file.count("\r\n"), kTotal + 1);

    // Spoil the radio's channels: the used ones entirely, the empty ones in the byte that
    // marks them empty.
    const int used = int(ChannelsArea::demoChannels().size());
    radio.withCore([&](RadioCore& core) {
        for (int ch = 0; ch < kTotal; ++ch) {
            // Channel 6 and those past the demo list count as empty, and only their first byte is
            // zeroed at each offset; used channels lose all 16 bytes at both offsets.
            const bool empty = ch >= used || ch == 6;
            for (int i = 0; i < (empty ? 1 : 16); ++i) {
                core.memory()[size_t(ch * 16 + i)] = 0;
                core.memory()[size_t(0x1000 + ch * 16 + i)] = 0;
            }
        }
    });

    // "write channels --in F": prepare, load, write.
    ChannelsArea writer(state);
    writer.prepare();
    number_file::Error loadError;
    ASSERT_TRUE(writer.loadBytes(file, &loadError)) << loadError.eng.toStdString();
    ASSERT_TRUE(presenter.start(Direction::Write, writer.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2 || failed > 0; }, 60000));
    ASSERT_EQ(finished, 2);
    EXPECT_EQ(prompt.lastText(), "Complete writing the data to transceiver.");
    // The link is closed once the write ends.
    EXPECT_FALSE(serial.isOpen());

    radio.withCore([&](RadioCore& core) {
        // Every byte must match the reference, so the write restored each spoiled byte, empty
        // channels included.
        for (size_t i = 0; i < demo.size(); ++i) ASSERT_EQ(core.memory()[i], demo[i]) << i;
        const QStringList log = core.frameLog();
        EXPECT_TRUE(log.contains("write 06 58 00 60 01 ff"));  // empty channel 6
        EXPECT_TRUE(log.contains("write 06 58 10 60 01 ff"));  // and its name
        // Two write frames per channel, forty in all, empty channels included.
        EXPECT_EQ(log.filter(QStringLiteral("write ")).size(), 2 * kTotal);
    });
    radio.stop();
}
