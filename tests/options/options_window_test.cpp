// frm_option with real widgets found by objectName, on virtual time with the simulated radio
// behind a fake line; message boxes are recorded.
#include "options/options_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::options;

namespace {


// Rig wires the window under test to fakes. Members are built in declaration order, so state,
// prompt, clock, core, pending and line exist before ctx captures them, and the window is made
// last in the constructor body. The link factory in ctx sends every block the window writes to the
// simulated radio. runUntil then delivers the radio's replies back through the fake line while it
// advances virtual time.
struct Rig {
    // chn picks Chinese captions. The language, the shared frequency limits, the port and the
    // radio's identity range are all set before the window exists, so the window is built against
    // them.
    explicit Rig(bool chn = false) {
        state.setLanguage(chn);
        state.setFreqLimits(136, 175);
        state.ports().set(1, QStringLiteral("/dev/fake"));
        core.identity.aLow = 136;
        core.identity.aHigh = 174;
        window = std::make_unique<OptionsWindow>(ctx);
        // The window is shown so that isVisible checks and QTest mouse clicks act on a visible
        // widget.
        window->show();
    }

    template <typename T>
    T* get(const char* name) {
        // EXPECT_TRUE records a failure naming the missing control but still returns null. A test
        // that goes on to dereference the result depends on the control existing, so some tests
        // ASSERT on it first.
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Each enum entry is mapped through its info table to the objectName of its control, so these
    // helpers find the same widgets the window registers.
    QComboBox* combo(List l) { return get<QComboBox>(listInfo(l).control); }
    QLineEdit* box(TextBox b) { return get<QLineEdit>(textInfo(b).control); }
    QCheckBox* check(Check c) { return get<QCheckBox>(checkInfo(c).control); }
    void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    /// A click on the box or circle of a check box or option button.
    static void tick(QAbstractButton* b) {
        // QTest clicks the centre of a widget by default. x = 8 at mid-height puts the click at
        // the left end instead.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    /// The user replaces the text of a box.
    void type(QLineEdit* edit, const QString& text) {
        // Selecting everything first makes the typed text replace the old text. An empty
        // replacement needs the Delete key, because keyClicks with no characters sends nothing.
        // Each key is a separate edit, so checks made on every change fire once per character.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    /// The user leaves a box with the tab key.
    static void leave(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
        // The focus-out is sent straight to the widget, so focus does not really move. The reason
        // travels with the event, and the tests depend on it: ActiveWindowFocusReason must not
        // count as leaving the box.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(w, &out);
    }
    /// The user picks an entry from a list.
    static void pick(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices. The
        // signal is emitted by hand so the window reacts as it would to a user picking an entry.
        emit c->activated(index);
    }

    /// Virtual time with the radio answering, until pred holds.
    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        // Each step is one virtual millisecond: test pred, hand over every reply collected so far
        // in one inject, then advance the clock. With the default maxMs of 60000 the loop gives up
        // after one virtual minute and returns pred() once more.
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (line && !pending.isEmpty()) {
                // pending is copied and cleared before inject, not after. Injecting can make the
                // window write again, and the responder then appends new replies to pending;
                // clearing afterwards would drop them.
                const QByteArray out = pending;
                pending.clear();
                line->inject(out);
            }
            clock.advance(1);
        }
        return pred();
    }
    bool idle() { return !window->engine().busy(); }

    // This is a reference into the simulated radio's memory by address. Writing it before a Read
    // sets what the radio reports, and reading it after a Write shows what the window sent.
    quint8& mem(int a) { return core.memory()[size_t(a)]; }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    sim::RadioCore core;
    QByteArray pending;
    test::FakeSerialLink* line = nullptr;
    // The factory keeps a raw pointer to the link it hands over, so line is null until the window
    // first opens a link. The link's time comes from the virtual clock. Replies are queued in
    // pending instead of being answered at once, so they arrive on the next runUntil step.
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      auto l = std::make_unique<test::FakeSerialLink>();
                      line = l.get();
                      l->now = [this] { return clock.now(); };
                      l->responder = [this](const QByteArray& b) { pending += core.feed(b); };
                      return l;
                  },
                  {},
                  false, {}, {}};
    std::unique_ptr<OptionsWindow> window;
};

}  // namespace

TEST(OptionsWindow, EveryControlByNameWithEnglishCaptionsAndDefaults) {
    Rig rig;
    EXPECT_EQ(rig.window->objectName(), "frm_option");
    EXPECT_EQ(rig.window->windowTitle(), "Optional Features");
    for (int i = 0; i < kListCount; ++i) {
        const ListInfo& info = listInfo(List(i));
        QComboBox* c = rig.combo(List(i));
        ASSERT_TRUE(c);
        // Each list must hold exactly the number of entries given by listSize and start on its
        // table's default index.
        EXPECT_EQ(c->count(), listSize(List(i))) << info.control;
        EXPECT_EQ(c->currentIndex(), info.defaultIndex) << info.control;
        // Not every list has a label. caption.in(false) picks the English caption, matching the
        // English Rig.
        if (info.label) {
            auto* label = rig.get<QLabel>(info.label);
            if (label) {
                EXPECT_EQ(label->text(), info.caption.in(false)) << info.label;
            }
        }
    }
    for (int i = 0; i < kCheckCount; ++i) {
        QCheckBox* c = rig.check(Check(i));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->text(), checkInfo(Check(i)).caption.in(false));
        EXPECT_EQ(c->isChecked(), checkInfo(Check(i)).defaultSet) << checkInfo(Check(i)).control;
    }
    const std::pair<TextBox, const char*> texts[] = {
        {TextBox::ChannTotal, "128"}, {TextBox::FreqA, "136.02500"}, {TextBox::FreqB, "174.62500"},
        {TextBox::MenuPwd, "271946"}, {TextBox::PvfoD0, "136"},      {TextBox::PvfoD1, "174"},
        {TextBox::PvfoT0, "136"},     {TextBox::PvfoT1, "174"}};
    // These are the default texts of the eight text boxes, as shown before any edit or transfer.
    for (auto [b, t] : texts) EXPECT_EQ(rig.box(b)->text(), t) << textInfo(b).control;
    const std::pair<const char*, const char*> captions[] = {
        {"Frame_Mode", "Work Mode"},          {"Frame_band", "Work Band"},
        {"Frame_Chann", "Channel Mode"},      {"Frame_A", "A Band Frequency Mode"},
        {"Frame_B", "B Band Frequency Mode"},
    };
    for (auto [name, caption] : captions) EXPECT_EQ(rig.get<QGroupBox>(name)->title(), caption);
    const std::pair<const char*, const char*> options[] = {{"Option_freq", "Frequency "},
                                                           {"Option_chann", "Channel"},
                                                           {"Option_band_a", "A Band"},
                                                           {"Option_band_b", "B Bans"}};
    for (auto [name, caption] : options) EXPECT_EQ(rig.get<QRadioButton>(name)->text(), caption);
    EXPECT_TRUE(rig.get<QRadioButton>("Option_freq")->isChecked());
    EXPECT_TRUE(rig.get<QRadioButton>("Option_band_a")->isChecked());
    const std::pair<const char*, const char*> buttons[] = {
        {"Command_read", "Read"}, {"Command_Write", "Write"}, {"Command_def", "Default"},
        {"Command_save", "Save"}, {"Command_open", "Open"},   {"Command_close", "Close"}};
    for (auto [name, caption] : buttons) EXPECT_EQ(rig.get<QPushButton>(name)->text(), caption);
    const std::pair<const char*, const char*> labels[] = {
        {"Label_Cht", "CHT"},          {"Label_MODE_PASS", "Mode Change Password"},
        {"Label_rf", "RX From"},       {"Label_rt", "to"},
        {"Label_tf", "TX From"},       {"Label_tt", "to"},
        {"Label_Freq_a", "Frequency"}, {"Label_Freq_b", "Frequency"}};
    for (auto [name, caption] : labels) EXPECT_EQ(rig.get<QLabel>(name)->text(), caption);
    // The progress bar stays hidden and the status label empty until a transfer starts.
    EXPECT_FALSE(rig.get<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_TRUE(rig.get<QLabel>("Label_tr_count")->text().isEmpty());
    EXPECT_TRUE(rig.combo(List::TdrAb)->isEnabled());
    EXPECT_EQ(rig.combo(List::OffsetA)->currentText(), "00.600");
}

TEST(OptionsWindow, ChineseCaptionsStayWhenTheLanguageChanges) {
    Rig rig(true);
    // Rig(true) builds the window with Chinese captions, and list entries are built in that
    // language too.
    EXPECT_EQ(rig.window->windowTitle(), "可选参数编辑");
    EXPECT_EQ(rig.get<QPushButton>("Command_Write")->text(), "写  入");
    EXPECT_EQ(rig.get<QLabel>("Label_Tot")->text(), "发射超时定时器（秒）");
    EXPECT_EQ(rig.get<QGroupBox>("Frame_A")->title(), "Ａ段频率模式");
    EXPECT_EQ(rig.check(Check::AlarmVantorOld)->text(), "报警时是否兼容Vantor系列旧版");
    EXPECT_EQ(rig.combo(List::Voice)->currentText(), "英语");

    // The captions and list entries built in Chinese stay as they are after the language is
    // switched to English.
    rig.state.setLanguage(false);
    EXPECT_EQ(rig.get<QPushButton>("Command_Write")->text(), "写  入");
    EXPECT_EQ(rig.combo(List::Voice)->itemText(2), "中文");
    // Messages follow the language of the moment they are shown.
    rig.type(rig.box(TextBox::ChannTotal), "");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Channel select from 1 to 128 .");
}

TEST(OptionsWindow, ActivationShowsTheSharedChannelTotal) {
    Rig rig;
    rig.type(rig.box(TextBox::ChannTotal), "60");
    rig.state.setChannTotal(77);
    // Activation reloads the box from the shared channel total, overwriting the 60 that was typed
    // but never committed by leaving the box.
    rig.window->notifyActivated();
    EXPECT_EQ(rig.box(TextBox::ChannTotal)->text(), "77");
}

TEST(OptionsWindow, ChannelTotalBoxChecksEveryChangeAndSetsTheTotalOnLeaving) {
    Rig rig;
    QLineEdit* total = rig.box(TextBox::ChannTotal);
    // Emptying the box is refused on the spot: the text returns to 128 and exactly one message is
    // shown.
    rig.type(total, "");
    EXPECT_EQ(total->text(), "128");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.lastText(), "Channel select from 1 to 128 .");
    // 12.6 stays as typed with no message, and the shared total is untouched until the box is
    // left.
    rig.type(total, "12.6");
    EXPECT_EQ(total->text(), "12.6");
    EXPECT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.state.channTotal(), 128);
    Rig::leave(total);
    // On leaving, 12.6 becomes 13, so the value is rounded rather than truncated, which would give
    // 12.
    EXPECT_EQ(rig.state.channTotal(), 13);
}

TEST(OptionsWindow, FrequencyBoxRewritesOnLeaving) {
    Rig rig;
    QLineEdit* freq = rig.box(TextBox::FreqA);
    rig.type(freq, "145.6125");
    // Losing focus because another window became active leaves the text as typed.
    Rig::leave(freq, Qt::ActiveWindowFocusReason);  // switching windows is not leaving
    EXPECT_EQ(freq->text(), "145.6125");
    Rig::leave(freq);
    // Leaving with Tab rewrites the value to five decimals: 145.6125 becomes 145.61250, with no
    // message.
    EXPECT_EQ(freq->text(), "145.61250");
    EXPECT_TRUE(rig.prompt.entries.empty());
    // 120 lies below the 136 lower limit set in Rig. The box falls back to 136.02500, the model
    // follows, and the message title is "Operate prompt" in lower case.
    rig.type(freq, "120");
    Rig::leave(freq);
    EXPECT_EQ(freq->text(), "136.02500");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Over the range of Work frequency .");
    EXPECT_EQ(rig.window->model().text(TextBox::FreqA), "136.02500");
}

TEST(OptionsWindow, LimitBoxesFollowEachOther) {
    Rig rig;
    // Typing into a box changes nothing else; only leaving PvfoD0 adjusts the other boxes.
    rig.type(rig.box(TextBox::PvfoT0), "140");
    rig.type(rig.box(TextBox::PvfoT1), "145");
    rig.type(rig.box(TextBox::PvfoD0), "150");
    Rig::leave(rig.box(TextBox::PvfoD0));
    // The TX boxes hold 140 and 145, both below the new RX lower limit of 150, and both are raised
    // to 150.
    EXPECT_EQ(rig.box(TextBox::PvfoT0)->text(), "150");
    EXPECT_EQ(rig.box(TextBox::PvfoT1)->text(), "150");
    // 130 lies under the working lower limit of 136. PvfoD0 is put back to 136 and PvfoD1 shows
    // 174 again.
    rig.type(rig.box(TextBox::PvfoD0), "130");
    Rig::leave(rig.box(TextBox::PvfoD0));
    EXPECT_EQ(rig.box(TextBox::PvfoD0)->text(), "136");
    EXPECT_EQ(rig.box(TextBox::PvfoD1)->text(), "174");
    EXPECT_EQ(rig.prompt.lastText(),
              "Receive frequency of lower limit can't less than the lowest of work frequency. ");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
}

TEST(OptionsWindow, InterlocksThroughClicks) {
    Rig rig;
    // Ticking ChannSyn clears Tdr and disables the TdrAb list. Ticking Tdr afterwards keeps
    // ChannSyn checked and enables the list again.
    Rig::tick(rig.check(Check::ChannSyn));
    EXPECT_FALSE(rig.check(Check::Tdr)->isChecked());
    EXPECT_FALSE(rig.combo(List::TdrAb)->isEnabled());
    Rig::tick(rig.check(Check::Tdr));
    EXPECT_TRUE(rig.check(Check::Tdr)->isChecked());
    EXPECT_TRUE(rig.check(Check::ChannSyn)->isChecked());
    EXPECT_TRUE(rig.combo(List::TdrAb)->isEnabled());

    Rig::tick(rig.check(Check::Comp));
    EXPECT_TRUE(rig.check(Check::Comp)->isChecked());
    // Choosing entry 3 of ScrB unticks Comp. With ScrA on entry 1, ticking Comp sets both
    // scrambler lists to OFF.
    Rig::pick(rig.combo(List::ScrB), 3);
    EXPECT_FALSE(rig.check(Check::Comp)->isChecked());
    Rig::pick(rig.combo(List::ScrA), 1);
    Rig::tick(rig.check(Check::Comp));
    EXPECT_EQ(rig.combo(List::ScrA)->currentText(), "OFF");
    EXPECT_EQ(rig.combo(List::ScrB)->currentText(), "OFF");
}

TEST(OptionsWindow, TypedTextThatIsNoEntrySelectsTheFirst) {
    Rig rig;
    QComboBox* tot = rig.combo(List::Tot);
    // Tot is an editable combo. Text that matches no entry falls back to entry 0, "15", in both
    // the widget and the model.
    rig.type(tot->lineEdit(), "abc");
    Rig::leave(tot);
    EXPECT_EQ(tot->currentText(), "15");
    EXPECT_EQ(rig.window->model().index(List::Tot), 0);
    rig.type(tot->lineEdit(), "300");
    // Return commits the typed 300, and the model then gives 300 as the list's text.
    QTest::keyClick(tot->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rig.window->model().listText(List::Tot, false), "300");

    QComboBox* tone = rig.combo(List::RToneA);
    rig.type(tone->lineEdit(), "123.4");
    Rig::leave(tone);
    // A tone that matches no entry shows OFF. Leaving the box without typing keeps entry 5, 77.0.
    EXPECT_EQ(tone->currentText(), "OFF");
    // Leaving without typing keeps what is shown.
    Rig::pick(tone, 5);
    Rig::leave(tone);
    EXPECT_EQ(tone->currentText(), "77.0");
}

TEST(OptionsWindow, DefaultButtonRestoresEverything) {
    Rig rig;
    Rig::pick(rig.combo(List::Sql), 1);
    Rig::tick(rig.check(Check::Beep));
    ASSERT_FALSE(rig.check(Check::Beep)->isChecked());
    ASSERT_TRUE(rig.window->model().channelMode() == false);
    Rig::tick(rig.get<QRadioButton>("Option_chann"));
    ASSERT_TRUE(rig.window->model().channelMode());
    // After the list, check, option button and password edits above, the shared total is also
    // changed outside the window, so Default has to restore it as well.
    rig.type(rig.box(TextBox::MenuPwd), "111111");
    rig.state.setChannTotal(50);
    rig.click("Command_def");
    EXPECT_EQ(rig.combo(List::Sql)->currentText(), "5");
    EXPECT_TRUE(rig.check(Check::Beep)->isChecked());
    EXPECT_TRUE(rig.get<QRadioButton>("Option_freq")->isChecked());
    EXPECT_EQ(rig.box(TextBox::MenuPwd)->text(), "271946");
    // Default resets the shared channel total to 128 along with the box and keeps the progress bar
    // hidden.
    EXPECT_EQ(rig.state.channTotal(), 128);
    EXPECT_EQ(rig.box(TextBox::ChannTotal)->text(), "128");
    EXPECT_FALSE(rig.get<QProgressBar>("ProgressBar1")->isVisible());
}

TEST(OptionsWindow, ReadAndWriteThroughTheButtons) {
    Rig rig;
    // The expectations below pair these radio bytes with the fields they fill. The byte 100 at
    // 0x0E20+46 gives the channel total, 1 at +44 gives channel mode, the digits 14550000 from
    // 0x0F00+8 give FreqA 145.50000, and zeroed bytes from 0x0F00+16 to +21 go with an offset of
    // 00.000.
    rig.mem(0x0E20 + 46) = 100;
    rig.mem(0x0E20 + 44) = 1;
    for (int k = 0; k < 8; ++k) rig.mem(0x0F00 + 8 + k) = quint8("14550000"[k] - '0');
    for (int k = 16; k < 22; ++k) rig.mem(0x0F00 + k) = 0;
    rig.mem(0x0F20 + 22) = 0x05;  // 26.1 Hz: a tone the list lacks
    rig.mem(0x0F20 + 23) = 0x01;
    rig.click("Command_read");
    // The status label changes as soon as Read is clicked, before any virtual time passes.
    EXPECT_EQ(rig.get<QLabel>("Label_tr_count")->text(), "Connecting with transceiver. ");
    ASSERT_TRUE(rig.runUntil([&] { return rig.idle(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.get<QLabel>("Label_tr_count")->text(), "Read optional parameters in gear. ");
    EXPECT_TRUE(rig.get<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.get<QProgressBar>("ProgressBar1")->value(), 100);
    EXPECT_EQ(rig.box(TextBox::ChannTotal)->text(), "100");
    EXPECT_EQ(rig.state.channTotal(), 100);
    EXPECT_TRUE(rig.get<QRadioButton>("Option_chann")->isChecked());
    EXPECT_EQ(rig.box(TextBox::FreqA)->text(), "145.50000");
    EXPECT_EQ(rig.combo(List::OffsetA)->currentText(), "00.000");
    // A read tone missing from the list leaves index -1 with its value as text, and leaving the
    // box keeps it.
    EXPECT_EQ(rig.combo(List::RToneB)->currentIndex(), -1);
    EXPECT_EQ(rig.combo(List::RToneB)->currentText(), "26.1");
    Rig::leave(rig.combo(List::RToneB));
    EXPECT_EQ(rig.combo(List::RToneB)->currentText(), "26.1");

    // 0x0E20 to 0x0F3F is filled with 0xEE, so every checked byte afterwards must have been
    // written by the window.
    for (int a = 0x0E20; a < 0x0F40; ++a) rig.mem(a) = 0xEE;
    rig.click("Command_Write");
    ASSERT_TRUE(rig.runUntil([&] { return rig.idle(); }));
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing optional parameters to the transceiver.");
    EXPECT_EQ(rig.get<QLabel>("Label_tr_count")->text(), "Complete writing optional parameters ");
    EXPECT_EQ(rig.mem(0x0E20 + 46), 100);
    EXPECT_EQ(rig.mem(0x0F20 + 22), 0x05);
    EXPECT_EQ(rig.mem(0x0F20 + 23), 0x01);
    // The byte at 0x0F00+9 is 4, the second digit of 14550000, written back from FreqA.
    EXPECT_EQ(rig.mem(0x0F00 + 9), 4);
    EXPECT_EQ(rig.mem(0x0EC0), 0);
}

TEST(OptionsWindow, NothingChangesUnderARunningTransfer) {
    Rig rig;
    QTemporaryDir dir;
    OptionsModel other(rig.state);
    other.setIndex(List::Tot, 20);
    // The file written here differs from the defaults only in Tot, entry 20.
    ASSERT_TRUE(number_file::writeFile(dir.filePath("other.menu"), other.fileBytes(), nullptr));

    // A dialog opened while idle, confirmed while the write runs.
    rig.click("Command_open");
    auto* dialog = rig.window->findChild<FileChooser*>("Form_open_menu");
    ASSERT_TRUE(dialog);
    dialog->setDirectory(dir.path());
    rig.click("Command_Write");
    ASSERT_TRUE(rig.window->engine().writing());
    // Earlier messages are dropped so that lastText checks only see replies given during the
    // write.
    rig.prompt.entries.clear();

    dialog->findChild<QLineEdit*>("Text1")->setText("other.menu");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command_enter"), Qt::LeftButton);
    EXPECT_EQ(rig.prompt.lastText(), "Read-write operating with transceiver .");
    // A file confirmed while the write runs is refused: Tot keeps its default, 60.
    EXPECT_EQ(rig.combo(List::Tot)->currentText(), "60");

    const std::pair<const char*, const char*> refused[] = {
        {"Command_close", "Read-write operating，don't close the window.,"},
        {"Command_def", "Read-write operating with transceiver ."},
        {"Command_read", "Read-write operating with transceiver ."},
        {"Command_Write", "Read-write operating with transceiver ."},
        {"Command_save", "Read-write operating with transceiver ."},
    };
    for (auto [button, message] : refused) {
        rig.click(button);
        EXPECT_EQ(rig.prompt.lastText(), message) << button;
        EXPECT_EQ(rig.prompt.entries.back().title, "Operate prompt") << button;
    }
    // Save is refused before its dialog is ever created.
    EXPECT_FALSE(rig.window->findChild<FileChooser*>("Form_save_menu"));
    // close() stands for the window's close box. The close is refused with a message and the
    // window stays visible.
    rig.window->close();  // the close box
    EXPECT_EQ(rig.prompt.lastText(), "Read-write operating，don't close the window.,");
    EXPECT_TRUE(rig.window->isVisible());

    ASSERT_TRUE(rig.runUntil([&] { return rig.idle(); }));
    // After the write ends, the byte at 0x0E20+6 holds 3, the value the defaults send.
    EXPECT_EQ(rig.mem(0x0E20 + 6), 3);  // the defaults went out, not the file
    rig.click("Command_close");
    EXPECT_FALSE(rig.window->isVisible());
}

// A radio that identified at start-up, then stays silent: a second Read while the first waits
// between two attempts is refused, as are Close and the close box; the first still makes its
// four attempts and reports, and the window is usable again.
TEST(OptionsWindow, ASecondReadDuringARetryPauseWedgesNothing) {
    // A second Read arrives after 1600 and after 2100 virtual ms, both while the first Read is
    // waiting between attempts.
    for (const int secondMs : {1600, 2100}) {
        SCOPED_TRACE(secondMs);
        Rig rig;
        rig.core.faults.silent = true;
        rig.click("Command_read");
        ASSERT_TRUE(rig.window->engine().reading());
        rig.clock.advance(secondMs);
        rig.prompt.entries.clear();
        rig.click("Command_read");
        rig.click("Command_close");
        rig.window->close();  // the close box
        // Read, Close and the close box are each refused once, in that order.
        ASSERT_EQ(rig.prompt.entries.size(), 3u);
        EXPECT_EQ(rig.prompt.entries[0].text, "Read-write operating with transceiver .");
        EXPECT_EQ(rig.prompt.entries[1].text, "Read-write operating，don't close the window.,");
        EXPECT_EQ(rig.prompt.entries[2].text, "Read-write operating，don't close the window.,");
        EXPECT_TRUE(rig.window->isVisible());
        ASSERT_TRUE(rig.runUntil([&] { return rig.idle(); }, 20000));
        // The radio's log shows four link frames, one for each attempt, and the shared state's
        // panel 2 reports the fault.
        EXPECT_EQ(rig.core.frameLog().filter("link").size(), 4);
        EXPECT_EQ(rig.state.panel(2), "Communication fault.");
        rig.click("Command_close");
        EXPECT_FALSE(rig.window->isVisible());
    }
}

TEST(OptionsWindow, FilesThroughTheDialogs) {
    Rig rig;
    QTemporaryDir dir;
    // confirm fills in and enters the named dialog, then delivers DeferredDelete events. Any
    // dialog queued with deleteLater is then destroyed before the next findChild searches for a
    // dialog of the same name.
    auto confirm = [&](const char* dialogName, const QString& name) {
        auto* dialog = rig.window->findChild<FileChooser*>(QLatin1String(dialogName));
        ASSERT_TRUE(dialog) << dialogName;
        dialog->setDirectory(dir.path());
        dialog->findChild<QLineEdit*>("Text1")->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command_enter"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    Rig::pick(rig.combo(List::Tot), 9);
    rig.click("Command_save");
    confirm("Form_save_menu", "a.menu");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing optional parameters.");
    QFile saved(dir.filePath("a.menu"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file holds exactly the model's fileBytes.
    EXPECT_EQ(saved.readAll(), rig.window->model().fileBytes());

    rig.click("Command_def");
    rig.click("Command_open");
    confirm("Form_open_menu", "a.menu");
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the optional parameters from file.");
    // Reloading after Default brings back entry 9 of Tot, shown as 150.
    EXPECT_EQ(rig.combo(List::Tot)->currentText(), "150");

    // Refused files change nothing.
    QFile bad(dir.filePath("bad.menu"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file holds only three numbers, and the message it raises says so.
    bad.write(" 1  2  3 \r\n");
    bad.close();
    Rig::pick(rig.combo(List::Tot), 1);
    const QByteArray before = rig.window->model().fileBytes();
    // Neither a malformed file nor a missing one changes the model or the Tot list, which stays on
    // entry 1, 30.
    for (const char* name : {"bad.menu", "missing.menu"}) {
        rig.click("Command_open");
        confirm("Form_open_menu", QString::fromLatin1(name));
        EXPECT_EQ(rig.prompt.entries.back().title, "Operate Prompt");
        EXPECT_EQ(rig.window->model().fileBytes(), before) << name;
        EXPECT_EQ(rig.combo(List::Tot)->currentText(), "30") << name;
    }
    // The second-to-last message belongs to bad.menu and the last to missing.menu.
    EXPECT_TRUE(rig.prompt.entries[rig.prompt.entries.size() - 2].text.contains("holds 3 numbers"));
    EXPECT_TRUE(rig.prompt.lastText().contains("does not exist"));

    // A save that cannot be made leaves the file that was there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.menu"));
    rig.click("Command_save");
    confirm("Form_save_menu", "sub.menu");
    EXPECT_TRUE(rig.prompt.lastText().startsWith("Cannot save the file"));
    EXPECT_TRUE(QFileInfo(dir.filePath("sub.menu")).isDir());
}

// Every editor guards its unsaved edits: Read over an edit asks first; Cancel keeps the edit
// and starts nothing, Discard reads.
TEST(OptionsWindow, ReadOverAnUnsavedEditAsksFirst) {
    Rig rig;
    // Picking an entry counts as an unsaved edit.
    Rig::pick(rig.combo(List::Tot), 5);
    rig.prompt.saveChoice = SaveChoice::Cancel;
    rig.click("Command_read");
    // Cancel is asked once, starts no transfer and keeps entry 5.
    EXPECT_EQ(rig.prompt.saveQuestions.size(), 1u);
    EXPECT_FALSE(rig.window->engine().busy());
    EXPECT_EQ(rig.combo(List::Tot)->currentIndex(), 5);

    rig.prompt.saveChoice = SaveChoice::Discard;
    rig.click("Command_read");
    EXPECT_EQ(rig.prompt.saveQuestions.size(), 2u);
    // Discard lets the read start at once.
    EXPECT_TRUE(rig.window->engine().reading());
    ASSERT_TRUE(rig.runUntil([&] { return rig.idle(); }));
    // What was read is nothing unsaved: closing asks nothing.
    rig.click("Command_close");
    // Data just read counts as saved, so Close raises no further question.
    EXPECT_EQ(rig.prompt.saveQuestions.size(), 2u);
    EXPECT_FALSE(rig.window->isVisible());
}
