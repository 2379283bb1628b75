// The FM editor window on real widgets: captions, the edit overlay, the band limit boxes,
// the buttons, transfers against the simulated radio on virtual time, and its files.
#include "app/editor_registry.h"
#include "fm/fm_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "fm/fm_area.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::fm;
using corvane::sim::RadioCore;

namespace {


struct WindowRig {
    // Builds a shown FmWindow over a state with both bands at 136..175 and a simulated radio
    // holding the demo presets. The grid and the edit overlay are looked up by object name.
    explicit WindowRig(bool chn = false) {
        state.setLanguage(chn);
        state.ports().set(1, "/dev/fake");
        state.setBands(136, 175, 136, 175);
        AppState demo;
        // The radio starts with the demo presets from a separate state, which differ from the grid
        // the window opens with. A read therefore visibly changes the cells.
        FmArea(demo).fillDemo(core.memory().data());
        window = std::make_unique<FmWindow>(ctx);
        // Shown so that visibility, geometry and mouse clicks act on real widgets.
        window->show();
        grid = find<QTableWidget>("MSF_Chann");
        edit = find<QLineEdit>("Text_Edit");
    }

    template <typename T>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        // A missing widget is reported with its name, but the null pointer is still returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    /// Clicks the cell of grid row 1..16.
    void clickCell(int row, int col) {
        // Rows are 1-based here and 0-based in the grid. The click lands at the centre of the cell
        // in viewport coordinates.
        const QRect r = grid->visualItemRect(grid->item(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString cell(int row, int col) const { return grid->item(row - 1, col)->text(); }
    /// Clicks a cell, types over its text and presses Enter.
    void type(int row, int col, const QString& text) {
        clickCell(row, col);
        // Select-all and Backspace remove the old text first. Typing an empty string therefore
        // commits an empty cell.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            // Copy, clear, then inject, so a reply to a request sent during inject stays in
            // pending for the next tick.
            if (!pending.isEmpty()) {
                const QByteArray bytes = pending;
                pending.clear();
                // line is set only once the window has asked the context for a link.
                line->inject(bytes);
            }
            clock.advance(1);
        }
        return pred();
    }
    bool idleAgain() {
        // True once the engine reports not busy within 60 000 virtual milliseconds.
        return runUntil([&] { return !window->engine().busy(); });
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    RadioCore core;
    QByteArray pending;
    // Not owned. It points at the most recent link the factory made.
    test::FakeSerialLink* line = nullptr;
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      // Each call makes a new fake link on virtual time whose replies come from
                      // core, with no tampering. Ownership passes to the caller.
                      auto l = std::make_unique<test::FakeSerialLink>();
                      l->now = [this] { return clock.now(); };
                      l->responder = [this](const QByteArray& b) { pending += core.feed(b); };
                      line = l.get();
                      return l;
                  },
                  nullptr,
                  true,
                  makeEditor, {}};
    // Declared after ctx and state, so the window is destroyed before what it was built on.
    std::unique_ptr<FmWindow> window;
    QTableWidget* grid = nullptr;
    QLineEdit* edit = nullptr;
};

QString headerText(QTableWidget* grid, int col) { return grid->horizontalHeaderItem(col)->text(); }

}  // namespace

TEST(FmWindow, CaptionsInBothLanguages) {
    const struct {
        const char* control;
        const char* chn;
        const char* eng;
    } captions[] = {
        {"Lb_range", " FM 收音频率范围", "the range of FM Frequency"},
        {"Label_A", " A 段频率范围 ", "the range of A band Frequency "},
        {"Label_B", " B 段频率范围 ", "the range of B band Frequency "},
        {"Lb_TO_FM", "到", "TO"},
        {"LB_TO_A", "到", "TO"},
        {"LB_TO_B", "到", "TO"},
        {"Command_read", "读 取", "Read"},
        {"Command_Write", "写  入", "Write"},
        {"Command_clear", "清  除", "Clear"},
        {"Command_save", "保  存", "Save"},
        {"Command_open", "打  开", "Open"},
        {"Command_close", "关  闭", "Close"},
    };
    // A fresh rig for each language, so captions are checked as built, not as switched.
    for (bool chn : {false, true}) {
        WindowRig rig(chn);
        EXPECT_EQ(rig.window->objectName(), "frm_FM");
        EXPECT_EQ(rig.window->windowTitle(), chn ? "FM 收音机频道编辑" : "FM Radio Information");
        for (const auto& c : captions) {
            const QObject* o = rig.window->findChild<QObject*>(QLatin1String(c.control));
            ASSERT_NE(o, nullptr) << c.control;
            // The generic "text" property covers labels and buttons alike. The literals are UTF-8.
            EXPECT_EQ(o->property("text").toString(), QString::fromUtf8(chn ? c.chn : c.eng))
                << c.control;
        }
        const QStringList headers =
            chn ? QStringList{"FM 频 道 号", "  接  收  频  率 (MHZ)  ",
                              "     电    台    名    称    "}
                : QStringList{"FM  Channel", " Receive Frequency (MHZ)", " FM Station Name  "};
        // Header texts include their padding spaces, which must match exactly.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(headerText(rig.grid, c), headers[c]);
        EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo1_FM")->text(), "87.50000");
        EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo2_FM")->text(), "108.00000");
        EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo1_A")->text(), "136.00000");
        EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo2_B")->text(), "174.00000");
        // Column 0 carries the row number 1..16.
        for (int row = 1; row <= 16; ++row) EXPECT_EQ(rig.cell(row, 0), QString::number(row));
        EXPECT_EQ(rig.cell(14, 1), "100.70000");
        EXPECT_EQ(rig.cell(14, 2), "DNZS3");
        EXPECT_EQ(rig.cell(15, 1), "");
        EXPECT_FALSE(rig.edit->isVisible());
        EXPECT_FALSE(rig.window->progressBar()->isVisible());

        // Messages follow the language too.
        rig.type(3, 1, QStringLiteral("87.4"));
        ASSERT_EQ(rig.prompt.entries.size(), 1u);
        EXPECT_EQ(rig.prompt.entries[0].title, chn ? "操作提示" : "Operate prompt");
        EXPECT_EQ(rig.prompt.entries[0].text,
                  chn ? "接收频率超出范围 ！" : "Over the range of receive frequency .");
        EXPECT_EQ(rig.cell(3, 1), "87.50000");
    }
}

TEST(FmWindow, TheOverlayEditsTheCellItWasOpenedOn) {
    WindowRig rig;
    rig.clickCell(3, 1);
    ASSERT_TRUE(rig.edit->isVisible());
    // Row 3 is grid row 2, and the overlay covers exactly that cell.
    EXPECT_EQ(rig.edit->geometry(), rig.grid->visualItemRect(rig.grid->item(2, 1)));
    // Keys typed straight after the click yield exactly 95.00000, so none of the cell's old text
    // survives into the value.
    QTest::keyClicks(rig.edit, QStringLiteral("95"));
    QTest::keyClick(rig.edit, Qt::Key_Return);
    EXPECT_FALSE(rig.edit->isVisible());
    EXPECT_EQ(rig.cell(3, 1), "95.00000");

    // Typed into the name cell, committed by clicking the next cell.
    rig.clickCell(3, 2);
    QTest::keyClicks(rig.edit, QStringLiteral("fm1"));
    // Clicking another cell commits the pending name, uppercased, and reopens the overlay on the
    // clicked cell, here grid row 4.
    rig.clickCell(5, 1);
    EXPECT_EQ(rig.cell(3, 2), "FM1");
    EXPECT_TRUE(rig.edit->isVisible());
    EXPECT_EQ(rig.edit->geometry(), rig.grid->visualItemRect(rig.grid->item(4, 1)));
    QTest::keyClicks(rig.edit, QStringLiteral("108"));
    QTest::keyClick(rig.edit, Qt::Key_Return);
    EXPECT_EQ(rig.cell(5, 1), "108.00000");

    rig.type(3, 2, QStringLiteral("toolongname"));
    // A name longer than six letters keeps its first six, uppercased, and brings a prompt.
    EXPECT_EQ(rig.cell(3, 2), "TOOLON");
    EXPECT_EQ(rig.prompt.lastText(), "The letter of channel name max 6 bit . ");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");

    rig.clickCell(3, 2);
    // setText bypasses any per-key filtering, so the check on commit rejects the text and the cell
    // keeps its old name.
    rig.edit->setText(QStringLiteral("电台"));  // an input method's text, not key presses
    QTest::keyClick(rig.edit, Qt::Key_Return);
    EXPECT_EQ(rig.cell(3, 2), "TOOLON");
    EXPECT_TRUE(rig.prompt.lastText().startsWith("The station name holds a character"));

    // Emptying the frequency empties the channel.
    rig.type(3, 1, QString());
    // Emptying the frequency also empties the name.
    EXPECT_EQ(rig.cell(3, 1), "");
    EXPECT_EQ(rig.cell(3, 2), "");
    rig.type(3, 2, QStringLiteral("lone"));
    // A name typed on a channel without a frequency is not kept.
    EXPECT_EQ(rig.cell(3, 2), "");

    // Escape drops what was typed.
    rig.clickCell(1, 2);
    QTest::keyClicks(rig.edit, QStringLiteral("xyz"));
    QTest::keyClick(rig.edit, Qt::Key_Escape);
    EXPECT_FALSE(rig.edit->isVisible());
    EXPECT_EQ(rig.cell(1, 2), "HLNEW");
}

TEST(FmWindow, MovingWithTheKeyboardCommitsNothing) {
    WindowRig rig;
    rig.grid->setFocus();
    rig.grid->setCurrentCell(0, 1);
    // From cell (0,1), three Downs and a Right lead to row 3, column 2. No overlay opens, no
    // neighbouring cell changes and no prompt appears.
    for (int i = 0; i < 3; ++i) QTest::keyClick(rig.grid, Qt::Key_Down);
    QTest::keyClick(rig.grid, Qt::Key_Right);
    EXPECT_EQ(rig.grid->currentRow(), 3);
    EXPECT_EQ(rig.cell(1, 1), "88.90000");
    EXPECT_EQ(rig.cell(2, 1), "90.40000");
    EXPECT_EQ(rig.cell(4, 1), "92.30000");
    EXPECT_EQ(rig.cell(4, 2), "JTZS2");
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(FmWindow, BandLimitBoxes) {
    WindowRig rig;
    rig.window->activateWindow();
    // Focus-out checks of the boxes need an active window, which is waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    QLineEdit* upper = rig.find<QLineEdit>("Text_pvfo2_A");
    QLineEdit* lower = rig.find<QLineEdit>("Text_pvfo1_A");

    // Over 9 characters: the range message on every further keystroke.
    upper->setFocus();
    // The cursor goes to the end of "174.00000", 9 characters. Typing "12" makes 10 and then 11,
    // one range prompt each.
    upper->end(false);
    QTest::keyClicks(upper, QStringLiteral("12"));
    ASSERT_EQ(rig.prompt.entries.size(), 2u);
    EXPECT_EQ(rig.prompt.lastText(),
              "The availability range of  A band frequency is from  136.00000MHZ to "
              "174.00000MHZ   ");
    QTest::keyClick(upper, Qt::Key_Backspace);
    // Backspace from 11 to 10 characters still exceeds 9 and prompts again. The next, down to 9,
    // does not.
    EXPECT_EQ(rig.prompt.entries.size(), 3u);  // "174.000001" is still 10 characters
    QTest::keyClick(upper, Qt::Key_Backspace);
    EXPECT_EQ(rig.prompt.entries.size(), 3u);

    // Leaving the box checks it.
    upper->selectAll();
    QTest::keyClicks(upper, QStringLiteral("150.5"));
    lower->setFocus();
    // The value is committed only on leaving the box, and "150.5" is shown as 150.00000.
    EXPECT_EQ(upper->text(), "150.00000");
    EXPECT_EQ(rig.prompt.entries.size(), 3u);
    lower->selectAll();
    QTest::keyClicks(lower, QStringLiteral("160"));
    upper->setFocus();
    EXPECT_EQ(rig.prompt.lastText(),
              "The lower limit frequency can not bigger than the upper limit .");
    // A lower limit of 160 above the upper 150 is refused and the previous value returns.
    EXPECT_EQ(lower->text(), "136.00000");
    upper->selectAll();
    QTest::keyClicks(upper, QStringLiteral("200"));
    lower->setFocus();
    EXPECT_EQ(rig.prompt.lastText(), "Over the range of A band upper limit frequency .");
    // 200 exceeds the band and is set to 174.00000, and the model's box follows.
    EXPECT_EQ(upper->text(), "174.00000");
    EXPECT_EQ(rig.window->model().bandBox(BandBox::AHigh), "174.00000");
}

TEST(FmWindow, ReadsAndWritesTheRadio) {
    WindowRig rig;
    rig.click("Command_read");
    // The read starts on the click itself, before any virtual time runs.
    ASSERT_TRUE(rig.window->engine().reading());
    EXPECT_TRUE(rig.window->progressBar()->isVisible());
    EXPECT_EQ(rig.window->statusLabel()->text(), "Connecting with transceiver. ");

    const struct {
        const char* button;
        const char* message;
    } busy[] = {
        {"Command_read", "Read-write operating with transceiver ."},
        {"Command_Write", "Read-write operating with transceiver ."},
        {"Command_open", "Read-write operating with transceiver ."},
        {"Command_save", "Read-write operating with transceiver ."},
        {"Command_clear", "Read-write operating，don't clear operate .,"},
        {"Command_close", "Read-write operating，don't close the window. ,"},
    };
    // While the engine is busy, each button only prompts. Clear is the one whose lack of effect is
    // checked below.
    for (const auto& b : busy) {
        rig.click(b.button);
        EXPECT_EQ(rig.prompt.lastText(), QString::fromUtf8(b.message)) << b.button;
        EXPECT_EQ(rig.prompt.entries.back().title, "Operate prompt");
    }
    EXPECT_EQ(rig.cell(1, 1), "88.90000");  // Clear did nothing

    ASSERT_TRUE(rig.idleAgain());
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    EXPECT_EQ(rig.window->statusLabel()->text(), "Read FM Radio parameters in gear. ");
    EXPECT_EQ(rig.window->progressBar()->value(), 100);
    // After the read, the grid shows the radio's presets: row 1 changes and row 4 is empty.
    EXPECT_EQ(rig.cell(1, 1), "88.10000");
    EXPECT_EQ(rig.cell(1, 2), "NEWS");
    EXPECT_EQ(rig.cell(4, 1), "");
    EXPECT_EQ(rig.cell(11, 2), "TRAFIC");
    EXPECT_EQ(rig.cell(16, 1), "");
    // The band limit boxes are filled from the record just read as well.
    EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo1_A")->text(), "400.00000");

    // An edit goes out with the write; so does the rest exactly as read.
    rig.type(4, 1, QStringLiteral("90.1"));
    rig.type(4, 2, QStringLiteral("abc"));
    // The expected image is memory as read with only row 4's record replaced: digits 0 9 0 1 for
    // "90.1" and "ABC" in bytes 10..12.
    QByteArray expected(reinterpret_cast<const char*>(rig.core.memory().data()),
                        RadioCore::kMemorySize);
    const char record4[16] = {0,   9,          0,          1,          0,   0,
                              0,   0,          char(0xFF), char(0xFF), 'A', 'B',
                              'C', char(0xFF), char(0xFF), char(0xFF)};
    expected.replace(0x3030, 16, QByteArray(record4, 16));
    rig.click("Command_Write");
    ASSERT_TRUE(rig.window->engine().writing());
    ASSERT_TRUE(rig.idleAgain());
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing the data to transceiver.");
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(rig.core.memory().data()), RadioCore::kMemorySize),
        expected);
}

// After Clear the band limit boxes are empty: Write and Save are refused (a write would send
// limits of 0 MHz), with a message that names the box.
TEST(FmWindow, WriteAndSaveAreRefusedAfterClear) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowRig rig;
    rig.click("Command_clear");
    const QString says = "The A band lower limit box is empty: enter a frequency first.";
    rig.click("Command_Write");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.lastText(), says);
    EXPECT_FALSE(rig.window->engine().busy());
    // A link may never have been created. Either way nothing was sent.
    EXPECT_TRUE(rig.line == nullptr || rig.line->sent.empty());
    const QString path = dir.filePath("refused.chann");
    // Saving is refused with the same message, and no file is created.
    rig.window->saveFile(path);
    ASSERT_EQ(rig.prompt.entries.size(), 2u);
    EXPECT_EQ(rig.prompt.lastText(), says);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FmWindow, ClearEmptiesGridAndBoxes) {
    WindowRig rig;
    rig.click("Command_clear");
    for (int row = 1; row <= 16; ++row) {
        EXPECT_EQ(rig.cell(row, 0), QString::number(row));
        EXPECT_EQ(rig.cell(row, 1), "");
        EXPECT_EQ(rig.cell(row, 2), "");
    }
    for (const char* box : {"Text_pvfo1_A", "Text_pvfo2_A", "Text_pvfo1_B", "Text_pvfo2_B"})
        EXPECT_EQ(rig.find<QLineEdit>(box)->text(), "") << box;
    // The FM range box is not emptied by Clear.
    EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo1_FM")->text(), "87.50000");
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(FmWindow, SavesLoadsAndRefusesFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowRig rig;
    rig.type(3, 1, QStringLiteral("99.5"));
    rig.type(3, 2, QStringLiteral("abc"));
    const QString path = dir.filePath("presets.chann");
    rig.window->saveFile(path);
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing channel parameter.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate prompt");
    EXPECT_EQ(rig.window->statusLabel()->text(), "");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    // Saved lines are decimal bytes separated by spaces and ended by CRLF. Row 3's record is
    // followed by six more 255s, 22 numbers in all.
    EXPECT_TRUE(
        content.contains("\r\n 0  9  9  5  0  0  0  0  255  255  65  66  67  255  255  255 "
                         " 255  255  255  255  255  255 \r\n"));

    rig.click("Command_clear");
    rig.window->loadFile(path);
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the channel parameter from file.");
    EXPECT_EQ(rig.cell(1, 1), "88.90000");
    EXPECT_EQ(rig.cell(3, 1), "99.50000");
    EXPECT_EQ(rig.cell(3, 2), "ABC");
    // Loading fills only the grid. The emptied band boxes stay empty.
    EXPECT_EQ(rig.find<QLineEdit>("Text_pvfo1_A")->text(), "");  // boxes keep their values

    // A channel editor's file is refused; nothing changes.
    const QString channels = dir.filePath("channels.chann");
    QFile c(channels);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    // A count line of 128 followed by 128 rows of 22 numbers is refused, and the grid keeps "ABC".
    c.write(" 128 \r\n");
    for (int i = 0; i < 128; ++i) c.write(QByteArray(" 255 ").repeated(22) + "\r\n");
    c.close();
    rig.window->loadFile(channels);
    EXPECT_TRUE(rig.prompt.lastText().startsWith("This is not an FM preset file"));
    EXPECT_EQ(rig.cell(3, 2), "ABC");
    rig.window->loadFile(dir.filePath("missing.chann"));
    EXPECT_TRUE(rig.prompt.lastText().contains("does not exist"));

    // A save that cannot be made says so and leaves the old file as it was.
    const QStringList bands = {"136", "174", "136", "174"};
    int b = 0;
    // The boxes are filled first so this save is not refused as empty. The failure then comes from
    // the path alone.
    for (const char* box : {"Text_pvfo1_A", "Text_pvfo2_A", "Text_pvfo1_B", "Text_pvfo2_B"})
        QTest::keyClicks(rig.find<QLineEdit>(box), bands[b++]);
    rig.window->saveFile(dir.filePath("no/such/dir/x.chann"));
    EXPECT_TRUE(rig.prompt.lastText().startsWith("Cannot save the file"));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The failed save left the earlier file byte for byte.
    EXPECT_EQ(again.readAll(), content);
}

TEST(FmWindow, OpenButtonLoadsTheFileChosenInTheChannelDialog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowRig rig;
    rig.type(2, 2, QStringLiteral("zz"));
    rig.window->saveFile(dir.filePath("a.CHANN"));
    // "yy" after the save means only a load of the file can bring "ZZ" back.
    rig.type(2, 2, QStringLiteral("yy"));

    rig.click("Command_open");
    auto* dialog = rig.window->findChild<FileChooser*>("Form_open_chann");
    ASSERT_NE(dialog, nullptr);
    // The dialog is pointed at the temporary directory. The upper-case extension is accepted.
    dialog->setDirectory(dir.path());
    auto* name = dialog->findChild<QLineEdit*>("Text1");
    name->setText("a.CHANN");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command_enter"), Qt::LeftButton);
    EXPECT_EQ(rig.cell(2, 2), "ZZ");
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the channel parameter from file.");
}

TEST(FmWindow, OpensFromTheFmMenuAndClosesWithoutCheckingAHalfTypedBox) {
    // The main window is built on this rig's context, so prompts land in rig.prompt.
    WindowRig rig;  // for its context
    MainWindow main(rig.ctx);
    auto* action = main.findChild<QAction*>("fm_chann_edit");
    ASSERT_NE(action, nullptr);
    // The action is enabled by hand before being triggered.
    action->setEnabled(true);
    action->trigger();
    auto* fm = qobject_cast<FmWindow*>(main.editor(EditorKind::Fm));
    ASSERT_NE(fm, nullptr);
    EXPECT_EQ(fm->objectName(), "frm_FM");

    // Closing it with a band limit box half typed is no leaving of the box.
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* lower = fm->findChild<QLineEdit*>("Text_pvfo1_A");
    lower->setFocus();
    ASSERT_TRUE(lower->hasFocus());
    lower->selectAll();
    // "9" sits half typed in the lower A box, a value the check on leaving would normally act on.
    QTest::keyClicks(lower, QStringLiteral("9"));
    ASSERT_TRUE(rig.prompt.entries.empty());
    qobject_cast<QMdiSubWindow*>(fm->parentWidget())->close();
    // Closing the sub-window runs no box check, so no prompt appears.
    EXPECT_TRUE(rig.prompt.entries.empty());
    // Pending events run, after which the main window no longer has an FM editor.
    QTest::qWait(0);
    fm = qobject_cast<FmWindow*>(main.editor(EditorKind::Fm));
    ASSERT_EQ(fm, nullptr);
}
