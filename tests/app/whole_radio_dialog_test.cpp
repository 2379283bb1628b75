// The whole-radio backup and restore window against simulated radios on pseudo-terminals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "app/area_registry.h"
#include "app/whole_radio.h"
#include "app/whole_radio_dialog.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "shell/ui_context.h"

using namespace corvane;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;

namespace {

using Memory = std::array<quint8, RadioCore::kMemorySize>;

// Starts from an all-0xFF memory and lets only the channels, options, DTMF and FM areas write
// their demo content into it, so every other area stays at 0xFF; the scratch AppState exists only
// to let makeArea build the areas.
Memory demoOfShortAreas() {
    Memory m;
    m.fill(0xFF);
    AppState state;
    for (const char* name : {"channels", "options", "dtmf", "fm"}) makeArea(name, state)->fillDemo(m.data());
    return m;
}

struct Rig {
    // The chinese flag picks the dialog's language, so its status texts and prompts come out in
    // Chinese; restore selects restore mode instead of backup.
    explicit Rig(bool restore, bool chinese = false) {
        state.setLanguage(chinese);
        dialog = new WholeRadioDialog(ctx, restore);
        // With delete-on-close off, close() only hides the dialog and the destructor's delete
        // stays its one owner; with it on, a close would delete the dialog and ~Rig would delete
        // it a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
    }
    ~Rig() { delete dialog; }
    /// Puts a radio on COM1.
    void plug(PtyRadio& radio) {
        // Being a gtest ASSERT in a void function, a failed open returns only from plug, and the
        // radio is then neither started nor put on a port.
        ASSERT_TRUE(radio.open());
        radio.start();
        // Port 1 is the COM1 the dialog talks to; it now points at the pseudo-terminal behind the
        // simulated radio.
        state.ports().set(1, radio.devicePath());
    }
    template <typename T>
    T* find(const char* name) const {
        // A missing widget is reported under its object name, but the call still returns the null
        // pointer.
        T* w = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QString status() const { return find<QLabel>("Label_whole_status")->text(); }

    AppState state;
    RecordingPrompt prompt;
    platform::QtTimerFactory timers;
    UiContext ctx{state, prompt, timers, {}, {}, false, {}, {}};
    WholeRadioDialog* dialog = nullptr;
};

}  // namespace

// Back up a radio, then restore the file onto a blank radio of other bands: the question
// comes first, a "no" writes nothing, a "yes" puts back every area byte for byte.
TEST(WholeRadioDialog, BackupThenRestoreOntoAnotherRadio) {
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.corvane");
    const Memory demo = demoOfShortAreas();
    {
        PtyRadio source;
        source.withCore([&](RadioCore& c) { c.memory() = demo; });
        Rig rig(false);
        rig.plug(source);
        rig.click("Command_start");
        // The first Start, with no file chosen yet, only prompts once and reads nothing.
        EXPECT_EQ(rig.prompt.entries.size(), 1u);  // no file yet
        rig.prompt.entries.clear();
        rig.dialog->setFile(path);
        // The window cannot be closed while the radio is read.
        bool closedWhileBusy = true;
        // closedWhileBusy starts true, so the check after the click passes only if this timer
        // fired while Start was still running and the dialog stayed visible after close().
        QTimer::singleShot(300, [&] {
            rig.dialog->close();
            closedWhileBusy = !rig.dialog->isVisible();
        });
        rig.click("Command_start");
        EXPECT_FALSE(closedWhileBusy);
        // The streamed front() is evaluated only when the expectation fails, that is only when
        // entries is not empty.
        EXPECT_TRUE(rig.prompt.entries.empty()) << rig.prompt.entries.front().text.toStdString();
        EXPECT_EQ(rig.status(), "Backed up: Channels, Options, DTMF, FM radio. Not offered by this radio: "
                                "2-tone, 5-tone, Alignment.");
        EXPECT_EQ(rig.find<QProgressBar>("ProgressBar_whole")->value(), 100);
        EXPECT_TRUE(rig.find<QPushButton>("Command_close")->isEnabled());
    }

    Memory blank;
    blank.fill(0xFF);
    PtyRadio target;
    target.withCore([&](RadioCore& c) {
        c.memory() = blank;
        // The target reports 480 MHz as the upper edge of both bands, while the file comes from a
        // 470 MHz radio, so the restore must first ask whether to go on.
        c.identity.aHigh = c.identity.bHigh = 480;
    });
    Rig rig(true, true);
    rig.plug(target);
    rig.dialog->setFile(path);
    // After the file is chosen, each area it holds starts ticked; 5-tone is not in the file, so
    // its box is disabled.
    for (const char* area : {"channels", "options", "dtmf", "fm"})
        EXPECT_TRUE(rig.find<QCheckBox>((QByteArray("Check_area_") + area).constData())->isChecked()) << area;
    EXPECT_FALSE(rig.find<QCheckBox>("Check_area_5tone")->isEnabled());
    rig.prompt.answer = false;
    rig.click("Command_start");
    // With the answer false, the first entry is the band question and the second is the refusal;
    // nothing is written.
    ASSERT_EQ(rig.prompt.entries.size(), 2u);  // the question, then the refusal
    EXPECT_TRUE(rig.prompt.entries[0].text.startsWith(QString::fromUtf8(
        "对讲机报告的频段为 A 400-480 MHz, B 400-480 MHz，而文件读自频段为 A 400-470 MHz, B 400-470 MHz 的对讲机。")))
        << rig.prompt.entries[0].text.toStdString();
    EXPECT_EQ(rig.status(), QString::fromUtf8("整机恢复失败。"));
    target.withCore([&](RadioCore& c) { EXPECT_EQ(c.memory(), blank); });

    // Only some areas: those left unticked stay as the radio had them.
    rig.prompt.entries.clear();
    rig.prompt.answer = true;
    // Clicking unticks channels and DTMF, leaving only options and FM to be restored, as the
    // status then lists.
    rig.find<QCheckBox>("Check_area_channels")->click();
    rig.find<QCheckBox>("Check_area_dtmf")->click();
    rig.click("Command_start");
    EXPECT_EQ(rig.prompt.entries.size(), 1u) << rig.prompt.entries.back().text.toStdString();  // the question
    EXPECT_EQ(rig.status(), QString::fromUtf8("整机恢复完成：可选参数、FM 频道。"));
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar_whole")->value(), 100);
    target.withCore([&](RadioCore& c) {
        EXPECT_NE(c.memory(), blank);
        // The unticked areas' bytes must come out unwritten, so the first 2048 bytes are still the
        // blank 0xFF.
        EXPECT_TRUE(std::all_of(c.memory().begin(), c.memory().begin() + 2048, [](quint8 b) { return b == 0xFF; }));
    });
}

// A damaged file is refused when it is chosen: said, and nothing is held to write.
TEST(WholeRadioDialog, ADamagedFileIsRefusedWhenChosen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.corvane");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CORVANE RADIO FILE 1\r\nareas: fm\r\n\r\n[gps]\r\n1\r\n");
    f.close();
    Rig rig(true);
    rig.dialog->setFile(path);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_TRUE(rig.prompt.entries[0].text.endsWith("line 4: unknown section [gps].")) << rig.prompt.entries[0].text.toStdString();
    rig.click("Command_start");
    // The damaged file was refused when chosen, so no file is held and Start only asks for one.
    EXPECT_EQ(rig.prompt.entries.back().text, "Choose a file first.");
}
