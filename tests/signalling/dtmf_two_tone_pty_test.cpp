// End to end: the DTMF and 2-tone windows on QSerialPort and precise timers, through a real
// pseudo-terminal, against the simulated radio.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/dtmf_window.h"
#include "signalling/two_tone_window.h"

using namespace corvane;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;

namespace {

/// A radio on a pseudo-terminal mapped to COM1, and what a window is handed to reach it.
struct PtyRig {
    // Opens the pseudo-terminal and maps port 1 to its device path, so a window set up for COM1
    // reaches the simulated radio. The radio is not started here, so a test can load memory first
    // and call start afterwards. A failed open is stored in opened rather than thrown, and each
    // test asserts it before going on.
    PtyRig() {
        QString error;
        opened = radio.open(&error);
        EXPECT_TRUE(opened) << error.toStdString();
        state.ports().set(1, radio.devicePath());
    }
    // Runs when the rig goes out of scope, after the window declared later in the test has already
    // been destroyed.
    ~PtyRig() { radio.stop(); }

    // Places bytes in the core's memory from offset at. Tests call it before start, and again
    // between read and write to overwrite what the read found.
    void load(int at, const QByteArray& bytes) {
        radio.withCore(
            [&](RadioCore& c) { std::copy(bytes.begin(), bytes.end(), c.memory().begin() + at); });
    }
    // Returns a copy of size bytes of the core's memory from offset at, for comparison with an
    // encoded image.
    QByteArray memory(int at, int size) {
        return radio.withCore([&](RadioCore& c) {
            return QByteArray(reinterpret_cast<const char*>(c.memory().data()) + at, size);
        });
    }
    /// Clicks a button of the window and waits for the message that ends the transfer.
    bool run(QWidget& w, const char* button, int timeoutMs) {
        // Earlier messages are cleared so that the wait ends only on the message this click
        // produces. qWaitFor keeps the event loop running, which the serial port and timers need,
        // and returns false after timeoutMs.
        prompt.entries.clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !prompt.entries.empty(); }, timeoutMs);
    }

    PtyRadio radio;
    bool opened = false;
    AppState state;
    RecordingPrompt prompt;
    platform::QtTimerFactory timers;
    // Declared after state, prompt and timers, so those members are built before ctx is bound to
    // them.
    UiContext ctx{state, prompt, timers, {}, {}, true, {}, {}};
};

}  // namespace

TEST(SignallingPty, DtmfWindowReadsTheRadioAndWritesItBackUnchanged) {
    PtyRig rig;
    ASSERT_TRUE(rig.opened);
    dtmf::DtmfModel source;
    // The model's clock is pinned so that its image is the same each time it is encoded.
    source.seconds = [] { return 0; };
    source.encode[4] = QStringLiteral("2468*");
    source.ani = QStringLiteral("A0B");
    source.offTime = 40;
    source.viceRights = {false, false, false, true, true};
    const QByteArray image = source.Dtmf_encode();
    rig.load(0x0B00, image);
    rig.radio.start();

    DtmfWindow w(rig.ctx);
    w.show();
    ASSERT_TRUE(rig.run(w, "Command_read", 10000));
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(w.findChild<QTableWidget*>("MSF_Encode")->item(4, 1)->text(), "2468*");
    EXPECT_EQ(w.findChild<QLineEdit*>("Text_Ani")->text(), "A0B");
    EXPECT_EQ(w.findChild<QComboBox*>("Combo_Enc_ys2")->currentText(), "450");

    // Filling the area with 0x55 before the write means the final comparison passes only if the
    // write covered all 464 bytes.
    rig.load(0x0B00, QByteArray(464, char(0x55)));
    // The window's model gets the same pinned clock, so the image it writes can equal image.
    w.model().seconds = [] { return 0; };
    // Writing gets a longer limit than reading, because the DTMF write is paced one byte at a
    // time.
    ASSERT_TRUE(rig.run(w, "Command_Write", 30000));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(rig.memory(0x0B00, 464), image);
}

TEST(SignallingPty, TwoToneWindowReadsTheRadioAndWritesItBackUnchanged) {
    PtyRig rig;
    ASSERT_TRUE(rig.opened);
    // The 2-tone transfer links only when the radio gives the long identification reply.
    rig.radio.withCore([](RadioCore& c) { c.identity.form = ReplyForm::Long; });
    two_tone::TwoToneModel source;
    source.encode[3] = {1750, 2135};
    source.decode[2][3] = two_tone::DecodeGroup{5, 1, 9};
    source.Tone_set_store(2, {"1750.0", "2135.0", "", "999.0"});
    source.gap = 44;
    const QByteArray image = source.Two_tone_encode();
    rig.load(0x2D00, image);
    rig.radio.start();

    TwoToneWindow w(rig.ctx);
    w.show();
    ASSERT_TRUE(rig.run(w, "Command_read", 10000));
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(w.findChild<QTableWidget*>("MSF_Encode")->item(3, 2)->text(), "2135.0");
    // Group 3 of row 2 occupies decode columns 10 to 12, so its pair appears in column 10.
    EXPECT_EQ(w.findChild<QTableWidget*>("MSF_Decode")->item(2, 10)->text(), "B-D");
    EXPECT_EQ(w.findChild<QComboBox*>("Combo_enc_ys3")->currentText(), "440");

    rig.load(0x2D00, QByteArray(768, char(0x55)));
    ASSERT_TRUE(rig.run(w, "Command_Write", 10000));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(rig.memory(0x2D00, 768), image);
}
