// The main window, its start-up and dialogs, on fake lines and virtual time (and once through a
// pseudo-terminal against the simulated radio).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <QFile>
#include <QTemporaryDir>

#include "app/editor_registry.h"
#include "about/about_box.h"
#include "fake_serial_link.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "core/code_tables.h"
#include "shell/main_window.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {

// Nine bytes the fake radio sends back when asked to identify itself. The tests below expect the
// panels to read " 136-- 174 MHZ" after it arrives. The length is given so that the array holds
// exactly these bytes rather than stopping at a zero byte.
const QByteArray kReply136to174("\x06\xAA\x01\x03\x06\x01\x07\x04\xBB", 9);

/// A main window on fake serial lines and virtual time. Devices /dev/c<n> exist for the
/// numbers in `present`; a radio answering `reply` sits on every one of them.
struct Rig {
    // With no arguments, only /dev/c1 opens and it answers with the identification above. An empty
    // `reply` gives a radio that never answers, and an empty `present` gives a machine where no
    // port opens.
    explicit Rig(std::vector<int> present = {1}, QByteArray reply = kReply136to174)
        : ctx{state, prompt, clock, {}, {}, false, makeEditor, {}} {
        // All eight port numbers get a path, whether or not it opens, so start-up and the port
        // dialog have every port to try. A test can still clear single numbers afterwards.
        for (int n = 1; n <= 8; ++n) state.ports().set(n, QStringLiteral("/dev/c%1").arg(n));
        // Each call builds a new fake link, so every port the window tries gets a fresh one.
        // `present` and `reply` are copied into the lambda so they outlive the constructor's
        // arguments.
        ctx.makeLink = [this, present, reply]() -> std::unique_ptr<link::SerialLink> {
            auto link = std::make_unique<FakeSerialLink>();
            FakeSerialLink* raw = link.get();
            // A path opens only if it is /dev/c<n> for some n in `present`. Every other path
            // fails, including the ones the port dialog later points at.
            raw->canOpen = [present](const QString& path) {
                for (int n : present)
                    if (path == QStringLiteral("/dev/c%1").arg(n)) return true;
                return false;
            };
            // Runs on each write, ignoring the written block itself. It injects the reply only
            // when everything written so far ends in the two bytes shown. The raw pointer stays
            // valid because the responder belongs to the same link it points at.
            raw->responder = [raw, reply](const QByteArray&) {
                if (!reply.isEmpty() && raw->written.endsWith(QByteArray("\x4D\x02", 2))) raw->inject(reply);
            };
            return link;
        };
        window = std::make_unique<MainWindow>(ctx);
    }

    // Looks the action up by object name; Qt gives null when none exists. Callers use the result
    // directly, so a wrong name crashes the test instead of failing it.
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    // Reads the text of the status label Panel<n> with no null check. Any panel number a test uses
    // must exist.
    QString panel(int n) const { return window->findChild<QLabel*>(QStringLiteral("Panel%1").arg(n))->text(); }

    // Declaration order matters: `ctx` is built from `state`, `prompt` and `clock`, so they must
    // come first. `window` is declared last, so it is destroyed before the context and state it
    // holds references to.
    AppState state;
    RecordingPrompt prompt;
    VirtualClock clock;
    UiContext ctx;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST(MainWindow, StartsOnTheFirstPortThatOpensAndIdentifiesTheRadio) {
    // Ports 3 and 5 open; 1, 2 and 4 fail. Port 3 should be chosen as the first in number order
    // that opens.
    Rig rig({3, 5});
    rig.window->startUp(QSize(1280, 1024));
    EXPECT_EQ(rig.state.Comm_port(), 3);
    EXPECT_EQ(rig.panel(3), "COM3");
    EXPECT_EQ(rig.panel(2), "Connecting with transceiver... ");
    // Right after start-up the identify exchange has not finished, so the editors stay closed.
    EXPECT_FALSE(rig.action("chann_edit")->isEnabled());
    // Advancing the virtual clock by 200 lets the queued exchange run and the fake reply arrive.
    rig.clock.advance(200);
    EXPECT_EQ(rig.panel(2), "Connect well with radio.");
    EXPECT_EQ(rig.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(rig.panel(10), " 136-- 174 MHZ");
    for (const char* n : {"chann_edit", "sys_edit", "sig_edit", "Sig_dtmf"})
        EXPECT_TRUE(rig.action(n)->isEnabled()) << n;
    // These stay closed for the band this reply reports, while the four checked above open.
    for (const char* n : {"fm_chann_edit", "Sig_2tone", "Sig_5tone", "Sig_TSL1200", "Sig_TSL2400"})
        EXPECT_FALSE(rig.action(n)->isEnabled()) << n;
    EXPECT_EQ(rig.panel(1), "State");
    EXPECT_EQ(rig.panel(7), "Band-A");
    EXPECT_TRUE(rig.window->windowTitle().endsWith(" Corvane series program software. "));
    // A 1280x1024 screen with a working radio produces no message at all.
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(MainWindow, MenuBarEntriesInOrder) {
    Rig rig;
    QStringList names;
    for (QAction* a : rig.window->menuBar()->actions()) names << a->objectName();
    EXPECT_EQ(names, QStringList({"fm_chann_edit", "chann_edit", "sys_edit", "sig_edit", "proc_setup",
                                  "Language_Setup", "about", "Menu_Exit"}));
    // The Communication menu: the port dialog, then the whole radio.
    auto* comm = rig.window->findChild<QMenu*>("proc_setup");
    ASSERT_TRUE(comm);
    // For each language the state is switched first and then the window's texts are rebuilt, and
    // the menu is read only afterwards.
    for (bool chn : {false, true}) {
        rig.state.setLanguage(chn);
        rig.window->switchLanguage(chn);
        QStringList entries;
        // Separators are written as "-" so the expected list shows where they fall.
        for (QAction* a : comm->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(entries, chn ? QStringList({QString::fromUtf8("端口设置..."), QString::fromUtf8("无对讲机时选择机型..."), "-", QString::fromUtf8("整机备份..."),
                                              QString::fromUtf8("整机恢复...")})
                               : QStringList({"Port Setup...", "Model Select without a radio...", "-", "Back up whole radio...", "Restore whole radio..."}));
        EXPECT_EQ(comm->title(), chn ? QString::fromUtf8("端口设置") : QStringLiteral("Communication"));
    }
}

TEST(MainWindow, SilentRadioEndsInTheFaultTextWithMenusClosed) {
    // An empty reply: port 1 opens but the radio stays silent.
    Rig rig({1}, QByteArray());
    rig.window->startUp(QSize(1280, 1024));
    // 20000 is long enough on the virtual clock for every retry to run out.
    rig.clock.advance(20000);
    EXPECT_EQ(rig.panel(2), "Communication fault.");
    EXPECT_FALSE(rig.action("chann_edit")->isEnabled());
    // The engine must be left idle, so a later command is not refused as busy.
    EXPECT_FALSE(rig.window->engine().busy());
    // The port and language menus still work.
    EXPECT_TRUE(rig.action("proc_setup")->isEnabled());
    EXPECT_TRUE(rig.action("Language_chn")->isEnabled());
}

// No port opens: one message says which devices were tried and why each failed, and the
// status bar says the link failed.
TEST(MainWindow, NoPortAtAllSaysWhatEachPortSaidAndShowsTheFault) {
    // Nothing opens, and clearing the paths of ports 3 to 8 leaves only /dev/c1 and /dev/c2 to
    // fail on opening.
    Rig rig(std::vector<int>{});
    for (int n = 3; n <= 8; ++n) rig.state.ports().set(n, QString());
    rig.window->startUp(QSize(1280, 1024));
    // The search ends on the last number it tried, so the state holds 8.
    EXPECT_EQ(rig.state.Comm_port(), 8);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    const QString text = rig.prompt.entries[0].text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Communication Port Open Error ！\n"))) << text.toStdString();
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_TRUE(text.contains("COM1 (/dev/c1): ")) << text.toStdString();
    EXPECT_TRUE(text.contains("COM2 (/dev/c2): ")) << text.toStdString();
    // Ports with no path are grouped on one line instead of one line each.
    EXPECT_TRUE(text.contains("COM3, COM4, COM5, COM6, COM7, COM8: no serial device.")) << text.toStdString();
    EXPECT_EQ(rig.panel(2), "Communication fault.");
    rig.clock.advance(20000);
    EXPECT_EQ(rig.panel(2), "Communication fault.");
    // Waiting adds no second message and keeps the fault text, so the failed start is not retried
    // behind the user's back.
    EXPECT_EQ(rig.prompt.entries.size(), 1u);
}

TEST(MainWindow, ResolutionAdviceBelow1024x768) {
    struct Case {
        QSize screen;
        bool advice;
    } cases[] = {{QSize(1024, 768), false}, {QSize(800, 600), true}, {QSize(1019, 800), true}};
    for (const Case& c : cases) {
        Rig rig;
        rig.window->startUp(c.screen);
        const bool shown = !rig.prompt.entries.empty() &&
                           rig.prompt.entries[0].text == QString::fromUtf8("建议将计算机的显示模式设置为 1024 X 768 ");
        EXPECT_EQ(shown, c.advice) << c.screen.width() << "x" << c.screen.height();
    }
}

TEST(MainWindow, StatusPanelsShareTheScreenWidthAndTheWindowFitsIt) {
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 900), QSize(1920, 1080)}) {
        Rig rig;
        rig.window->startUp(screen);
        const auto* bar = rig.window->statusBar();
        EXPECT_LE(bar->minimumSizeHint().width(), screen.width()) << screen.width();
        // The panels together fill the screen width to within 12 pixels without going over.
        EXPECT_GE(bar->minimumSizeHint().width(), screen.width() - 12) << screen.width();
        const auto* company = bar->findChild<QLabel*>("Panel11");
        const auto* port = bar->findChild<QLabel*>("Panel3");
        ASSERT_TRUE(company && port);
        // Panel11 takes 30 % and Panel3 5 % of the width, hence six times. The tolerance of 6
        // allows for rounding.
        EXPECT_NEAR(company->width(), 6 * port->width(), 6) << "30 % against 5 %";
    }
}

TEST(MainWindow, LanguageRoundTripEmptiesThePortPanelAndKeepsTheLinkPanels) {
    Rig rig;
    rig.window->startUp(QSize(1280, 1024));
    rig.clock.advance(200);
    rig.action("Language_chn")->trigger();
    EXPECT_TRUE(rig.state.Lang_chn());
    EXPECT_EQ(rig.action("chann_edit")->text(), QString::fromUtf8("信道编辑"));
    EXPECT_EQ(rig.panel(1), QString::fromUtf8("状态"));
    EXPECT_TRUE(rig.action("Language_chn")->isChecked());
    EXPECT_FALSE(rig.action("Language_eng")->isChecked());
    rig.action("Language_eng")->trigger();
    // Coming back to English empties the port panel, while the link and band panels keep what the
    // radio reported.
    EXPECT_EQ(rig.panel(3), "");
    EXPECT_EQ(rig.panel(2), "Connect well with radio.");
    EXPECT_EQ(rig.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(rig.panel(10), " 136-- 174 MHZ");
    EXPECT_EQ(rig.action("chann_edit")->text(), "Channel");
    EXPECT_EQ(rig.action("Sig_dtmf")->text(), "DTMF");
}

TEST(PortDialog, MissingPortKeepsTheDialogAndAPresentOneIdentifiesAgain) {
    // Ports 1 and 2 open, so the start settles on 1 and the dialog shows it checked.
    Rig rig({1, 2});
    rig.window->startUp(QSize(1280, 1024));
    rig.clock.advance(200);
    rig.window->show();
    QWidget* dialog = rig.window->openPortDialog();
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("Option1")->isChecked());
    dialog->findChild<QRadioButton*>("Option4")->setChecked(true);
    dialog->findChild<QPushButton*>("Command_ok")->click();
    // The chosen number is stored even though port 4 fails to open. The panels that depended on
    // the radio are cleared.
    EXPECT_EQ(rig.state.Comm_port(), 4);
    EXPECT_EQ(rig.panel(3), "COM4");
    EXPECT_EQ(rig.panel(8), "");
    EXPECT_EQ(rig.panel(2), "");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_TRUE(rig.prompt.entries[0].text.startsWith(QString::fromUtf8("Communication Port Open Error ！")));
    // A port that fails leaves the dialog open for another choice.
    EXPECT_TRUE(dialog->isVisible());

    // The dialog may be scheduled for deletion after a good choice, so a guarded pointer is used
    // to check it without touching freed memory.
    QPointer<QWidget> guard(dialog);
    dialog->findChild<QRadioButton*>("Option2")->setChecked(true);
    dialog->findChild<QPushButton*>("Command_ok")->click();
    EXPECT_EQ(rig.panel(2), "Connecting with transceiver... ");
    rig.clock.advance(200);
    EXPECT_EQ(rig.panel(2), "Connect well with radio.");
    EXPECT_EQ(rig.panel(8), " 136-- 174 MHZ");
    // Runs the pending deferred deletes. Afterwards the dialog is either gone or hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

// A cable plugged in after the start shows up when the dialog opens, without a restart.
TEST(PortDialog, ACablePluggedInLaterIsListedWhenTheDialogOpens) {
    Rig rig({1});
    // An empty temporary directory stands for the device folder, so the scan finds nothing and
    // port 1 has no device.
    QTemporaryDir dev;
    rig.state.ports() = PortMap::scan(dev.path());
    rig.window->show();
    QWidget* dialog = rig.window->openPortDialog();
    EXPECT_FALSE(dialog->findChild<QLabel*>("Label_dev1")->isEnabled());
    // Command1 cancels the dialog, and the deferred delete is flushed before the dialog is opened
    // again.
    dialog->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    sim::PtyRadio cable;
    ASSERT_TRUE(cable.open());
    // A symbolic link named ttyUSB0 in the scanned folder points at the pseudo-terminal, as if a
    // cable had been plugged in.
    ASSERT_TRUE(QFile::link(cable.devicePath(), dev.filePath("ttyUSB0")));
    dialog = rig.window->openPortDialog();
    auto* label = dialog->findChild<QLabel*>("Label_dev1");
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(label->text().contains("ttyUSB0")) << label->text().toStdString();
    // Opening the dialog rescans the folder and stores the new device as port 1.
    EXPECT_EQ(rig.state.ports().path(1), dev.filePath("ttyUSB0"));
}

TEST(PortDialog, CancelChangesNothing) {
    Rig rig({1, 2});
    rig.window->startUp(QSize(1280, 1024));
    rig.clock.advance(200);
    rig.window->show();
    QWidget* dialog = rig.window->openPortDialog();
    dialog->findChild<QRadioButton*>("Option2")->setChecked(true);
    // Command1 is the cancel button, so the choice of port 2 is dropped.
    dialog->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(rig.state.Comm_port(), 1);
    EXPECT_EQ(rig.panel(3), "COM1");
    EXPECT_EQ(rig.panel(2), "Connect well with radio.");
}

// Opening Model Select and cancelling leaves the limits the radio reported; OK takes the row.
TEST(ModelDialog, CancelKeepsTheRadiosLimitsAndConfirmTakesTheRow) {
    Rig rig;
    rig.window->startUp(QSize(1280, 1024));
    rig.clock.advance(200);
    ASSERT_EQ(rig.state.Freq_low(), 136);
    const int high = rig.state.Freq_high();
    rig.window->show();
    QWidget* d = rig.window->openModelDialog();
    auto* combo = d->findChild<QComboBox*>("Combo_type");
    EXPECT_EQ(combo->currentText(), "ZT40-UHF3");
    EXPECT_EQ(d->findChild<QLabel*>("Label_band")->text(), "  400 --  471");
    // setCurrentIndex alone does not emit activated, so the test emits it by hand to make the
    // dialog update its band label as it would after a user's pick.
    combo->setCurrentIndex(6);
    emit combo->activated(6);
    EXPECT_EQ(d->findChild<QLabel*>("Label_band")->text(), "  66 --  89");
    d->findChild<QPushButton*>("Command_cancel")->click();
    // Cancel keeps the model index the radio's report had set.
    EXPECT_EQ(rig.state.Model_index(), 3);
    EXPECT_EQ(rig.state.Freq_low(), 136);
    EXPECT_EQ(rig.state.Freq_high(), high);

    // The first dialog is deleted before a new one is opened, so findChild cannot pick up the old
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = rig.window->openModelDialog();
    combo = d->findChild<QComboBox*>("Combo_type");
    combo->setCurrentIndex(6);
    emit combo->activated(6);
    d->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_EQ(rig.state.Model_index(), 6);
    EXPECT_EQ(rig.state.Freq_low(), 66);
    EXPECT_EQ(rig.state.Freq_high(), 89);
    // The radio answered: its report stays in the status bar, and the model is not chosen by hand.
    EXPECT_FALSE(rig.panel(8).contains("chosen"));
    // Once a radio has answered, Model Select without a radio is closed.
    EXPECT_FALSE(rig.action("Prepare_model")->isEnabled());
}

// No radio answers: a model chosen by hand opens its editors for files, the status bar says
// the band was chosen, and Read says it needs the radio without sending a byte.
TEST(ModelDialog, AModelChosenWithoutARadioOpensTheEditorsForFiles) {
    // A silent radio, so after the retries run out the editors stay closed and the hand-picked
    // model path opens.
    Rig rig({1}, QByteArray());
    rig.window->startUp(QSize(1280, 1024));
    rig.clock.advance(20000);
    ASSERT_FALSE(rig.action("chann_edit")->isEnabled());
    rig.window->show();
    ASSERT_TRUE(rig.action("Prepare_model")->isEnabled());
    rig.action("Prepare_model")->trigger();
    // The dialog is looked up by its object name because the action does not return it.
    auto* d = rig.window->findChild<QWidget*>("Form_type");
    ASSERT_TRUE(d);
    auto* combo = d->findChild<QComboBox*>("Combo_type");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    d->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_TRUE(rig.action("chann_edit")->isEnabled());
    EXPECT_TRUE(rig.action("sys_edit")->isEnabled());
    EXPECT_TRUE(rig.panel(8).endsWith(" (chosen)")) << rig.panel(8).toStdString();
    EXPECT_EQ(rig.panel(2), "Model chosen by hand.");
    // Band A takes its lower limit from row 0 of the model table, the row chosen.
    EXPECT_EQ(rig.state.BandA_low(), Model_table()[0].low);

    rig.action("chann_edit")->trigger();
    // The editor just opened is taken to be the active subwindow of the MDI area.
    auto* editor = rig.window->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(editor, nullptr);
    const int before = static_cast<int>(rig.prompt.entries.size());
    editor->findChild<QPushButton*>("Command_read")->click();
    // Read without an answering radio adds exactly one message and leaves the engine idle.
    ASSERT_EQ(static_cast<int>(rig.prompt.entries.size()), before + 1);
    EXPECT_TRUE(rig.prompt.lastText().startsWith("No radio has answered.")) << rig.prompt.lastText().toStdString();
    EXPECT_FALSE(rig.window->engine().busy());
}

TEST(AboutBox, CaptionsInBothLanguages) {
    for (bool chn : {false, true}) {
        Rig rig;
        // Only the state's language is set here, without calling switchLanguage, so the about box
        // must take its captions from the state when it is built.
        rig.state.setLanguage(chn);
        rig.window->show();
        QWidget* about = rig.window->openAbout();
        EXPECT_EQ(about->findChild<QPushButton*>("cmdOk")->text(), chn ? QString::fromUtf8("确定") : "Confirm");
        EXPECT_EQ(about->findChild<QPushButton*>("cmdSysInfo")->text(),
                  chn ? QString::fromUtf8("系统信息(&S)...") : "System Information(&S)...");
        const QString title = about->findChild<QLabel*>("lblTitle")->text();
        EXPECT_EQ(title, chn ? QString::fromUtf8("Corvane系列对讲机编程软件")
                             : companyName(false) + " Corvane series program software. ");
        EXPECT_FALSE(about->findChild<QLabel*>("lblDisclaimer")->text().isEmpty());
    }
}

TEST(MainWindow, IdentifiesThroughAPseudoTerminalAgainstTheSimulatedRadio) {
    sim::PtyRadio radio;
    ASSERT_TRUE(radio.open());
    // The simulated radio's band A is set to 136–174 before it starts, so its reply should produce
    // the same panel text as the fake one.
    radio.withCore([](sim::RadioCore& c) {
        c.identity.aLow = 136;
        c.identity.aHigh = 174;
    });
    radio.start();
    AppState state;
    state.ports().set(1, radio.devicePath());
    RecordingPrompt prompt;
    // Real Qt timers replace the virtual clock, so the test waits in real time.
    platform::QtTimerFactory timers;
    UiContext ctx{state, prompt, timers, {}, {}, false, makeEditor, {}};
    MainWindow window(ctx);
    window.startUp(QSize(1280, 1024));
    // Waits up to 3000 ms for the exchange over the pseudo-terminal. The panel is read from the
    // state instead of the label.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.panel(2) == "Connect well with radio."; }, 3000));
    EXPECT_EQ(state.panel(8), " 136-- 174 MHZ");
    EXPECT_TRUE(window.findChild<QAction*>("chann_edit")->isEnabled());
    radio.stop();
}

TEST(MainWindow, TheExitMenuAndTheCloseBoxCloseAtTheFirstGo) {
    const std::pair<const char*, std::function<void(Rig&)>> ways[] = {
        {"Exit menu", [](Rig& rig) { rig.action("Menu_Exit")->trigger(); }},
        {"close box", [](Rig& rig) { rig.window->windowHandle()->close(); }},
    };
    for (const auto& [way, close] : ways) {
        // Names which way of closing was used in any failure message.
        SCOPED_TRACE(way);
        Rig rig;
        rig.window->startUp(QSize(1280, 1024));
        rig.clock.advance(200);
        ASSERT_TRUE(rig.window->isVisible());
        close(rig);
        // A single trigger or close is enough to hide the window.
        EXPECT_FALSE(rig.window->isVisible());
    }
}
