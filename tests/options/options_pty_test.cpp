// End to end: the settings plan on the engine, QSerialPort and precise timers, through a real
// pseudo-terminal against the simulated radio.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "options/options_area.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"

using namespace corvane;
using namespace corvane::options;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;

// A full read, then a write, over a pseudo-terminal with real timers. The demo memory copied
// before start is the baseline the write is checked against.
TEST(OptionsPty, ReadChangeAndWriteBack) {
    PtyRadio radio;
    QString error;
    ASSERT_TRUE(radio.open(&error)) << error.toStdString();
    AppState state;
    state.ports().set(1, radio.devicePath());
    OptionsArea area(state);
    std::array<quint8, RadioCore::kMemorySize> before{};
    // The demo bytes are filled in, and copied, inside withCore before the radio starts serving.
    radio.withCore([&](RadioCore& c) {
        area.fillDemo(c.memory().data());
        before = c.memory();
    });
    radio.start();

    RecordingPrompt prompt;
    platform::QtSerialLink serial;
    platform::QtTimerFactory timers;
    link::TransferEngine engine(state, serial, timers, area.profile());

    TransferPresenter presenter(state, prompt, engine);
    int finished = 0;
    QObject::connect(&presenter, &TransferPresenter::finished, [&] { ++finished; });

    area.prepare();
    ASSERT_TRUE(presenter.start(link::Direction::Read, area.plan()));
    // Waits up to 10 s of real time for the first finished signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 10000));
    EXPECT_EQ(area.model().text(TextBox::FreqA), "435.02500");
    EXPECT_EQ(prompt.lastText(), "Complete reading the data from transceiver.");

    // Tot is settings offset 6, so only address 0x0E20 + 6 = 0x0E26 may change, to 7. Every other
    // byte, including those the write sends back, must equal the demo memory.
    area.model().setIndex(List::Tot, 7);
    ASSERT_TRUE(presenter.start(link::Direction::Write, area.plan()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 15000));
    EXPECT_EQ(prompt.lastText(), "Complete writing optional parameters to the transceiver.");
    radio.withCore([&](RadioCore& c) {
        for (int a = 0; a < RadioCore::kMemorySize; ++a)
            EXPECT_EQ(c.memory()[size_t(a)], a == 0x0E26 ? 7 : before[size_t(a)]) << std::hex << a;
    });
    radio.stop();
}
