// frm_Adj_test on real widgets: grid, value list, lists, buttons, transfers on virtual time
// against the simulated radio's core, and the .adj dialogs.
#include "app/editor_registry.h"
#include "alignment/alignment_window.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::alignment;
using corvane::sim::RadioCore;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {


struct Rig {
    // The A band set on the state decides the points the window opens with; the radio itself
    // always reports 136..174. Its area gets a pattern of its own from (i * 5 + 1) & 0xFF.
    explicit Rig(bool chinese = false, int aLow = 136, int aTop = 175) {
        state.setLanguage(chinese);
        state.setBands(aLow, aTop, state.BandB_low(), state.BandB_high());
        state.ports().set(1, "/dev/fake");
        radio.identity.form = sim::ReplyForm::Factory;
        radio.identity.aLow = 136;
        radio.identity.aHigh = 174;
        for (int i = 0; i < 768; ++i) radio.memory()[kBase + i] = quint8((i * 5 + 1) & 0xFF);
        window = std::make_unique<AlignmentWindow>(ctx);
        window->resize(1200, 800);
        // The window is shown so that visibility, geometry and mouse clicks work on real widgets.
        window->show();
    }

    template <typename T>
    T* find(const char* name) const {
        // A missing widget is reported by name, and a null pointer is returned.
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QTableWidget* grid() const { return find<QTableWidget>("MSF_Chann"); }
    QComboBox* combo() const { return find<QComboBox>("Combo_edit"); }
    // Items count from 1 and map to rows item - 1; column 0 holds the item names, columns 1.. the
    // points.
    QString cell(int item, int column) const { return grid()->item(item - 1, column)->text(); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    void clickCell(int item, int column) {
        QTableWidget* g = grid();
        // The click lands in the centre of the cell's rectangle on the grid's viewport, as a real
        // mouse click would.
        const QRect r = g->visualItemRect(g->item(item - 1, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    /// Picks an entry of the open value list, as a click in its popup does.
    void pick(int index) {
        // setCurrentIndex alone does not emit activated, which Qt only sends for user choices, so
        // the signal is emitted by hand to take the pick.
        combo()->setCurrentIndex(index);
        emit combo()->activated(index);
    }

    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            // link stays null until the window asks the factory for a line, so the radio is only
            // fed once a transfer has made one.
            if (link && fed < link->written.size()) {
                const QByteArray out = radio.feed(link->written.mid(fed));
                fed = link->written.size();
                link->inject(out);
            }
            clock.advance(1);
        }
        return pred();
    }
    bool read() {
        click("Command_read");
        // Returns false if the engine is still busy after 60000 virtual ms.
        return runUntil([&] { return !window->engine().busy(); });
    }

    /// Confirms the open or save dialog the window shows with a name in dir.
    void choose(const char* dialogName, const QString& dir, const QString& name) {
        auto* dialog = window->findChild<FileChooser*>(QLatin1String(dialogName));
        ASSERT_TRUE(dialog) << dialogName;
        // The dialog is found by object name; its directory and name field are set, then
        // Command_enter confirms as the user would.
        dialog->setDirectory(dir);
        dialog->findChild<QLineEdit*>("Text1")->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command_enter"), Qt::LeftButton);
    }

    AppState state;
    RecordingPrompt prompt;
    VirtualClock clock;
    RadioCore radio;
    FakeSerialLink* link = nullptr;
    qsizetype fed = 0;
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      auto l = std::make_unique<FakeSerialLink>();
                      // Each line the window creates is remembered in link, so runUntil feeds the
                      // most recent one.
                      link = l.get();
                      l->now = [this] { return clock.now(); };
                      return l;
                  },
                  nullptr,
                  true, {}, {}};
    std::unique_ptr<AlignmentWindow> window;
};

}  // namespace

TEST(AlignmentWindow, ControlsCaptionsAndHeaderFromThePoints) {
    // Captions are checked against their Chinese texts even though the state is English.
    Rig rig;  // English: captions stay Chinese
    EXPECT_EQ(rig.window->objectName(), "frm_Adj_test");
    EXPECT_EQ(rig.window->windowTitle(), QString::fromUtf8("调试参数编辑"));
    const std::pair<const char*, const char*> buttons[] = {
        {"Command_read", "读  取"}, {"Command_Write", "写  入"}, {"Command_open", "打  开"},
        {"Command_save", "保  存"}, {"Command_clear", "清  除"}, {"Command_close", "关  闭"},
        {"Command_def", "默  认"}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(rig.find<QPushButton>(name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(rig.find<QGroupBox>("Frame1")->title(), QString::fromUtf8("宽带接收增益调整"));
    EXPECT_EQ(rig.find<QGroupBox>("Frame2")->title(), QString::fromUtf8("窄带接收增益调整"));
    EXPECT_EQ(rig.find<QGroupBox>("Frame3")->title(), QString::fromUtf8("其他调整参数"));
    // Each list: its name, the frame it sits in, its entry count (8 for 0..7 lists, 256 for
    // 0..255) and its default value.
    const std::tuple<const char*, const char*, int, int> lists[] = {
        {"Combo_A_tg", "Frame3", 8, 5},      {"Combo_w_rg", "Frame1", 8, 6},
        {"Combo_w_rf", "Frame1", 256, 128},  {"Combo_n_rg", "Frame2", 8, 3},
        {"Combo_n_rf", "Frame2", 256, 80},   {"Combo_A_mod2", "Frame3", 8, 6},
        {"Combo_A_tone", "Frame3", 256, 255}};
    for (auto [name, frame, count, value] : lists) {
        auto* box = rig.find<QComboBox>(name);
        EXPECT_EQ(box->count(), count) << name;
        EXPECT_EQ(box->currentText(), QString::number(value)) << name;
        EXPECT_TRUE(rig.find<QGroupBox>(frame)->isAncestorOf(box)) << name;
    }
    EXPECT_FALSE(rig.combo()->isVisible());
    EXPECT_FALSE(rig.find<QLineEdit>("Text_Edit")->isVisible());
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "");

    QTableWidget* g = rig.grid();
    // 22 items, and 17 columns: the names plus room for up to 16 points; with 14 points, headers
    // 15 and 16 are empty.
    EXPECT_EQ(g->rowCount(), 22);
    EXPECT_EQ(g->columnCount(), 17);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QString::fromUtf8("   调    试   项    目   "));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "136MHZ");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "139MHZ");
    EXPECT_EQ(g->horizontalHeaderItem(14)->text(), "175MHZ");
    EXPECT_EQ(g->horizontalHeaderItem(15)->text(), "");
    EXPECT_EQ(g->horizontalHeaderItem(16)->text(), "");
    EXPECT_EQ(g->item(0, 0)->text(), QString::fromUtf8("发射功率 01 "));
    EXPECT_EQ(g->item(12, 0)->text(), QString::fromUtf8(" 窄带调制输出"));
    EXPECT_EQ(rig.cell(1, 1), " 100");
    EXPECT_EQ(rig.cell(22, 14), " 128");
    EXPECT_EQ(rig.cell(1, 15), "");
    // The current cell starts at item 1's first point.
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 1);
}

TEST(AlignmentWindow, ValueListOpensOnlyOnPointColumnsTakesNoTypingAndPicksIntoTheCell) {
    Rig rig;
    // Neither a column without a point nor the name column opens the value list.
    rig.clickCell(1, 15);  // no point there
    EXPECT_FALSE(rig.combo()->isVisible());
    rig.clickCell(1, 0);
    EXPECT_FALSE(rig.combo()->isVisible());

    for (int item : {11, 13, 17, 19, 12}) {
        rig.clickCell(item, 2);
        ASSERT_TRUE(rig.combo()->isVisible()) << item;
        // The coarse items 11, 13, 17 and 19 offer 8 values; item 12 offers 256.
        EXPECT_EQ(rig.combo()->count(), item == 12 ? 256 : 8) << item;
    }
    rig.clickCell(1, 1);
    ASSERT_TRUE(rig.combo()->isVisible());
    EXPECT_EQ(rig.combo()->currentText(), "100");
    // The list is placed exactly over the cell, with the cell's width.
    const QRect cellRect = rig.grid()->visualItemRect(rig.grid()->item(0, 1));
    EXPECT_EQ(rig.combo()->geometry().topLeft(), cellRect.topLeft());
    EXPECT_EQ(rig.combo()->width(), cellRect.width());

    // Neither typing nor the mouse wheel changes the selection; only a pick does, so the cell
    // keeps " 100".
    QTest::keyClicks(rig.combo(), "57");
    EXPECT_EQ(rig.combo()->currentText(), "100");
    QWheelEvent wheel(QPointF(5, 5), rig.combo()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rig.combo(), &wheel);
    EXPECT_EQ(rig.combo()->currentText(), "100");
    EXPECT_EQ(rig.cell(1, 1), " 100");

    // Entry 200 is the value 200; it reaches the cell and the model when the cell is left, without
    // the leading space, and the list reopens on item 2 showing its 110.
    rig.pick(200);
    rig.clickCell(2, 1);  // leaving the cell
    EXPECT_EQ(rig.cell(1, 1), "200");
    EXPECT_EQ(rig.window->model().cell(1, 1), "200");
    EXPECT_TRUE(rig.combo()->isVisible());
    EXPECT_EQ(rig.combo()->currentText(), "110");
}

TEST(AlignmentWindow, EnterMovesRightFromTheThirdColumnOn) {
    Rig rig;
    // Enter in column 2 keeps the current column, while from column 3 on it moves one column right
    // and the list follows.
    rig.clickCell(4, 2);
    QTest::keyClick(rig.combo(), Qt::Key_Return);
    EXPECT_EQ(rig.grid()->currentColumn(), 2);  // nothing in columns 1 and 2
    EXPECT_TRUE(rig.combo()->isVisible());

    rig.clickCell(4, 3);
    QTest::keyClick(rig.combo(), Qt::Key_Return);
    EXPECT_EQ(rig.grid()->currentColumn(), 4);
    ASSERT_TRUE(rig.combo()->isVisible());
    EXPECT_EQ(rig.combo()->geometry().topLeft(),
              rig.grid()->visualItemRect(rig.grid()->item(3, 4)).topLeft());

    rig.clickCell(4, 14);  // the last point: the next column has no header
    // After the 14th point, Enter moves to column 15, which has no point, so the list hides.
    QTest::keyClick(rig.combo(), Qt::Key_Return);
    EXPECT_EQ(rig.grid()->currentColumn(), 15);
    EXPECT_FALSE(rig.combo()->isVisible());
}

TEST(AlignmentWindow, BlindWriteAndBlindSaveAreRefusedInBothLanguages) {
    for (bool chinese : {false, true}) {
        Rig rig(chinese);
        QTemporaryDir dir;
        // Before a read the write is refused with a prompt naming records 23..32, no bytes go out
        // and the engine stays idle.
        rig.click("Command_Write");
        ASSERT_EQ(rig.prompt.entries.size(), 1u) << chinese;
        EXPECT_EQ(rig.prompt.entries[0].title,
                  chinese ? QString::fromUtf8("操作提示") : "Operate prompt");
        EXPECT_TRUE(rig.prompt.entries[0].text.contains("23")) << chinese;
        EXPECT_TRUE(rig.link == nullptr || rig.link->written.isEmpty());
        EXPECT_FALSE(rig.window->engine().busy());

        rig.click("Command_save");
        rig.choose("Form_save_adj", dir.path(), "x.adj");
        ASSERT_EQ(rig.prompt.entries.size(), 2u);
        // Saving is refused with the model's own refusal in the current language, and no file is
        // created.
        EXPECT_EQ(rig.prompt.entries[1].text, rig.window->model().saveRefusal()->in(chinese));
        EXPECT_FALSE(QFile::exists(dir.filePath("x.adj")));
    }
}

TEST(AlignmentWindow, ReadShowsTheRadioThenClearAndDefaultAndTheEmptyFirstValue) {
    for (bool chinese : {true, false}) {
        Rig rig(chinese, 400, 471);  // opened with 15 points; the radio has 14
        ASSERT_TRUE(rig.read());
        EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 100);
        EXPECT_TRUE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
        EXPECT_EQ(rig.grid()->horizontalHeaderItem(14)->text(), "175MHZ");
        EXPECT_EQ(rig.grid()->horizontalHeaderItem(15)->text(), "");
        // Item 2 at column 3 is byte 2 of record 2, at kBase + 16 + 2.
        EXPECT_EQ(rig.cell(2, 3), " " + QString::number(rig.radio.memory()[kBase + 16 + 2]));
        EXPECT_EQ(rig.cell(2, 15), "");
        // Combo_w_rf is list 2, the settings record's byte 9 + 2.
        EXPECT_EQ(rig.find<QComboBox>("Combo_w_rf")->currentText(),
                  QString::number(rig.radio.memory()[kSettingsAddress + 11]));
        rig.prompt.entries.clear();

        // Clear hides the bar, empties the label and every point cell, sets all lists to 0 and
        // keeps the item names.
        rig.click("Command_clear");
        EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
        EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "");
        for (int k = 1; k <= kItems; ++k)
            for (int c = 1; c <= 16; ++c) ASSERT_EQ(rig.cell(k, c), "");
        for (const char* name : {"Combo_A_tg", "Combo_w_rg", "Combo_w_rf", "Combo_n_rg",
                                 "Combo_n_rf", "Combo_A_mod2", "Combo_A_tone"})
            EXPECT_EQ(rig.find<QComboBox>(name)->currentText(), "0") << name;
        EXPECT_EQ(rig.grid()->item(0, 0)->text(), QString::fromUtf8("发射功率 01 "));

        const qsizetype sent = rig.link->written.size();
        rig.click("Command_Write");
        ASSERT_EQ(rig.prompt.entries.size(), 1u);
        EXPECT_EQ(rig.prompt.entries[0].text,
                  chinese ? QString::fromUtf8("待写调整参数不可为空 ！")
                          : QStringLiteral("The alignment values to write cannot be empty."));
        EXPECT_EQ(rig.prompt.entries[0].title, QString::fromUtf8(chinese ? "操作提示" : "Operate prompt"));
        // Advancing 5000 ms shows that no transfer started later: nothing more was written.
        rig.clock.advance(5000);
        EXPECT_EQ(rig.link->written.size(), sent);
        EXPECT_FALSE(rig.window->engine().busy());

        // Default refills with the points of the radio that identified last, 14 here, so column 15
        // stays empty.
        rig.click("Command_def");
        EXPECT_EQ(rig.cell(1, 14), " 100");
        EXPECT_EQ(rig.cell(10, 1), " 190");
        EXPECT_EQ(rig.cell(1, 15), "");  // the points of the radio that identified last
        EXPECT_EQ(rig.find<QComboBox>("Combo_A_tone")->currentText(), "255");
        EXPECT_EQ(rig.find<QComboBox>("Combo_w_rg")->currentText(), "6");
    }
}

TEST(AlignmentWindow, WriteSendsWhatTheGridShowsAndButtonsWaitWhileItRuns) {
    Rig rig;
    ASSERT_TRUE(rig.read());
    const auto before = rig.radio.memory();
    rig.clickCell(3, 2);
    // Entry 7 is the value 7 at item 3's second point, which is written to kBase + 32 + 1.
    rig.pick(7);
    // List 0 set to entry 2 ends up in settings byte 9.
    rig.find<QComboBox>("Combo_A_tg")->setCurrentIndex(2);
    rig.prompt.entries.clear();

    // The edits differ from what was read, so the write asks a question first; the answer is yes.
    rig.prompt.answer = true;  // yes, replace the values just read
    rig.click("Command_Write");
    ASSERT_TRUE(rig.window->engine().writing());
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_TRUE(rig.prompt.entries[0].question);
    rig.prompt.entries.clear();
    // While the write runs, clear, default, save and close each give a prompt and do nothing: the
    // grid still shows the read value and the window stays open.
    rig.click("Command_clear");
    rig.click("Command_def");
    rig.click("Command_save");
    rig.click("Command_close");
    ASSERT_EQ(rig.prompt.entries.size(), 4u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Read-write operating，don't clear operate .,");
    EXPECT_EQ(rig.prompt.entries[1].text, "Read-write operating，don't clear operate .,");
    EXPECT_EQ(rig.prompt.entries[2].text, "Read-write operating with transceiver .");
    EXPECT_EQ(rig.prompt.entries[3].text, "Read-write operating，don't close the window. ,");
    EXPECT_EQ(rig.cell(1, 1), " " + QString::number(before[kBase]));
    EXPECT_TRUE(rig.window->isVisible());

    ASSERT_TRUE(rig.runUntil([&] { return !rig.window->engine().busy(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Adjust parameters to the transceiver.");
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Complete writing Adjust parameters ");
    // The bar ends at 96, the last of the 32 labelled frames out of 33.
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 96);
    EXPECT_EQ(rig.radio.memory()[kBase + 32 + 1], 7);
    EXPECT_EQ(rig.radio.memory()[kSettingsAddress + 9], 2);
    for (int a = kBase + 22 * 16; a < kBase + 32 * 16; ++a)
        EXPECT_EQ(rig.radio.memory()[a], before[a]);
}

TEST(AlignmentWindow, FailedReadShowsTheFaultInPanelTwoAndTheBarAtZero) {
    Rig rig;
    // A short reply is not the factory one, so the read fails at linking.
    rig.radio.identity.form = sim::ReplyForm::Short;
    int failures = 0;
    QObject::connect(&rig.window->engine(), &link::TransferEngine::failed, [&] { ++failures; });
    rig.click("Command_read");
    ASSERT_TRUE(rig.runUntil([&] { return failures == 1; }));
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 0);
    // A failed read shows the fault in panel 2 and leaves the bar visible at 0, with no prompt.
    EXPECT_TRUE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Connecting with transceiver. ");
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(AlignmentWindow, SaveAndOpenThroughTheDialogs) {
    Rig rig;
    QTemporaryDir dir;
    ASSERT_TRUE(rig.read());
    rig.clickCell(5, 6);
    rig.pick(33);
    rig.find<QComboBox>("Combo_n_rf")->setCurrentIndex(81);
    rig.prompt.entries.clear();

    rig.click("Command_save");
    // An upper-case .ADJ name is accepted, and the file holds exactly the model's save bytes.
    rig.choose("Form_save_adj", dir.path(), "radio.ADJ");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete storing Adjust parameter.");
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "");
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    QFile saved(dir.filePath("radio.ADJ"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_EQ(content.count("\r\n"), 33);
    EXPECT_EQ(content, *rig.window->model().saveBytes(nullptr));

    // A bad file changes nothing.
    QFile bad(dir.filePath("bad.adj"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Cutting off the last 30 bytes leaves fewer than 726 numbers, so the open is refused and item
    // 5's default 140 stays in the cell.
    bad.write(content.left(content.size() - 30));
    bad.close();
    rig.click("Command_def");
    rig.prompt.entries.clear();
    rig.click("Command_open");
    rig.choose("Form_open_adj", dir.path(), "bad.adj");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_TRUE(rig.prompt.entries[0].text.contains("726"))
        << rig.prompt.entries[0].text.toStdString();
    EXPECT_EQ(rig.cell(5, 6), " 140");

    rig.click("Command_open");
    rig.choose("Form_open_adj", dir.path(), "radio.ADJ");
    ASSERT_EQ(rig.prompt.entries.size(), 2u);
    EXPECT_EQ(rig.prompt.entries[1].text, "Succeed fold the Adjust parameter from file.");
    // The good file restores the picked 33, now with a leading space, and list 81.
    EXPECT_EQ(rig.cell(5, 6), " 33");
    EXPECT_EQ(rig.find<QComboBox>("Combo_n_rf")->currentText(), "81");

    // An empty first value writes no file, and says so.
    rig.click("Command_clear");
    // After clear the first values are empty, so saving is refused and no file is written.
    rig.click("Command_save");
    rig.choose("Form_save_adj", dir.path(), "empty.adj");
    ASSERT_EQ(rig.prompt.entries.size(), 3u);
    EXPECT_EQ(rig.prompt.entries[2].text, "The alignment values to write cannot be empty.");
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.adj")));
}

// Values other than those just read replace the factory alignment only after a question that
// says how much changes; No sends nothing.
TEST(AlignmentWindow, WritingOtherValuesThanThoseReadAsksFirst) {
    const struct {
        const char* name;
        // Each case edits after a read; asks holds the start of the expected question.
        std::function<void(Rig&)> edit;
        const char* asks;  // nullptr: no question
    } cases[] = {
        {"read, then write", [](Rig&) {}, nullptr},
        {"default", [](Rig& r) { r.click("Command_def"); },
         "Writing replaces the factory alignment just read from the transceiver: 22 alignment "
         "items change at 14 alignment points, and 7 settings and 0 other records change."},
        {"one value", [](Rig& r) {
             r.clickCell(3, 2);
             r.pick(7);
         },
         "Writing replaces the factory alignment just read from the transceiver: 1 alignment "
         "items change at 1 alignment points, and 0 settings and 0 other records change."},
    };
    for (const auto& c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", yes" : ", no"));
            Rig rig;
            ASSERT_TRUE(rig.read());
            c.edit(rig);
            rig.prompt.entries.clear();
            rig.prompt.answer = yes;
            const qsizetype sent = rig.link->written.size();
            rig.click("Command_Write");
            if (c.asks) {
                ASSERT_EQ(rig.prompt.entries.size(), 1u);
                EXPECT_TRUE(rig.prompt.entries[0].question);
                EXPECT_TRUE(rig.prompt.entries[0].text.startsWith(QLatin1String(c.asks)))
                    << rig.prompt.entries[0].text.toStdString();
            } else {
                EXPECT_TRUE(rig.prompt.entries.empty());
            }
            // The write starts when no question is needed or the answer is yes.
            EXPECT_EQ(rig.window->engine().writing(), yes || !c.asks);
            rig.runUntil([&] { return !rig.window->engine().busy(); });
            // Answering No sends not a single byte.
            if (!yes && c.asks) {
                EXPECT_EQ(rig.link->written.size(), sent);
            }
        }
    }
}

TEST(AlignmentWindow, MainWindowOpensItFromTheAlignmentEntry) {
    AppState state;
    RecordingPrompt prompt;
    VirtualClock clock;
    // makeEditor lets the main window build the alignment editor from the entry.
    UiContext ctx{state,   prompt, clock, [] { return std::make_unique<FakeSerialLink>(); },
                  nullptr, true,   makeEditor, {}};
    MainWindow main(ctx);
    main.resize(1100, 800);
    main.show();
    QAction* entry = main.findChild<QAction*>("Adj_edit");
    ASSERT_TRUE(entry);
    // The entry is enabled by hand here.
    entry->setEnabled(true);  // as an accepted identification does
    entry->trigger();
    EditorWindow* editor = main.editor(EditorKind::Alignment);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->objectName(), "frm_Adj_test");
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_TRUE(sub);
    const QSize client = main.mdiArea()->viewport()->size();
    // The subwindow is the MDI client width divided by 1.055, within 2 pixels.
    EXPECT_NEAR(sub->width(), client.width() / 1.055, 2);
    // As high as the placement gives, or higher where all 22 items need it.
    EXPECT_GE(sub->height(), client.height() / 1.2 - 2);
    EXPECT_LE(sub->height(), client.height());
    auto* grid = editor->findChild<QTableWidget*>("MSF_Chann");
    ASSERT_TRUE(grid);
    QTest::qWait(20);  // the layout settles
    // All 22 items fit, so the grid shows no vertical scroll bar.
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "all 22 items show";
    QTest::mouseClick(editor->findChild<QPushButton*>("Command_close"), Qt::LeftButton);
    // Pending events run before the editor is looked up again, which it no longer is once it has
    // closed.
    QTest::qWait(0);
    EXPECT_FALSE(main.editor(EditorKind::Alignment));
}
