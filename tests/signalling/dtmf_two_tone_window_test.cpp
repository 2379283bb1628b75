// The DTMF and 2-tone windows with real widgets found by objectName, on virtual time and a
// fake line whose far end is the simulated radio's protocol core.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/dtmf_window.h"
#include "signalling/two_tone_window.h"
#include "virtual_time.h"

using namespace corvane;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {

/// What a window is handed, with a fake line wired to the simulated radio's core: the
/// radio's answers reach the line one virtual millisecond later.
struct Rig {
    // The language is set before any window is built, because the captions checked later differ by
    // language. Port 1 is given a path so that a transfer has a port to use.
    explicit Rig(bool chinese = false) {
        state.setLanguage(chinese);
        state.ports().set(1, "/dev/fake");
    }

    // Each call to the factory makes a new fake line that reads the rig's virtual clock. The
    // caller owns it through the returned unique_ptr, and line keeps only a non-owning pointer to
    // the newest one. The lambdas capture this, so the rig must outlive every window built from
    // the context. Each test ensures that by declaring the rig first.
    UiContext context() {
        return UiContext{state,
                         prompt,
                         clock,
                         [this] {
                             auto l = std::make_unique<FakeSerialLink>();
                             l->now = [this] { return clock.now(); };
                             l->responder = [this](const QByteArray& b) {
                                 // With radioOn false the core never hears a request, so nothing
                                 // comes back and a transfer stays busy until its attempts run
                                 // out.
                                 if (radioOn) pending += radio.feed(b);
                             };
                             line = l.get();
                             return l;
                         },
                         {},
                         true, {}, {}};
    }

    // Steps time the same way as the transfer tests. The difference is that replies wait in
    // pending until the window has created a line to inject them into.
    bool runUntil(const std::function<bool()>& pred, int maxMs = 60000) {
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (!pending.isEmpty() && line) {
                // Cleared before injecting, so that replies produced while inject runs reach the
                // line on the next tick instead of being dropped.
                const QByteArray bytes = pending;
                pending.clear();
                line->inject(bytes);
            }
            clock.advance(1);
        }
        return pred();
    }

    // Returns the text of each recorded message in order, so a test can compare the whole sequence
    // at once.
    QStringList texts() const {
        QStringList l;
        for (const auto& e : prompt.entries) l << e.text;
        return l;
    }

    AppState state;
    RecordingPrompt prompt;
    VirtualClock clock;
    RadioCore radio;
    bool radioOn = true;
    QByteArray pending;
    FakeSerialLink* line = nullptr;
};

template <typename T>
T* child(QWidget* w, const char* name) {
    // A missing widget is reported by name, but the helper still returns null. Helpers that go on
    // to use the widget add their own ASSERT.
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

void clickCell(QTableWidget* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    // Scrolling first makes visualRect give a rectangle inside the viewport, so the click lands on
    // the cell even for rows below the visible area.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void doubleClickCell(QTableWidget* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    // A double click reaches a widget after the click it begins with.
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    // An ASSERT here leaves only this helper. The calling test keeps running, and its later checks
    // report what followed.
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

/// Clicks a check box on its caption.
void check(QWidget* w, const char* name) {
    auto* box = child<QCheckBox>(w, name);
    ASSERT_TRUE(box);
    // The click goes 8 pixels from the left edge at mid-height, not at the widget's centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

/// Types into a box as a user does after selecting all of its text.
void retype(QLineEdit* box, const QString& text) {
    // Keys reach the box as events, so handlers tied to key input or textEdited run. setText would
    // not trigger them.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void activate(QWidget& w) {
    w.resize(1100, 900);
    w.show();
    w.activateWindow();
    // Showing and activating the window gives it keyboard focus, which the focus checks rely on.
    // The assertion fails if the window is never activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

/// Confirms a file dialog of the window with a name in a directory.
void choose(QWidget& w, const char* dialogName, const QString& dir, const QString& name) {
    // The window creates the dialog as its child under this objectName. Setting the name field and
    // clicking Command_enter goes through the dialog's own checks on name and suffix.
    auto* dialog = w.findChild<FileChooser*>(QLatin1String(dialogName));
    ASSERT_TRUE(dialog) << dialogName;
    dialog->setDirectory(dir);
    child<QLineEdit>(dialog, "Text1")->setText(name);
    QTest::mouseClick(child<QPushButton>(dialog, "Command_enter"), Qt::LeftButton);
}

}  // namespace

// --- DTMF -----------------------------------------------------------------------------------

TEST(DtmfWindow, ControlsCaptionsAndDefaultsInBothLanguages) {
    struct Case {
        bool chn;
        const char* title;
        const char* ontime;
        const char* pid;
        const char* write;
        const char* header;
    } cases[] = {{false, "DTMF Encode/Decode ", "DTMF Speed (On Time)", "Master Control ID",
                  "Write", " Code "},
                 {true, "DTMF 编解码参数编辑", "发送DTMF码时码持续时间（MS）", "主控ID码", "写  入",
                  " 发送编码码组  "}};
    // One case per language, and chn selects Chinese in the rig. Each case builds a fresh rig and
    // window, so nothing carries over between languages.
    for (const Case& c : cases) {
        Rig rig(c.chn);
        UiContext ctx = rig.context();
        DtmfWindow w(ctx);
        EXPECT_EQ(w.objectName(), "frm_dtmf");
        EXPECT_EQ(w.windowTitle(), c.title);
        for (const char* name :
             {"Frame_encode", "Frame_ANI_Code", "Frame_State", "Frame_Decode", "Frame_Ctrl"})
            EXPECT_TRUE(w.findChild<QGroupBox*>(name)) << name;
        for (const char* name : {"Text_Encode", "Text_Ani", "Text_XC", "Text_JT", "Text_BJ",
                                 "Text_YY", "Text_YB", "Text_KJ", "Text_MID", "Text_SID"})
            EXPECT_TRUE(w.findChild<QLineEdit*>(name)) << name;
        for (const char* name :
             {"Label_dtmf_ontime", "Label_dtmf_offtime", "Label_Group_code", "Label_xc", "Label_jt",
              "Label_bj", "Label_yy", "Label_yb", "Label_kj", "Label_PID", "Label_SID",
              "Label_xcjtyyybkj_1", "Label_xcjtyyybkj_2", "Label_tr_count"})
            EXPECT_TRUE(w.findChild<QLabel*>(name)) << name;
        for (const char* name : {"Command_read", "Command_Write", "Command_def", "Command_save",
                                 "Command_open", "Command_close"})
            EXPECT_TRUE(w.findChild<QPushButton*>(name)) << name;
        EXPECT_EQ(child<QLabel>(&w, "Label_dtmf_ontime")->text(), c.ontime);
        EXPECT_EQ(child<QLabel>(&w, "Label_PID")->text(), c.pid);
        // The PID caption is centred in Chinese and right-aligned in English.
        EXPECT_EQ(child<QLabel>(&w, "Label_PID")->alignment() & Qt::AlignHorizontal_Mask,
                  c.chn ? Qt::AlignHCenter : Qt::AlignRight);
        EXPECT_EQ(child<QPushButton>(&w, "Command_Write")->text(), c.write);
        auto* grid = child<QTableWidget>(&w, "MSF_Encode");
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), c.header);

        // Defaults.
        ASSERT_EQ(grid->rowCount(), 15);
        // Column 0 numbers the 15 rows from 1, and column 1 holds each code. Some rows start
        // empty.
        EXPECT_EQ(grid->item(0, 0)->text(), "1");
        EXPECT_EQ(grid->item(14, 0)->text(), "15");
        EXPECT_EQ(grid->item(0, 1)->text(), "95162");
        EXPECT_EQ(grid->item(1, 1)->text(), "");
        EXPECT_EQ(grid->item(14, 1)->text(), "95813");
        // The cell editor stays hidden until a code cell is clicked.
        EXPECT_FALSE(child<QLineEdit>(&w, "Text_Encode")->isVisibleTo(&w));
        auto* ys1 = child<QComboBox>(&w, "Combo_Enc_ys1");
        // The on-time list has 196 entries, from the default 80 up to 2000 at index 195. It cannot
        // be typed into, unlike the group-code combo.
        EXPECT_EQ(ys1->count(), 196);
        EXPECT_EQ(ys1->currentText(), "80");
        EXPECT_EQ(ys1->itemText(195), "2000");
        EXPECT_FALSE(ys1->isEditable());
        EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys2")->currentText(), "80");
        auto* qh = child<QComboBox>(&w, "Combo_Enc_qh");
        EXPECT_TRUE(qh->isEditable());
        EXPECT_EQ(qh->currentText(), "*");
        EXPECT_EQ(qh->count(), 6);
        EXPECT_EQ(child<QLineEdit>(&w, "Text_Ani")->text(), "P114");
        EXPECT_EQ(child<QLineEdit>(&w, "Text_MID")->text(), "31747");
        EXPECT_EQ(child<QLineEdit>(&w, "Text_SID")->text(), "62053");
        EXPECT_EQ(child<QLineEdit>(&w, "Text_KJ")->text(), "D649");
        EXPECT_FALSE(child<QCheckBox>(&w, "Check_Ptt_P")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(&w, "Check_Ptt_S")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&w, "Check_RX")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(&w, "Check_Ctrl_En")->isChecked());
        // All five master rights start checked, but only the first two slave rights.
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(
                child<QCheckBox>(&w, qPrintable(QStringLiteral("Check_M_%1").arg(i)))->isChecked());
            EXPECT_EQ(
                child<QCheckBox>(&w, qPrintable(QStringLiteral("Check_S_%1").arg(i)))->isChecked(),
                i < 2);
        }
        // The progress bar stays hidden while no transfer runs.
        EXPECT_FALSE(child<QProgressBar>(&w, "ProgressBar1")->isVisibleTo(&w));
    }
}

TEST(DtmfWindow, ControlSwitchEnablesTheIdsAndRights) {
    Rig rig;
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    auto* ctrl = child<QCheckBox>(&w, "Check_Ctrl_En");
    const char* followers[] = {"Text_MID",  "Text_SID",  "Check_M_0",
                               "Check_M_4", "Check_S_0", "Check_S_4"};
    for (const char* name : followers) EXPECT_TRUE(child<QWidget>(&w, name)->isEnabled()) << name;
    // Clicking the checked switch clears it. That clears ctrlOnly, disables every follower, and
    // makes the byte at 0x19F encode as 0.
    check(&w, "Check_Ctrl_En");
    EXPECT_FALSE(ctrl->isChecked());
    EXPECT_FALSE(w.model().ctrlOnly);
    for (const char* name : followers) EXPECT_FALSE(child<QWidget>(&w, name)->isEnabled()) << name;
    EXPECT_EQ(quint8(w.model().Dtmf_encode().at(0x19F)), 0);
    // Defaults turn the switch back on, and its followers with it.
    click(&w, "Command_def");
    for (const char* name : followers) EXPECT_TRUE(child<QWidget>(&w, name)->isEnabled()) << name;
}

TEST(DtmfWindow, TheEncodeGridIsEditedThroughItsCellEditor) {
    Rig rig;
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    auto* grid = child<QTableWidget>(&w, "MSF_Encode");
    auto* editor = child<QLineEdit>(&w, "Text_Encode");

    // Clicking a code cell lays the editor exactly over that cell.
    clickCell(grid, 2, 1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid->visualRect(grid->model()->index(2, 1)));
    QTest::keyClicks(editor, "12");
    // Moving to another code cell commits the typed text to both the grid and the model. The
    // editor then reopens on the new cell, which is empty.
    clickCell(grid, 5, 1);
    EXPECT_EQ(grid->item(2, 1)->text(), "12");
    EXPECT_EQ(w.model().encode[2], "12");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "");

    // Lower case is refused while typing.
    QTest::keyClicks(editor, "1a");
    // Typing 1a leaves the editor empty, so the 1 typed before the refused letter is lost too.
    // Only one message is shown.
    EXPECT_EQ(editor->text(), "");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Groupdigits only by 0 to 9 and* # A B C D.");
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt\"");
    QTest::keyClicks(editor, "A");
    clickCell(grid, 5, 0);  // the number column hides the editor
    EXPECT_EQ(grid->item(5, 1)->text(), "A");
    EXPECT_FALSE(editor->isVisible());

    // Emptying a cell empties the code.
    clickCell(grid, 0, 1);
    EXPECT_EQ(editor->text(), "95162");
    retype(editor, "");
    clickCell(grid, 1, 0);
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    // An empty code encodes as 0xFF in the five bytes at offset 0 that hold row 0.
    EXPECT_EQ(w.model().Dtmf_encode().left(5), QByteArray(5, char(0xFF)));
}

TEST(DtmfWindow, CodeBoxesCannotBeLeftWithoutThreeToFiveCharacters) {
    Rig rig;
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    auto* xc = child<QLineEdit>(&w, "Text_XC");
    auto* jt = child<QLineEdit>(&w, "Text_JT");
    auto* bj = child<QLineEdit>(&w, "Text_BJ");

    // Clicking the box and retyping gives it focus and two characters. The click on JT is the
    // attempt to leave it.
    QTest::mouseClick(xc, Qt::LeftButton);
    retype(xc, "12");
    QTest::mouseClick(jt, Qt::LeftButton);
    // processEvents lets the focus change, and any handler that hands focus back, run before the
    // checks.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), xc);
    EXPECT_EQ(xc->text(), "12");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text, " The Group Digits range is 3 - 5 Bits.");
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");

    // Three characters are enough, so focus now moves on and the code is stored as decode[0].
    QTest::keyClicks(xc, "3");
    QTest::mouseClick(jt, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), jt);
    EXPECT_EQ(w.model().decode[0], "123");
    EXPECT_EQ(rig.prompt.entries.size(), 1u);

    // A lower-case letter empties the box at once.
    QTest::keyClicks(jt, "c");
    EXPECT_EQ(jt->text(), "");
    EXPECT_EQ(rig.prompt.lastText(), "Groupdigits only by 0 to 9 and* # A B C D.");
    // The message count is taken here so the next step can show that no further message appears.
    const size_t messages = rig.prompt.entries.size();

    // An empty box keeps the focus without a message, and a second box that would refuse
    // too does not take the focus back and forth.
    bj->setText(QString());
    // bj is emptied with setText, which sends no key events, so only focus handling is exercised.
    // Two processEvents calls give time for any bounce of focus between the empty JT and BJ to
    // show.
    QTest::mouseClick(bj, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), jt);
    EXPECT_EQ(rig.prompt.entries.size(), messages);
}

TEST(DtmfWindow, ButtonsWarnWhileATransferRuns) {
    Rig rig;
    // With the radio silent the link never completes. The engine stays busy, and every button
    // click meets a running transfer.
    rig.radioOn = false;
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    click(&w, "Command_read");
    ASSERT_TRUE(w.engine().busy());
    EXPECT_EQ(child<QLabel>(&w, "Label_tr_count")->text(), "Connecting with transceiver. ");
    // Ani is changed so that a run of defaults would be visible.
    child<QLineEdit>(&w, "Text_Ani")->setText("999");
    // Each button only warns, Close and Open included. The window stays open, no file dialog
    // appears, and defaults do not run.
    for (const char* name : {"Command_read", "Command_Write", "Command_def", "Command_save",
                             "Command_open", "Command_close"}) {
        rig.prompt.entries.clear();
        click(&w, name);
        ASSERT_EQ(rig.prompt.entries.size(), 1u) << name;
        EXPECT_EQ(rig.prompt.entries[0].text, "Read-write operating with transceiver .") << name;
        EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.findChild<FileChooser*>());
    EXPECT_EQ(child<QLineEdit>(&w, "Text_Ani")->text(), "999");  // defaults did not run
    // The transfer ends on its own once the link attempts run out, and the engine is then idle.
    ASSERT_TRUE(rig.runUntil([&] { return rig.state.panel(2) == "Communication fault."; }, 20000));
    EXPECT_FALSE(w.engine().busy());
}

TEST(DtmfWindow, ReadShowsTheRadioAndWriteSendsWhatIsShown) {
    Rig rig;
    dtmf::DtmfModel radio;
    radio.seconds = [] { return 0; };
    radio.encode[6] = QStringLiteral("#1#");
    radio.ani = QStringLiteral("114");
    radio.onTime = 200;  // beyond the list: clamped
    radio.groupCode = QStringLiteral("7");
    radio.ctrlOnly = false;
    radio.rxDisable = radio.txDisable = true;
    radio.masterRights = {false, false, true, false, false};
    QByteArray image = radio.Dtmf_encode();
    // Byte 0x1B2 is set to 200 directly, past the list's last index of 195. The read clamps it to
    // the last entry, 2000, and the write sends back 195.
    image[0x1B2] = char(200);
    std::copy(image.begin(), image.end(), rig.radio.memory().begin() + 0x0B00);

    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    click(&w, "Command_read");
    ASSERT_TRUE(rig.runUntil([&] { return !rig.prompt.entries.empty(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(child<QLabel>(&w, "Label_tr_count")->text(), "Read Signal parameters in gear. ");
    EXPECT_EQ(child<QProgressBar>(&w, "ProgressBar1")->value(), 100);
    auto* grid = child<QTableWidget>(&w, "MSF_Encode");
    EXPECT_EQ(grid->item(6, 1)->text(), "#1#");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys1")->currentText(), "2000");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_qh")->currentText(), "7");
    // ctrlOnly false on the radio leaves the switch off and the ID boxes disabled.
    EXPECT_FALSE(child<QCheckBox>(&w, "Check_Ctrl_En")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&w, "Text_MID")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(&w, "Check_RX")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "Check_M_2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "Check_M_0")->isChecked());

    // A code typed into the cell editor and not yet left is written too.
    clickCell(grid, 3, 1);
    QTest::keyClicks(child<QLineEdit>(&w, "Text_Encode"), "777");
    w.model().seconds = [] { return 0; };
    rig.prompt.entries.clear();
    // Write takes the editor's pending text first, so 777 reaches row 3 even though the cell was
    // never left.
    click(&w, "Command_Write");
    ASSERT_TRUE(rig.runUntil([&] { return !rig.prompt.entries.empty(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(child<QLabel>(&w, "Label_tr_count")->text(), "Complete writing Signal parameters ");
    EXPECT_EQ(grid->item(3, 1)->text(), "777");
    // The expected image is the one read, with two changes. Byte 0x1B2 is clamped to 195, and row
    // 3's five code bytes at 0x30 = 3 × 16 become 7, 7, 7 followed by two 0xFF.
    QByteArray expected = image;
    expected[0x1B2] = char(195);
    expected.replace(0x30, 5, QByteArray("\x07\x07\x07\xFF\xFF", 5));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rig.radio.memory().data()) + 0x0B00, 464),
              expected);
}

TEST(DtmfWindow, SaveAndOpenTheWindowsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Rig rig;
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    auto* grid = child<QTableWidget>(&w, "MSF_Encode");
    // Row 9 gets 4321 and TX is checked, so both can be checked again after reopening over
    // defaults.
    clickCell(grid, 9, 1);
    QTest::keyClicks(child<QLineEdit>(&w, "Text_Encode"), "4321");
    check(&w, "Check_TX");

    click(&w, "Command_save");
    auto* dialog = w.findChild<FileChooser*>("Form_save_dtmf");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Save DTMF File");
    // The name field starts out holding the *.dtmf pattern.
    EXPECT_EQ(child<QLineEdit>(dialog, "Text1")->text(), "*.dtmf");
    choose(w, "Form_save_dtmf", dir.path(), "codes.txt");  // wrong suffix: refused
    EXPECT_EQ(rig.prompt.lastText(), "Advice don't modify file suffix name of system default ！");
    // Leading and trailing spaces are trimmed from the name, so the file is created as codes.dtmf.
    choose(w, "Form_save_dtmf", dir.path(), " codes.dtmf ");
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing Signal parameters.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    QFile file(dir.filePath("codes.dtmf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // 29 line ends, the same count as the 16-byte write frames over the 464-byte area.
    EXPECT_EQ(saved.count("\r\n"), 29);

    // Defaults empty row 9 first, so only the open can bring back 4321.
    click(&w, "Command_def");
    EXPECT_EQ(grid->item(9, 1)->text(), "");
    click(&w, "Command_open");
    EXPECT_EQ(w.findChild<FileChooser*>("Form_open_dtmf")->windowTitle(), "Open DTMF File");
    choose(w, "Form_open_dtmf", dir.path(), "codes.dtmf");
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the Signal parameters from file.");
    EXPECT_EQ(grid->item(9, 1)->text(), "4321");
    EXPECT_TRUE(child<QCheckBox>(&w, "Check_TX")->isChecked());
    EXPECT_FALSE(child<QProgressBar>(&w, "ProgressBar1")->isVisibleTo(&w));

    // A file of another kind is refused and changes nothing.
    QFile bad(dir.filePath("bad.dtmf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file holds three numbers where 464 are expected. The open is refused before anything
    // changes, so the defaults set just before remain.
    bad.write(" 1  2  3 \r\n");
    bad.close();
    click(&w, "Command_def");
    click(&w, "Command_open");
    choose(w, "Form_open_dtmf", dir.path(), "bad.dtmf");
    EXPECT_TRUE(
        rig.prompt.lastText().startsWith("The file holds 3 numbers where 464 are expected"));
    EXPECT_EQ(grid->item(9, 1)->text(), "");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_Ani")->text(), "P114");
}

TEST(DtmfWindow, FileDialogsSpeakChinese) {
    Rig rig(true);
    UiContext ctx = rig.context();
    DtmfWindow w(ctx);
    activate(w);
    click(&w, "Command_open");
    auto* dialog = w.findChild<FileChooser*>("Form_open_dtmf");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "打开DTMF信令参数文件");
    // A name containing # is refused as invalid. The suffix .Dtmf, which differs only in case, is
    // refused as a wrong suffix.
    choose(w, "Form_open_dtmf", QDir::tempPath(), "a#b.dtmf");
    EXPECT_EQ(rig.prompt.lastText(), "打开DTMF信令参数文件名无效 ");
    choose(w, "Form_open_dtmf", QDir::tempPath(), "ab.Dtmf");
    EXPECT_EQ(rig.prompt.lastText(), "无效的DTMF信令参数文件后缀名！");
}

// --- 2-tone ---------------------------------------------------------------------------------

TEST(TwoToneWindow, ControlsCaptionsAndDefaultsInBothLanguages) {
    struct Case {
        bool chn;
        const char* title;
        const char* tab2;
        const char* second;
        const char* toneFrame;
        const char* response;
    } cases[] = {{false, "2 TONE", "Decode", "2nd Tone Duration(MS)", " 1 Decode 2 Tone Frequency",
                  "1.Alert"},
                 {true, "2 TONE 编解码参数编辑", "解码", "发送第 2 个频率时间长度（MS）",
                  " 1 解码信息两音频率", "1.提醒"}};
    // Both languages are checked against the same widget names, and only the captions differ.
    for (const Case& c : cases) {
        Rig rig(c.chn);
        UiContext ctx = rig.context();
        TwoToneWindow w(ctx);
        EXPECT_EQ(w.objectName(), "frm_2tone");
        EXPECT_EQ(w.windowTitle(), c.title);
        auto* tabs = child<QTabWidget>(&w, "TabStrip1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(1), c.tab2);
        EXPECT_EQ(child<QLabel>(&w, "Label_2nd")->text(), c.second);
        EXPECT_EQ(child<QGroupBox>(&w, "Frame_Dec_xx")->title(), c.toneFrame);
        for (const char* name : {"Frame_encode", "Frame_Decode"})
            EXPECT_TRUE(w.findChild<QGroupBox*>(name));
        for (const char* name : {"Text_Encode", "Text_A", "Text_B", "Text_C", "Text_D"})
            EXPECT_TRUE(w.findChild<QLineEdit*>(name)) << name;
        for (const char* name : {"Label_1st", "Label_gap", "Label_A_tone", "Label_B_tone",
                                 "Label_C_tone", "Label_D_Tone", "Label_Reset", "Label_tr_count"})
            EXPECT_TRUE(w.findChild<QLabel*>(name)) << name;
        for (const char* name : {"Command_read", "Command_Write", "Command_def", "Command_save",
                                 "Command_open", "Command_close"})
            EXPECT_TRUE(w.findChild<QPushButton*>(name)) << name;

        auto* encode = child<QTableWidget>(&w, "MSF_Encode");
        auto* decode = child<QTableWidget>(&w, "MSF_Decode");
        // The encode grid has a number column and two tone columns. The decode grid has a number
        // column and four groups of three columns each, 1 + 4 × 3 = 13.
        EXPECT_EQ(encode->columnCount(), 3);
        EXPECT_EQ(decode->columnCount(), 13);
        // Default tones are shown with one decimal, and row 5 starts empty in both grids.
        EXPECT_EQ(encode->item(0, 1)->text(), "1981.0");
        EXPECT_EQ(encode->item(1, 1)->text(), "1358.0");
        EXPECT_EQ(encode->item(11, 2)->text(), "970.0");
        EXPECT_EQ(encode->item(5, 1)->text(), "");
        EXPECT_EQ(decode->item(0, 1)->text(), "A-B");
        EXPECT_EQ(decode->item(0, 2)->text(), c.response);
        EXPECT_EQ(decode->item(14, 1)->text(), "D-A");
        EXPECT_EQ(decode->item(14, 12)->text(), "1");
        EXPECT_EQ(decode->item(5, 1)->text(), "");
        EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys1")->currentText(), "600");
        EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys2")->currentText(), "600");
        EXPECT_EQ(child<QComboBox>(&w, "Combo_enc_ys3")->currentText(), "300");
        EXPECT_EQ(child<QComboBox>(&w, "Combo_Dec_Res_Time")->currentText(), "6000");
        // The reset list has 80 entries, with 6000 selected by default.
        EXPECT_EQ(child<QComboBox>(&w, "Combo_Dec_Res_Time")->count(), 80);
        EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "1981.0");
        EXPECT_EQ(child<QLineEdit>(&w, "Text_D")->text(), "1275.0");
    }
}

TEST(TwoToneWindow, EncodeCellsTakeFrequenciesFrom300To3000) {
    Rig rig;
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    auto* grid = child<QTableWidget>(&w, "MSF_Encode");
    auto* editor = child<QLineEdit>(&w, "Text_Encode");
    clickCell(grid, 4, 1);
    ASSERT_TRUE(editor->isVisible());
    // 1000.6 rounds to 1001, which the model stores as an integer and the grid shows as 1001.0.
    QTest::keyClicks(editor, "1000.6");
    clickCell(grid, 4, 2);
    EXPECT_EQ(grid->item(4, 1)->text(), "1001.0");
    EXPECT_EQ(w.model().encode[4][0], 1001);
    // 299.9 is just below 300, so the second tone of row 4 is emptied and one message is shown.
    QTest::keyClicks(editor, "299.9");
    clickCell(grid, 5, 2);
    EXPECT_EQ(grid->item(4, 2)->text(), "");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Frequency range 300Hz to 3000Hz");
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt\"");

    // A double click on the row number clears both tones of row 0, in the grid and in the model.
    doubleClickCell(grid, 0, 0);
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    EXPECT_EQ(grid->item(0, 2)->text(), "");
    EXPECT_EQ(w.model().encode[0], (std::array<int, 2>{0, 0}));
}

TEST(TwoToneWindow, DecodeRowsShowTheirTonesAndTakeListChoices) {
    Rig rig;
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    // The decode grid sits on the second tab.
    child<QTabWidget>(&w, "TabStrip1")->setCurrentIndex(1);
    auto* grid = child<QTableWidget>(&w, "MSF_Decode");
    auto* combo = child<QComboBox>(&w, "Combo_Decode");
    auto* frame = child<QGroupBox>(&w, "Frame_Dec_xx");

    // Clicking row 13's number loads its tone set into the boxes, and the frame caption counts
    // rows from 1. The combo stays hidden on the number column.
    clickCell(grid, 13, 0);
    EXPECT_EQ(frame->title(), " 14 Decode 2 Tone Frequency");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "2200.0");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_B")->text(), "970.0");
    EXPECT_FALSE(combo->isVisible());

    // Row 4 has no tones. Its pair cell opens the combo with 12 pairs, starting at A-B.
    clickCell(grid, 4, 1);
    EXPECT_EQ(frame->title(), " 5 Decode 2 Tone Frequency");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "");
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->currentText(), "A-B");
    clickCell(grid, 4, 2);  // only looked at: the empty pair cell stays empty
    EXPECT_EQ(grid->item(4, 1)->text(), "");
    clickCell(grid, 4, 1);
    // Leaving a pair cell commits it only after a pick. Emitting activated acts as a user's choice
    // of entry 0 would, since setCurrentIndex does not emit that signal.
    emit combo->activated(0);  // "A-B" picked
    clickCell(grid, 4, 2);
    EXPECT_EQ(grid->item(4, 1)->text(), "A-B");
    // Once a pair is set, the combo switches to the four responses, with 2.Transpond selected.
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), "2.Transpond");
    combo->setCurrentIndex(3);
    clickCell(grid, 4, 3);
    EXPECT_EQ(grid->item(4, 2)->text(), "3.Alert+Transpond");
    combo->setCurrentIndex(6);
    clickCell(grid, 4, 5);
    // Entry 6 of the third column's list shows as 7.
    EXPECT_EQ(grid->item(4, 3)->text(), "7");
    // Clicking through cells that hold values and leaving them changes nothing.
    for (int c : {1, 2, 3, 1}) clickCell(grid, 4, c);
    clickCell(grid, 4, 5);
    // Group 0 of row 4 now holds pair 0, response 3 and 7.
    EXPECT_EQ(w.model().decode[4][0], (two_tone::DecodeGroup{0, 3, 7}));
    combo->setCurrentIndex(1);  // a response picked for group 2, which has no pair
    clickCell(grid, 4, 6);  // a response of a group without a pair is emptied again
    EXPECT_EQ(grid->item(4, 5)->text(), "");
    EXPECT_EQ(w.model().decode[4][0], (two_tone::DecodeGroup{0, 3, 7}));
    // Group 1 stays empty because it never got a pair.
    EXPECT_EQ(w.model().decode[4][1], two_tone::DecodeGroup{});

    // A double click on a row number clears the row and its tone set; on the header, nothing.
    doubleClickCell(grid, 13, 0);
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(grid->item(13, c)->text(), "") << c;
    EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "");
    EXPECT_EQ(w.model().toneWord(13, 0), 0);
    // Row 14 is untouched, and its first group keeps pair 9.
    EXPECT_EQ(w.model().decode[14][0].pair, 9);
}

TEST(TwoToneWindow, ToneBoxesStoreIntoTheSelectedRow) {
    Rig rig;
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    child<QTabWidget>(&w, "TabStrip1")->setCurrentIndex(1);
    auto* grid = child<QTableWidget>(&w, "MSF_Decode");
    auto* a = child<QLineEdit>(&w, "Text_A");
    auto* b = child<QLineEdit>(&w, "Text_B");
    auto* c = child<QLineEdit>(&w, "Text_C");
    // Selecting row 1 loads its tone set into the boxes, and later edits in the boxes are stored
    // into that row.
    clickCell(grid, 1, 0);
    EXPECT_EQ(a->text(), "1358.0");

    QTest::mouseClick(a, Qt::LeftButton);
    retype(a, "1000.5");
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(a->text(), "1000.0");  // a half goes to the even neighbour
    EXPECT_EQ(w.model().toneWord(1, 0), 1000);
    // The stored word and its period follow the rounded 1000, not the typed 1000.5.
    EXPECT_EQ(w.model().periodOf(1, 0), 2304);
    EXPECT_EQ(QApplication::focusWidget(), b);

    // 5000 is out of range. The box is emptied and keeps focus, and the model keeps the previous
    // tone.
    retype(b, "5000");
    QTest::mouseClick(c, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(rig.prompt.lastText(), "Frequency range 300Hz to 3000Hz");
    EXPECT_EQ(w.model().toneWord(1, 1), 1446);  // an emptied box keeps the stored tone

    // The tones of other rows are kept and written back unchanged.
    EXPECT_EQ(w.model().toneWord(13, 0), 2200);
    // The byte at 0x200 + 16 × 13 = 0x2D0 holds the low byte of 2200.
    EXPECT_EQ(quint8(w.model().Two_tone_encode().at(0x200 + 16 * 13)), 2200 & 0xFF);
}

TEST(TwoToneWindow, TheBoxesAlwaysShowTheRowTheyStoreInto) {
    Rig rig;
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    auto* tabs = child<QTabWidget>(&w, "TabStrip1");
    tabs->setCurrentIndex(1);
    auto* grid = child<QTableWidget>(&w, "MSF_Decode");
    auto* frame = child<QGroupBox>(&w, "Frame_Dec_xx");
    // Row 1 is selected before defaults run. Defaults keep that selection and reload row 1's
    // tones.
    clickCell(grid, 1, 0);
    click(&w, "Command_def");
    EXPECT_EQ(frame->title(), " 2 Decode 2 Tone Frequency");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "1358.0");
    EXPECT_EQ(w.model().selectedRow, 1);

    // Leaving the tab and coming back resets the selection to row 0 and reloads the boxes to
    // match.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(w.model().selectedRow, 0);
    EXPECT_EQ(frame->title(), " 1 Decode 2 Tone Frequency");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_A")->text(), "1981.0");
}

TEST(TwoToneWindow, ReadSelectsTheStoredDurationsAndWriteKeepsTheImage) {
    Rig rig;
    rig.radio.identity.form = ReplyForm::Long;
    two_tone::TwoToneModel radio;
    radio.encode[7] = {700, 2900};
    // The stored values 12 and 34 and a gap of 100 show after reading as 120, 340 and 1000. A
    // reset time of 0 shows as 100.
    radio.firstDuration = 12;
    radio.secondDuration = 34;
    radio.gap = 100;
    radio.resetTime = 0;
    radio.Tone_set_store(0, {"301.0", "302.0", "303.0", "304.0"});
    const QByteArray image = radio.Two_tone_encode();
    std::copy(image.begin(), image.end(), rig.radio.memory().begin() + 0x2D00);

    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    click(&w, "Command_read");
    ASSERT_TRUE(rig.runUntil([&] { return !rig.prompt.entries.empty(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    EXPECT_EQ(child<QLabel>(&w, "Label_tr_count")->text(), "Read Signal parameters in gear. ");
    EXPECT_EQ(child<QTableWidget>(&w, "MSF_Encode")->item(7, 2)->text(), "2900.0");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys1")->currentText(), "120");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_Enc_ys2")->currentText(), "340");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_enc_ys3")->currentText(), "1000");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_Dec_Res_Time")->currentText(), "100");
    EXPECT_EQ(child<QLineEdit>(&w, "Text_D")->text(), "304.0");

    // Memory is zeroed so that the comparison proves the write covered all 768 bytes.
    rig.radio.memory().fill(0);
    rig.prompt.entries.clear();
    click(&w, "Command_Write");
    ASSERT_TRUE(rig.runUntil([&] { return !rig.prompt.entries.empty(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rig.radio.memory().data()) + 0x2D00, 768),
              image);
}

TEST(TwoToneWindow, AFailedLinkEndsInTheMessageAndTheFaultLabel) {
    Rig rig;
    rig.radio.identity.form = ReplyForm::Short;  // never links this window
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    click(&w, "Command_Write");
    ASSERT_TRUE(rig.runUntil(
        [&] {
            // Waits until the engine has given up: it is idle, has no retries left, and a message
            // has been shown. texts then proves that message was the only one.
            return !w.engine().busy() && w.engine().retriesLeft() == 0 &&
                   !rig.prompt.entries.empty();
        },
        30000));
    EXPECT_EQ(rig.texts(), QStringList{"Fail connect with transceiver."});
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    EXPECT_EQ(child<QProgressBar>(&w, "ProgressBar1")->value(), 0);
    EXPECT_EQ(child<QLabel>(&w, "Label_tr_count")->text(), "Communication fault.");
    // No write frame ever reached the core.
    EXPECT_EQ(rig.radio.frameLog().filter("write").size(), 0);
}

TEST(TwoToneWindow, SaveAndOpenTheWindowsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Rig rig;
    UiContext ctx = rig.context();
    TwoToneWindow w(ctx);
    activate(w);
    auto* grid = child<QTableWidget>(&w, "MSF_Encode");
    // The second tone of row 8 is typed but not committed. The save still stores it, as the
    // reopened grid shows.
    clickCell(grid, 8, 2);
    QTest::keyClicks(child<QLineEdit>(&w, "Text_Encode"), "2345");
    // Index 77 of the gap list shows as 770 after reopening, against a default of 300.
    child<QComboBox>(&w, "Combo_enc_ys3")->setCurrentIndex(77);

    click(&w, "Command_save");
    ASSERT_TRUE(w.findChild<FileChooser*>("Form_save_2tone"));
    EXPECT_EQ(w.findChild<FileChooser*>("Form_save_2tone")->windowTitle(), "Save 2 TONE File");
    choose(w, "Form_save_2tone", dir.path(), "t.2TONE");
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing Signal parameters.");
    QFile file(dir.filePath("t.2TONE"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 48 line ends, matching the 48 write frames over the 768-byte area.
    EXPECT_EQ(file.readAll().count("\r\n"), 48);

    click(&w, "Command_def");
    // Defaults and clearing row 8 ensure that the values seen after opening come from the file.
    doubleClickCell(grid, 8, 0);
    EXPECT_EQ(child<QComboBox>(&w, "Combo_enc_ys3")->currentText(), "300");
    click(&w, "Command_open");
    choose(w, "Form_open_2tone", dir.path(), "t.2TONE");
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the Signal parameters from file.");
    EXPECT_EQ(grid->item(8, 2)->text(), "2345.0");
    EXPECT_EQ(child<QComboBox>(&w, "Combo_enc_ys3")->currentText(), "770");

    click(&w, "Command_open");
    // Opening a file that does not exist leaves the grid as it was.
    choose(w, "Form_open_2tone", dir.path(), "missing.2tone");
    EXPECT_TRUE(rig.prompt.lastText().contains("does not exist"));
    EXPECT_EQ(grid->item(8, 2)->text(), "2345.0");
}
