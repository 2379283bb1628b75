// frm_5tone on real widgets: found by their control names, clicked and typed into with QTest,
// message boxes recorded, the radio simulated on virtual time.
#include "app/editor_registry.h"
#include "signalling/five_tone_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "core/prompt.h"
#include "signalling/five_tone_file.h"
#include "signalling/five_tone_test_image.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::five_tone;
using corvane::sim::RadioCore;

namespace {

// English prompt texts, compared verbatim with what the window reports: kChars after a non-hex
// digit, kLength for a code that is not five digits long, kBusy for a button pressed while a
// transfer runs.
const QString kChars = "Group Digits only by 0 to 9 and A to F.";
const QString kLength = "Encode Digit is 5 Bits.";
const QString kBusy = "Read-write operating with transceiver .";

// Builds one FiveToneWindow over a recording prompt, a virtual clock, a fake serial link and a
// simulated RadioCore, and drives it with real widget events. Members are built in declaration
// order, so everything the context names exists before the constructor body creates the window.
// window is declared last, so it is destroyed first.
struct Rig {
    // chn goes straight to setLanguage; true yields the Chinese captions checked below. The port
    // and the radio's reply form are set before the window is constructed.
    explicit Rig(bool chn = false) {
        state.setLanguage(chn);
        state.ports().set(1, "/dev/fake");
        core.identity.form = sim::ReplyForm::Long;
        window = std::make_unique<FiveToneWindow>(ctx);
        window->show();
    }

    // Looks a widget up by object name among the window's descendants; a miss is recorded as a
    // non-fatal failure naming the widget, and nullptr is returned.
    template <typename T>
    T* find(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QTableWidget* grid(const char* name) { return find<QTableWidget>(name); }
    // Rows are counted from 1 as the tests number them and columns from 0, so cell("MSF_Chann",
    // 15, 0) reads item(14, 0).
    QString cell(const char* name, int row, int col) {
        return grid(name)->item(row - 1, col)->text();
    }
    // Sends a real press and release to the viewport at the centre of the item's visual rectangle,
    // so the table's own click handling runs, unlike a call to setCurrentCell.
    void click(const char* gridName, int row, int col) {
        QTableWidget* t = grid(gridName);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->item(row - 1, col)).center());
    }
    void doubleClick(const char* gridName, int row, int col) {
        QTableWidget* t = grid(gridName);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {},
                           t->visualItemRect(t->item(row - 1, col)).center());
    }
    // press emits the button's clicked signal; tab sets TabStrip1's current index directly instead
    // of clicking a tab.
    void press(const char* button) { find<QPushButton>(button)->click(); }
    void tab(int index) { find<QTabBar>("TabStrip1")->setCurrentIndex(index); }
    /// Replaces the text of a code editor as a user would: select all, type.
    void type(const char* editor, const QString& text) {
        QLineEdit* e = find<QLineEdit>(editor);
        e->selectAll();
        // The selection is emptied through a key event, and keyClicks then types one character per
        // event, so the window's per-keystroke checks see every prefix of the text in turn.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Texts of the recorded prompt entries, in the order the entries vector holds them.
    std::vector<QString> messages() const {
        std::vector<QString> out;
        for (const auto& e : prompt.entries) out.push_back(e.text);
        return out;
    }

    /// Lets virtual time pass; the simulated radio answers one tick after the window wrote.
    bool run(const std::function<bool()>& done, int maxMs = 60000) {
        // Each pass is one virtual millisecond: done is tested and the clock moves. Bytes the
        // window wrote are fed to the core, and its answer is kept in replies. On a pass with
        // nothing newly written, the kept answer is injected. line is dereferenced, so run is only
        // called once the window has taken a link from the factory.
        for (int t = 0; t < maxMs; ++t) {
            if (done()) return true;
            clock.advance(1);
            if (!line->written.isEmpty()) {
                replies += core.feed(line->written);
                line->written.clear();
            } else if (!replies.isEmpty()) {
                line->inject(replies);
                replies.clear();
            }
        }
        return done();
    }
    // Stop condition for a read or write: the window's engine no longer reports busy.
    bool idle() { return !window->engine().busy(); }

    // Copies the area out of the radio memory, row r byte b from kAreaBase + r * kRowBytes + b.
    // loadRadio writes the same addresses, so an image loaded and read back is unchanged.
    MemoryImage radioArea() {
        MemoryImage a = makeAreaImage();
        for (int r = 0; r < kAreaRows; ++r)
            for (int b = 0; b < kRowBytes; ++b)
                a.set(r, b, core.memory()[kAreaBase + r * kRowBytes + b]);
        return a;
    }
    void loadRadio(const MemoryImage& a) {
        for (int r = 0; r < kAreaRows; ++r)
            for (int b = 0; b < kRowBytes; ++b)
                core.memory()[kAreaBase + r * kRowBytes + b] = a.at(r, b);
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    // Set by the link factory when the window asks for a link; the factory hands ownership away,
    // and this pointer only views that link.
    test::FakeSerialLink* line = nullptr;
    RadioCore core;
    // Bytes the core has produced that run has not yet delivered to the window.
    QByteArray replies;
    // The factory lambda captures this and records the raw pointer in line before handing the
    // unique_ptr over. Tests can then reach the link the window is using.
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      auto l = std::make_unique<test::FakeSerialLink>();
                      line = l.get();
                      return l;
                  },
                  {},
                  true, {}, {}};
    std::unique_ptr<FiveToneWindow> window;
};

// Text of every horizontal header item in column order; each column must have a header item,
// because the result of horizontalHeaderItem is dereferenced.
QStringList headers(QTableWidget* t) {
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << t->horizontalHeaderItem(c)->text();
    return l;
}

}  // namespace

// Checks the English state right after construction: names, captions, headers, default cells and
// choices, which frames and editors start hidden, and a hidden progress bar.
TEST(FiveToneWindow, OpensWithEnglishCaptionsAndDefaults) {
    Rig rig;
    EXPECT_EQ(rig.window->objectName(), "frm_5tone");
    EXPECT_EQ(rig.window->windowTitle(), "5 Tone Encode/Decode ");
    auto* tabs = rig.find<QTabBar>("TabStrip1");
    EXPECT_EQ(tabs->tabText(0), "Standard");
    EXPECT_EQ(tabs->tabText(2), "Decode");
    EXPECT_TRUE(rig.find<QGroupBox>("Frame_std")->isVisible());
    EXPECT_FALSE(rig.find<QGroupBox>("Frame_encode")->isVisible());
    EXPECT_FALSE(rig.find<QGroupBox>("Frame_Decode")->isVisible());
    EXPECT_EQ(rig.find<QGroupBox>("Frame_std")->title(), "5 TONE Standard Frequency");
    EXPECT_EQ(headers(rig.grid("MSF_Chann")),
              (QStringList{"Standard", "Period(ms)", " Group Tone", " Repeat Tone "}));
    EXPECT_EQ(headers(rig.grid("MSF_Encode")),
              (QStringList{" Code ", " Frame 1 ", " Frame 2 ", " Frame 3 ", " Transpond ",
                           " Standard "}));
    EXPECT_EQ(rig.cell("MSF_Chann", 15, 0), "MODAT");
    EXPECT_EQ(rig.cell("MSF_Chann", 1, 1), "100");
    EXPECT_EQ(rig.find<QComboBox>("Combo_stxh")->currentText(), "CCIR1");
    EXPECT_EQ(rig.find<QLabel>("Label_code_10")->text(), "A");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_0")->text(), "1981.0");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_15")->text(), "1055.0");
    EXPECT_EQ(rig.cell("MSF_Encode", 15, 4), "95162");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Enc_ys1")->currentText(), "400");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Enc_ys4")->currentText(), "0");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Dec_Res_Time")->currentText(), "6000");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Dec_Back_Time")->currentText(), "1000");
    EXPECT_EQ(rig.find<QGroupBox>("Frame_Dec_xx")->title(),
              "Execute after Code 1 Decode Succeeded   ");
    EXPECT_EQ(rig.cell("MSF_Decode", 1, 3), "1.Primary Caller ID");
    // Cell editors and back-time controls stay hidden until something opens them.
    for (const char* hidden : {"Check_Dec_back", "Check_Dec_Bcl", "Label8", "Combo_Dec_Back_Time",
                               "Text_Encode", "Combo_Encode", "Combo_edit"})
        EXPECT_TRUE(rig.find<QWidget>(hidden)->isHidden()) << hidden;
    // The group-call digit columns carry their caption.
    EXPECT_FALSE(rig.find<QLabel>("Label9")->isHidden());
    EXPECT_EQ(rig.find<QLabel>("Label9")->text(), "Group Call Digits");
    // Check_Dec_Bcl starts disabled while Check_Dec_back is unchecked. The read test below shows
    // it enabled once a read checks Check_Dec_back.
    EXPECT_FALSE(rig.find<QCheckBox>("Check_Dec_Bcl")->isEnabled());
    EXPECT_FALSE(rig.find<QCheckBox>("Check_Dec_back")->isChecked());
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QPushButton>("Command_Write")->text(), "Write");
}

TEST(FiveToneWindow, OpensWithChineseCaptions) {
    Rig rig(true);
    EXPECT_EQ(rig.window->windowTitle(), "5音信令编解码参数编辑");
    EXPECT_EQ(rig.find<QTabBar>("TabStrip1")->tabText(1), "编码");
    EXPECT_EQ(rig.find<QLabel>("Label_enc_ys4")->text(), "各组码第1个音的拓展时长（MS）");
    EXPECT_EQ(headers(rig.grid("MSF_Decode"))[3], " 功    能 ");
    EXPECT_EQ(rig.find<QGroupBox>("Frame_Dec_xx")->title(),
              " 1 信息码各组编码成功解码后执行操作  ");
    EXPECT_EQ(rig.cell("MSF_Decode", 15, 5), "2.被叫");
    EXPECT_EQ(rig.find<QPushButton>("Command_read")->text(), "读 取");
    rig.tab(1);
    // A four-digit code left by clicking another row raises one prompt, with a Chinese title and
    // text.
    rig.click("MSF_Encode", 1, 1);
    rig.type("Text_Encode", "1234");
    rig.click("MSF_Encode", 2, 0);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "操作提示");
    EXPECT_EQ(rig.prompt.entries[0].text, "编码位数为 5 位 ！");
}

TEST(FiveToneWindow, StandardTabShowsTheChosenStandard) {
    Rig rig;
    auto* stxh = rig.find<QComboBox>("Combo_stxh");
    stxh->setFocus();
    // A letter key on the focused combo jumps to the entry that starts with it. Under MODAT,
    // Label_freq_10 shows 0.0.
    QTest::keyClick(stxh, Qt::Key_M);  // "MODAT"
    EXPECT_EQ(stxh->currentText(), "MODAT");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_0")->text(), "657.5");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_14")->text(), "487.5");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_10")->text(), "0.0");

    // Clicking a standard's name cell selects it in Combo_stxh and refreshes the frequency labels.
    rig.click("MSF_Chann", 11, 0);
    EXPECT_EQ(stxh->currentText(), "EIA");
    EXPECT_EQ(rig.find<QLabel>("Label_freq_0")->text(), "600.0");

    // A period cell opens Combo_edit as a fixed list of 19 periods, preselected at the cell's
    // value. The choice is committed when another cell is clicked.
    rig.click("MSF_Chann", 2, 1);
    auto* edit = rig.find<QComboBox>("Combo_edit");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->isEditable());
    EXPECT_EQ(edit->count(), 19);
    EXPECT_EQ(edit->currentText(), "70");
    edit->setCurrentIndex(edit->findText("150"));
    // Combo_edit is refilled with 16 digits for a tone column and preselects the cell's digit. A
    // click on a name cell hides it and commits the digit.
    rig.click("MSF_Chann", 3, 3);
    EXPECT_EQ(rig.cell("MSF_Chann", 2, 1), "150");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->count(), 16);
    EXPECT_EQ(edit->currentText(), "E");
    rig.click("MSF_Chann", 3, 0);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(rig.cell("MSF_Chann", 3, 3), "E");
    // The committed tone is read back from the model's encoded row holding address 0x2410, and
    // none of these edits raised a prompt.
    EXPECT_EQ(rig.window->model().Five_tone_encode().at(areaRow(0x2410), 0), 15);
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(FiveToneWindow, EncodeCodeEditing) {
    Rig rig;
    rig.tab(1);
    EXPECT_TRUE(rig.find<QGroupBox>("Frame_encode")->isVisible());
    // A frame cell opens Text_Encode over itself, preloaded with the cell's text.
    rig.click("MSF_Encode", 1, 2);
    auto* editor = rig.find<QLineEdit>("Text_Encode");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "34567");

    // The character message comes once, when the fifth character is typed; the text stays.
    rig.type("Text_Encode", "12G45");
    EXPECT_EQ(rig.messages(), std::vector<QString>{kChars});
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt\"");
    // Leaving the row commits the five characters despite the non-hex one and hides the editor.
    rig.click("MSF_Encode", 2, 0);
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 2), "12G45");
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(rig.window->model().Five_tone_encode().at(areaRow(0x2500), 7), 255);

    // Four characters are refused: message, the editor keeps its text, the cell its code.
    rig.prompt.entries.clear();
    rig.click("MSF_Encode", 1, 1);
    rig.type("Text_Encode", "1234");
    rig.click("MSF_Encode", 5, 0);
    EXPECT_EQ(rig.messages(), std::vector<QString>{kLength});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "1234");
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");
    // The refused commit keeps row 1 (index 0) current instead of the clicked row 5.
    EXPECT_EQ(rig.grid("MSF_Encode")->currentRow(), 0);
    // An emptied editor leaves the cell as it was.
    rig.type("Text_Encode", "");
    rig.click("MSF_Encode", 5, 0);
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");
    EXPECT_TRUE(editor->isHidden());

    // Without a frame 1 code the other columns open nothing.
    rig.click("MSF_Encode", 3, 4);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_TRUE(rig.find<QComboBox>("Combo_Encode")->isHidden());

    // A double click on the row number empties the message code.
    rig.doubleClick("MSF_Encode", 15, 0);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(rig.cell("MSF_Encode", 15, c), "") << c;
}

TEST(FiveToneWindow, EncodeStandardCellKeepsItsStandardWhenOnlyClicked) {
    Rig rig;
    rig.tab(1);
    // Combo_Encode lists 15 standards and preselects the cell's own, so clicking away without
    // choosing keeps MODAT.
    rig.click("MSF_Encode", 15, 5);
    auto* list = rig.find<QComboBox>("Combo_Encode");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 15);
    EXPECT_EQ(list->currentText(), "MODAT");
    rig.click("MSF_Encode", 14, 0);
    EXPECT_EQ(rig.cell("MSF_Encode", 15, 5), "MODAT");
    // A new message code's standard starts at the first entry.
    rig.click("MSF_Encode", 2, 1);
    rig.type("Text_Encode", "55555");
    rig.click("MSF_Encode", 2, 5);
    EXPECT_EQ(list->currentText(), "CCIR1");
    // The model stores the list index itself, 4 for ZVEI2, at byte 15 of the row holding address
    // 0x2510, the row of cell row 2.
    list->setCurrentIndex(4);
    rig.click("MSF_Encode", 2, 0);
    EXPECT_EQ(rig.cell("MSF_Encode", 2, 5), "ZVEI2");
    EXPECT_EQ(rig.window->model().Five_tone_encode().at(areaRow(0x2510), 15), 4);
}

// A tab switch hides an open encode edit without committing it, so row 1 keeps 95162 instead of
// the typed 77777.
TEST(FiveToneWindow, ChangingTabsDropsAnOpenEncodeEdit) {
    Rig rig;
    rig.tab(1);
    rig.click("MSF_Encode", 1, 1);
    rig.type("Text_Encode", "77777");
    rig.tab(0);
    rig.tab(1);
    EXPECT_TRUE(rig.find<QLineEdit>("Text_Encode")->isHidden());
    rig.click("MSF_Encode", 4, 0);
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");
}

// Covers decode: per-row action boxes under a caption naming the code, how a box maps to model
// bytes, the cells sharing Combo_Decode, the per-keystroke check, and row clearing.
TEST(FiveToneWindow, DecodeRowsAndTheirActions) {
    Rig rig;
    rig.tab(2);
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Disp_0")->isChecked());
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Led_0")->isChecked());
    EXPECT_FALSE(rig.find<QCheckBox>("Check_Kz_0")->isChecked());

    // Selecting row 15 loads its own actions into the boxes and retitles Frame_Dec_xx with its
    // number.
    rig.click("MSF_Decode", 15, 0);
    EXPECT_TRUE(rig.find<QGroupBox>("Frame_Dec_xx")->title().startsWith("Execute after Code 15 "));
    EXPECT_FALSE(rig.find<QCheckBox>("Check_Disp_0")->isChecked());
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Kz_0")->isChecked());
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Ts_0")->isChecked());

    // LED of frame 2 on decode row 7: bit 1 of the byte written at 0x286A.
    rig.click("MSF_Decode", 7, 0);
    rig.find<QCheckBox>("Check_Led_1")->click();
    EXPECT_EQ(rig.window->model().Five_tone_encode().at(areaRow(0x2860), 0x0A), 0x02);
    // Decode row 7 is index 6 in the model, so this tick shows in decOption(6, 5).
    rig.find<QCheckBox>("Check_zh4_2")->click();
    EXPECT_EQ(rig.window->model().decOption(6, 5), 0x10);

    // Choosing the tab again, or Default, shows code 1's actions under code 1's caption, and
    // a tick goes to code 1.
    for (const bool useDefault : {false, true}) {
        rig.click("MSF_Decode", 15, 0);
        if (useDefault) {
            rig.press("Command_def");
        } else {
            rig.tab(0);
            rig.tab(2);
        }
        EXPECT_TRUE(rig.find<QCheckBox>("Check_Disp_0")->isChecked());
        // The selected row is read from the model, not assumed, and the caption must name it
        // counted from 1.
        const int selected = rig.window->model().selectedDecodeRow();
        EXPECT_TRUE(rig.find<QGroupBox>("Frame_Dec_xx")
                        ->title()
                        .startsWith(QStringLiteral("Execute after Code %1 ").arg(selected + 1)));
        // Toggling Kz_0 must leave code 15 alone unless it is the selected row. The selected row's
        // entry follows the box, and the second click restores it, so both passes start alike.
        const auto before15 = rig.window->model().Options_show(14);
        rig.find<QCheckBox>("Check_Kz_0")->click();
        if (selected != 14) {
            EXPECT_EQ(rig.window->model().Options_show(14), before15);
        }
        EXPECT_EQ(rig.window->model().Options_show(selected)[0][2],
                  rig.find<QCheckBox>("Check_Kz_0")->isChecked());
        rig.find<QCheckBox>("Check_Kz_0")->click();
    }
    rig.click("MSF_Decode", 7, 0);

    // A function cell keeps its function when only clicked; one without its frame code is
    // emptied.
    rig.click("MSF_Decode", 1, 3);
    auto* list = rig.find<QComboBox>("Combo_Decode");
    ASSERT_TRUE(list->isVisible());
    // Combo_Decode holds 9 functions. A click on a row number closes it and keeps row 1's
    // function.
    EXPECT_EQ(list->count(), 9);
    rig.click("MSF_Decode", 1, 0);
    EXPECT_EQ(rig.cell("MSF_Decode", 1, 3), "1.Primary Caller ID");
    rig.click("MSF_Decode", 2, 2);
    EXPECT_TRUE(rig.find<QLineEdit>("Text_Decode")->isHidden());  // no standard yet
    // The same combo is refilled with standards and preselects CCIR1 for an empty cell. Moving to
    // the function cell commits CCIR1 and refills it with functions, starting at 0.Open Speak.
    rig.click("MSF_Decode", 2, 1);
    EXPECT_EQ(list->currentText(), "CCIR1");
    rig.click("MSF_Decode", 2, 3);
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 1), "CCIR1");
    EXPECT_EQ(list->currentText(), "0.Open Speak");
    rig.click("MSF_Decode", 2, 0);
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 3), "");
    rig.click("MSF_Decode", 2, 2);
    // The text a cell hands the editor (spaces, from a radio) is not the user's: no message.
    rig.find<QLineEdit>("Text_Decode")->setText("     ");
    EXPECT_TRUE(rig.prompt.entries.empty());
    // Upper-case hex digits pass silently; the g typed after them makes 1A2g and raises kChars
    // once.
    rig.type("Text_Decode", "1A2");
    EXPECT_TRUE(rig.prompt.entries.empty());
    QTest::keyClicks(rig.find<QLineEdit>("Text_Decode"), "g");
    EXPECT_EQ(rig.messages(), std::vector<QString>{kChars});
    // A keystroke that leaves three wrong characters says so once.
    rig.prompt.entries.clear();
    rig.find<QLineEdit>("Text_Decode")->setText("1Agg");
    QTest::keyClicks(rig.find<QLineEdit>("Text_Decode"), "g");
    EXPECT_EQ(rig.messages(), std::vector<QString>{kChars});
    rig.prompt.entries.clear();
    // A valid code is committed when the function cell is clicked. The row's function then keeps
    // its preselected 0.Open Speak instead of being emptied.
    rig.type("Text_Decode", "1A2B3");
    rig.click("MSF_Decode", 2, 3);
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 2), "1A2B3");
    rig.click("MSF_Decode", 3, 0);
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 3), "0.Open Speak");
    // "4.Inspection " ends in a space; looking at it keeps it.
    rig.click("MSF_Decode", 2, 3);
    list->setCurrentIndex(4);
    rig.click("MSF_Decode", 3, 0);
    // ASSERT ends the test here, since the checks after it only mean something if the trailing
    // space was stored.
    ASSERT_EQ(rig.cell("MSF_Decode", 2, 3), "4.Inspection ");
    rig.click("MSF_Decode", 2, 3);
    EXPECT_EQ(list->currentText(), "4.Inspection ");
    rig.click("MSF_Decode", 3, 0);
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 3), "4.Inspection ");

    // A double click on the row number empties the row and its actions and selects it.
    rig.doubleClick("MSF_Decode", 1, 0);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(rig.cell("MSF_Decode", 1, c), "");
    EXPECT_FALSE(rig.find<QCheckBox>("Check_Disp_0")->isChecked());
    EXPECT_EQ(rig.window->model().decOption(0, 0), 0);
}

// Reads a test image from the simulated radio, then zeroes the radio and writes the window's data
// back, comparing byte for byte.
TEST(FiveToneWindow, ReadShowsTheRadioAndWriteGivesItBack) {
    Rig rig;
    const MemoryImage radio = test::fiveToneRadioImage();
    rig.loadRadio(radio);
    rig.press("Command_read");
    // Default and Close pressed during the read each raise kBusy.
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Connecting with transceiver. ");
    rig.press("Command_def");
    rig.press("Command_close");
    EXPECT_EQ(rig.messages(), (std::vector<QString>{kBusy, kBusy}));
    // Up to 60000 virtual milliseconds pass until the engine is idle.
    ASSERT_TRUE(rig.run([&] { return rig.idle(); }));

    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 100);
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Read Signal parameters in gear. ");
    EXPECT_EQ(rig.cell("MSF_Chann", 1, 1), "30");
    EXPECT_EQ(rig.cell("MSF_Encode", 2, 5), "CCIR2");
    EXPECT_EQ(rig.cell("MSF_Decode", 2, 1), "NATEL");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Enc_ys2")->currentText(), "170");
    EXPECT_EQ(rig.find<QComboBox>("Combo_Dec_Res_Time")->currentText(), "8000");
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Dec_back")->isChecked());
    EXPECT_TRUE(rig.find<QCheckBox>("Check_Dec_Bcl")->isEnabled());
    EXPECT_EQ(rig.find<QComboBox>("Combo_Dec_Back_Time")->currentText(), "2500");

    // With the radio zeroed first, a byte that matches the image afterwards came from the write.
    rig.core.memory().fill(0);
    rig.press("Command_Write");
    ASSERT_TRUE(rig.run([&] { return rig.idle(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Complete writing Signal parameters ");
    const MemoryImage after = rig.radioArea();
    // Every byte from the row holding 0x2400 to the end must match; a failure prints its address
    // as 0x2000 + r * 16 + b.
    for (int r = areaRow(0x2400); r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b)
            ASSERT_EQ(after.at(r, b), radio.at(r, b)) << std::hex << (0x2000 + r * 16 + b);
    // Rows below 0x2400 are not compared with the image; the first byte is expected to be 0xBD
    // after writing to zeroed memory.
    EXPECT_EQ(after.at(0, 0), 0xBD);
}

TEST(FiveToneWindow, WriteTakesAnEditStillOpen) {
    Rig rig;
    rig.tab(1);
    rig.click("MSF_Encode", 3, 1);
    rig.type("Text_Encode", "ABCDE");
    rig.press("Command_Write");
    ASSERT_TRUE(rig.run([&] { return rig.idle(); }));
    // Row 3's code starts at 0x2500 + (3 - 1) * 16 = 0x2520, one digit per byte: A is stored as
    // 10, and the fifth digit E, at 0x2524, as 14.
    EXPECT_EQ(rig.cell("MSF_Encode", 3, 1), "ABCDE");
    EXPECT_EQ(rig.core.memory()[0x2520], 10);
    EXPECT_EQ(rig.core.memory()[0x2524], 14);

    // A refused edit stops the write before it starts.
    rig.prompt.entries.clear();
    // The frame count is checked again after 100 virtual milliseconds with a never-true stop
    // condition, so a late transfer would change it.
    const int frames = int(rig.core.frameLog().size());
    rig.click("MSF_Encode", 3, 2);
    rig.type("Text_Encode", "12");
    rig.press("Command_Write");
    EXPECT_EQ(rig.messages(), std::vector<QString>{kLength});
    EXPECT_TRUE(rig.idle());
    rig.run([] { return false; }, 100);
    EXPECT_EQ(int(rig.core.frameLog().size()), frames);
}

// With a silent radio the write ends in the failure prompt, a zero progress bar, the fault label
// and an idle engine.
TEST(FiveToneWindow, FailedLinkShowsTheFailureMessage) {
    Rig rig;
    rig.core.faults.silent = true;
    rig.press("Command_Write");
    ASSERT_TRUE(rig.run([&] { return !rig.prompt.entries.empty(); }));
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate prompt");
    EXPECT_EQ(rig.prompt.lastText(), "Fail connect with transceiver.");
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Communication fault.");
    EXPECT_TRUE(rig.idle());
}

// Row 1's code is emptied and Combo_Enc_ys1 moves one step, held as delay(0) 41. Default brings
// back 95162 and the 400 entry.
TEST(FiveToneWindow, DefaultButtonRestoresTheNamedValues) {
    Rig rig;
    rig.tab(1);
    rig.doubleClick("MSF_Encode", 1, 0);
    auto* ys1 = rig.find<QComboBox>("Combo_Enc_ys1");
    ys1->setFocus();
    QTest::keyClick(ys1, Qt::Key_Down);
    EXPECT_EQ(rig.window->model().delay(0), 41);
    rig.press("Command_def");
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");
    EXPECT_EQ(ys1->currentText(), "400");
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
}

TEST(FiveToneWindow, SaveAndOpenThroughTheFileDialogs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Rig rig;
    rig.tab(1);
    rig.click("MSF_Encode", 6, 1);
    rig.type("Text_Encode", "24680");
    rig.click("MSF_Encode", 6, 0);

    // Drives a FileChooser found by object name: sets the temporary directory, fills Text1 and
    // clicks Command_enter. An ASSERT inside the lambda returns only from the lambda.
    const auto confirm = [&](const char* dialog, const QString& name) {
        auto* chooser = rig.window->findChild<FileChooser*>(dialog);
        ASSERT_TRUE(chooser) << dialog;
        chooser->setDirectory(dir.path());
        chooser->findChild<QLineEdit*>("Text1")->setText(name);
        chooser->findChild<QPushButton*>("Command_enter")->click();
    };

    rig.press("Command_save");
    auto* saveDialog = rig.window->findChild<FileChooser*>("Form_save_5tone");
    ASSERT_TRUE(saveDialog);
    EXPECT_EQ(saveDialog->windowTitle(), "Save 5 Tone File");
    confirm("Form_save_5tone", "mine.5tone");
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing Signal parameters.");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    QFile saved(dir.filePath("mine.5tone"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file on disk equals fileBytes of the model, byte for byte.
    EXPECT_EQ(saved.readAll(), fileBytes(rig.window->model()));
    saved.close();

    // Row 6 is emptied before opening, so seeing 24680 again shows it came from the file.
    rig.doubleClick("MSF_Encode", 6, 0);
    rig.press("Command_open");
    confirm("Form_open_5tone", "mine.5tone");
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the Signal parameters from file.");
    EXPECT_EQ(rig.cell("MSF_Encode", 6, 1), "24680");

    // A file of the wrong size is refused with its reason and changes nothing.
    QFile bad(dir.filePath("bad.5tone"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(" 1  2  3 \r\n");
    bad.close();
    // The refused file leaves the emptied row 6 empty and row 1 at its default.
    rig.doubleClick("MSF_Encode", 6, 0);
    rig.press("Command_open");
    confirm("Form_open_5tone", "bad.5tone");
    EXPECT_TRUE(rig.prompt.lastText().contains("holds 3 numbers where 2304 are expected"));
    EXPECT_EQ(rig.cell("MSF_Encode", 6, 1), "");
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");

    // A save that cannot be made says why, and the window stays as it was.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.5tone"));
    rig.press("Command_save");
    confirm("Form_save_5tone", "taken.5tone");
    EXPECT_TRUE(rig.prompt.lastText().startsWith("Cannot save the file"));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.5tone")).isDir());
    EXPECT_EQ(rig.cell("MSF_Encode", 1, 1), "95162");
}

// A second request for the 5-tone editor returns the same window instead of a new one.
TEST(FiveToneWindow, TheMainWindowOpensIt) {
    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    UiContext ctx{state, prompt, clock, [] { return std::make_unique<test::FakeSerialLink>(); },
                  {},    true,  makeEditor, {}};
    MainWindow main(ctx);
    main.resize(1300, 1000);
    main.show();
    EditorWindow* w = main.openEditor(EditorKind::FiveTone);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frm_5tone");
    EXPECT_TRUE(qobject_cast<FiveToneWindow*>(w));
    EXPECT_EQ(main.openEditor(EditorKind::FiveTone), w);
}
