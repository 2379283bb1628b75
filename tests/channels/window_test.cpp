// The channel editor window, used as a user would: real widgets found by their control
// names, the radio played by the simulated radio's core on virtual time.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QUndoStack>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "channels/channel_window.h"
#include "channels/channels_area.h"
#include "demo_rows.h"
#include "dialogs/file_chooser.h"
#include "fake_serial_link.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::channels;
using corvane::sim::RadioCore;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {


struct Rig {
    explicit Rig(bool chinese = false) {
        state.setLanguage(chinese);
        state.ports().set(1, "/dev/fake");
        ChannelsArea(state).fillDemo(core.memory().data());
        window = std::make_unique<ChannelWindow>(ctx);
        window->resize(1100, 700);
        window->show();
    }

    template <typename T>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QTableView* grid() const { return find<QTableView>("MSF_Chann"); }
    QLineEdit* textEdit() const { return find<QLineEdit>("Text_Edit"); }
    QComboBox* comboEdit() const { return find<QComboBox>("Combo_edit"); }
    void click(const char* button) const { find<QPushButton>(button)->click(); }
    QString cell(int row, int col) const {
        return grid()->model()->index(row, col).data().toString();
    }

    /// A click on a cell of the grid (grid rows from 0).
    void clickCell(int row, int col) const {
        QTableView* g = grid();
        const QModelIndex index = g->model()->index(row, col);
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
    void type(QWidget* w, const QString& text) const { QTest::keyClicks(w, text); }
    void enter(QWidget* w) const { QTest::keyClick(w, Qt::Key_Return); }

    /// Runs virtual time, the radio answering, until pred holds.
    template <typename P>
    bool run(P pred, int maxMs = 120000) {
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (!pending.isEmpty() && line) {
                const QByteArray bytes = pending;
                pending.clear();
                line->inject(bytes);
            }
            clock.advance(1);
        }
        return pred();
    }
    bool said(const QString& text) const {
        for (const auto& e : prompt.entries)
            if (e.text == text) return true;
        return false;
    }

    AppState state;
    RecordingPrompt prompt;
    VirtualClock clock;
    RadioCore core;
    FakeSerialLink* line = nullptr;
    QByteArray pending;
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      auto l = std::make_unique<FakeSerialLink>();
                      l->responder = [this](const QByteArray& b) { pending += core.feed(b); };
                      line = l.get();
                      return std::unique_ptr<link::SerialLink>(std::move(l));
                  },
                  nullptr,
                  false, {}, {}};
    std::unique_ptr<ChannelWindow> window;
};

}  // namespace

TEST(ChannelWindow, CaptionsInBothLanguages) {
    struct Case {
        bool chinese;
        const char* title;
        const char* read;
        const char* close;
        const char* column1;
        const char* column8;
        const char* column16;
    };
    const Case cases[] = {
        {false, "Channel Information", "Read", "Close", "RX Frequency", " OptSingal ", " CH-Name "},
        {true, "信道参数编辑", "读 取", "关 闭", "接收频率(MHZ)", "可选信令", "信道名称"},
    };
    for (const Case& c : cases) {
        Rig rig(c.chinese);
        EXPECT_EQ(rig.window->objectName(), "frm_chann");
        EXPECT_EQ(rig.window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(rig.find<QPushButton>("Command_read")->text(), QString::fromUtf8(c.read));
        EXPECT_EQ(rig.find<QPushButton>("Command_close")->text(), QString::fromUtf8(c.close));
        for (const char* b : {"Command_Write", "Command_clear", "Command_save", "Command_open"})
            EXPECT_TRUE(rig.find<QPushButton>(b));
        EXPECT_TRUE(rig.find<QLabel>("Label_chann"));
        EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
        EXPECT_FALSE(rig.textEdit()->isVisible());
        QAbstractItemModel* g = rig.grid()->model();
        const auto header = [g](int c, int role = Qt::DisplayRole) {
            return g->headerData(c, Qt::Horizontal, role);
        };
        ASSERT_EQ(g->columnCount(), 17);
        EXPECT_EQ(g->rowCount(), 128);
        EXPECT_EQ(header(1).toString(), QString::fromUtf8(c.column1));
        EXPECT_EQ(header(8).toString(), QString::fromUtf8(c.column8));
        EXPECT_EQ(header(16).toString(), QString::fromUtf8(c.column16));
        EXPECT_EQ(header(8, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
                  c.chinese ? 0 : int(Qt::AlignHCenter));
        EXPECT_EQ(rig.cell(127, 0), "127");
        // The Edit menu of the window, in its language.
        EXPECT_EQ(rig.window->editAction("Edit_paste")->text(), c.chinese ? QString::fromUtf8("粘贴") : "Paste");
        EXPECT_EQ(rig.window->editAction("Edit_move_up")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Up));
        EXPECT_EQ(g->headerData(0, Qt::Vertical).toString(), "0");
    }
}

TEST(ChannelWindow, EnteringAChannelByHand) {
    Rig rig;
    rig.clickCell(0, 1);
    QLineEdit* text = rig.textEdit();
    ASSERT_TRUE(text->isVisible());
    rig.type(text, "446.00625");
    rig.enter(text);
    EXPECT_EQ(rig.cell(0, 1), "446.00625");
    EXPECT_EQ(rig.cell(0, 2), "446.00625");
    EXPECT_EQ(rig.cell(0, 3), "OFF");
    EXPECT_EQ(rig.cell(0, 4), "");  // Enter leaves the transmit tone to be chosen
    EXPECT_EQ(rig.cell(0, 13), "ON");
    // Enter went on to the transmit frequency.
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "446.00625");
    rig.enter(text);

    // Then the receive tone list.
    QComboBox* combo = rig.comboEdit();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(combo->currentText(), "OFF");
    EXPECT_EQ(combo->count(), 261);
    rig.type(combo, "D0");
    rig.type(combo->lineEdit(), "77");
    EXPECT_EQ(combo->currentText(), "OFF");           // typing changes nothing
    combo->setCurrentIndex(combo->findText("88.5"));  // a pick from the list
    rig.enter(combo);
    EXPECT_EQ(rig.cell(0, 3), "88.5");
    // The transmit tone list is next, as the row has a transmit frequency.
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "");
    combo->setCurrentIndex(combo->findText("D754I"));
    rig.enter(combo);
    EXPECT_EQ(rig.cell(0, 4), "D754I");
    EXPECT_EQ(combo->count(), 2);  // power: HIGH, LOW

    // The bytes of the record just encoded are shown.
    EXPECT_EQ(rig.find<QLabel>("Label_chann")->text(),
              " 37 6 96 68 37 6 96 68 117 3 210 0 0 0 0 68");
    EXPECT_TRUE(rig.prompt.entries.empty());
}

// Esc leaves a cell as it was; a character typed on a cell starts editing it with that
// character; typing in an open tone list stays in that cell.
TEST(ChannelWindow, KeyboardEditingOfTheGrid) {
    Rig rig;
    rig.clickCell(0, 1);
    QLineEdit* text = rig.textEdit();
    rig.type(text, "44");
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(text->isVisible());
    rig.clickCell(3, 1);  // leaving the cell takes nothing
    EXPECT_EQ(rig.cell(0, 1), "");
    QTest::keyClick(text, Qt::Key_Escape);

    rig.grid()->setCurrentIndex(rig.grid()->model()->index(1, 1));
    rig.grid()->setFocus();
    QTest::keyClicks(rig.grid(), "4");
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "4");
    rig.type(text, "46.00625");
    rig.enter(text);
    EXPECT_EQ(rig.cell(1, 1), "446.00625");
    rig.enter(text);  // on to the receive tone list
    QComboBox* combo = rig.comboEdit();
    ASSERT_TRUE(combo->isVisible());
    rig.type(combo, "D");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(rig.grid()->currentIndex(), rig.grid()->model()->index(1, 3));
    EXPECT_EQ(rig.cell(1, 3), "OFF");
    EXPECT_TRUE(rig.prompt.entries.empty());
}

TEST(ChannelWindow, RefusedEntriesSayWhy) {
    Rig rig;
    rig.clickCell(2, 1);
    rig.type(rig.textEdit(), "480");
    rig.enter(rig.textEdit());
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Over the range of receive frequency .");
    EXPECT_EQ(rig.cell(2, 1), "400.00000");
    EXPECT_EQ(rig.cell(2, 5), "HIGH");

    // A seven-letter name, taken when the cell is left.
    rig.clickCell(2, 16);
    rig.type(rig.textEdit(), "abcdefg");
    rig.clickCell(3, 2);
    ASSERT_EQ(rig.prompt.entries.size(), 2u);
    EXPECT_EQ(rig.prompt.entries[1].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[1].text, "The letter of channel name max 6 bit . ");
    EXPECT_EQ(rig.cell(2, 16), "ABCDEF");

    // A transmit frequency without a receive frequency.
    ASSERT_TRUE(rig.textEdit()->isVisible());
    rig.type(rig.textEdit(), "446");
    rig.enter(rig.textEdit());
    EXPECT_EQ(rig.prompt.lastText(), "Please input the receive frequency in advance.");
    EXPECT_EQ(rig.cell(3, 2), "");
    // Both frequencies empty: Enter goes on to the next row's receive frequency.
    EXPECT_EQ(rig.grid()->currentIndex().row(), 4);
    EXPECT_EQ(rig.grid()->currentIndex().column(), 1);
    EXPECT_TRUE(rig.textEdit()->isVisible());
}

TEST(ChannelWindow, RowsFollowTheChannelTotalOnActivation) {
    Rig rig;
    rig.state.setChannTotal(10);
    EXPECT_EQ(rig.grid()->model()->rowCount(), 128);
    rig.window->notifyActivated();
    EXPECT_EQ(rig.grid()->model()->rowCount(), 10);
    EXPECT_EQ(rig.window->sheet().rows(), 10);
    EXPECT_EQ(rig.grid()->model()->headerData(9, Qt::Vertical).toString(), "9");
}

TEST(ChannelWindow, ReadAndWriteWithTheRadio) {
    Rig rig;
    rig.click("Command_read");
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Connecting with transceiver. ");
    // A cell opened while the read runs does not overwrite what the read brings.
    rig.clickCell(0, 1);
    rig.type(rig.textEdit(), "999");
    ASSERT_TRUE(rig.run([&] { return rig.said("Complete reading data from the transceiver."); }));
    EXPECT_FALSE(rig.textEdit()->isVisible());
    rig.clickCell(1, 2);
    EXPECT_EQ(rig.cell(0, 1), "446.00625");
    rig.prompt.entries.clear();
    test::expectDemoRows(rig.window->sheet(), 128);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(rig.cell(r, c), rig.window->sheet().text(r + 1, c)) << r << " " << c;
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Read Channel Data is Ok ！");
    EXPECT_TRUE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QProgressBar>("ProgressBar1")->value(), 100);

    // A new channel 12, then write.
    rig.clickCell(12, 1);
    rig.type(rig.textEdit(), "450");
    rig.enter(rig.textEdit());
    rig.click("Command_Write");
    rig.click("Command_read");
    rig.click("Command_clear");
    rig.click("Command_close");
    ASSERT_EQ(rig.prompt.entries.size(), 3u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Read-write operating with transceiver .");
    EXPECT_EQ(rig.prompt.entries[1].text, "Read-write operating，don't clear operate .,");
    EXPECT_EQ(rig.prompt.entries[2].text, "Read-write operating，don't close the window. ,");
    ASSERT_TRUE(rig.run([&] { return rig.said("Complete writing the data to transceiver."); }));
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "Channel Data Writed ！");
    const auto& m = rig.core.memory();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&m[12 * 16]), 4),
              QByteArray::fromHex("00000045"));
    EXPECT_EQ(m[12 * 16 + 15], 0x44);      // W and scan add, the defaults
    EXPECT_EQ(m[0x1000 + 12 * 16], 0xFF);  // no name

    // Clear empties the grid and hides the progress.
    rig.click("Command_clear");
    EXPECT_EQ(rig.cell(0, 1), "");
    EXPECT_EQ(rig.cell(0, 16), "");
    EXPECT_EQ(rig.cell(0, 0), "0");
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "");
}

TEST(ChannelWindow, FilesThroughTheDialogs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Rig rig;
    rig.clickCell(0, 1);
    rig.type(rig.textEdit(), "446.00625");
    rig.clickCell(0, 16);
    rig.type(rig.textEdit(), "ab1");

    // Save: the open name is taken first, and the file holds the grid as shown.
    rig.click("Command_save");
    auto* save = rig.window->findChild<FileChooser*>("Form_save_chann");
    ASSERT_TRUE(save);
    save->setDirectory(dir.path());
    auto* name = save->findChild<QLineEdit*>("Text1");
    name->setText("a#b.chann");
    save->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_EQ(rig.prompt.lastText(), "Store the file name of channel parameter need is nullity. ");
    name->setText("out.Chann");
    save->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_EQ(rig.prompt.lastText(),
              QString::fromUtf8("Advice don't modify file suffix name of system default ！"));
    name->setText("  out.chann  ");
    save->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_EQ(rig.prompt.lastText(), "Complete storing channel parameter.");
    QFile saved(QDir(dir.path()).filePath("out.chann"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(
        bytes.startsWith(" 128 \r\n 37  6  96  68  37  6  96  68  0  0  0  0  0  0  0  68  10  11  "
                         "1  255  255  255 \r\n"));
    EXPECT_FALSE(rig.find<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(rig.find<QLabel>("Label_tr_count")->text(), "");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A refused file changes nothing.
    QFile bad(QDir(dir.path()).filePath("bad.chann"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(" 3 \r\n 1 2 3 \r\n");
    bad.close();
    rig.click("Command_open");
    auto* open = rig.window->findChild<FileChooser*>("Form_open_chann");
    ASSERT_TRUE(open);
    open->setDirectory(dir.path());
    open->findChild<QLineEdit*>("Text1")->setText("bad.chann");
    open->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_TRUE(rig.prompt.lastText().contains("incomplete"));
    EXPECT_TRUE(
        rig.prompt.lastText().endsWith("The file was not loaded; the channels are unchanged."));
    EXPECT_EQ(rig.state.channTotal(), 128);
    EXPECT_EQ(rig.cell(0, 16), "AB1");

    // So does one that is not there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.click("Command_open");
    open = rig.window->findChild<FileChooser*>("Form_open_chann");
    ASSERT_TRUE(open);
    open->setDirectory(dir.path());
    open->findChild<QLineEdit*>("Text1")->setText("missing.chann");
    open->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_TRUE(rig.prompt.lastText().contains("does not exist"));
    EXPECT_EQ(rig.cell(0, 16), "AB1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A good one replaces the grid and the channel total.
    QFile three(QDir(dir.path()).filePath("three.CHANN"));
    ASSERT_TRUE(three.open(QIODevice::WriteOnly));
    three.write(" 3 \r\n" + QByteArray(" 0  0  80  67 ").repeated(1) +
                " 255  255  255  255  0  0  0  0  255  0  0  64  35  35  255  255  255  255 \r\n" +
                QByteArray(" 255 ").repeated(44) + "\r\n");
    three.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last dialog
    rig.click("Command_open");
    open = rig.window->findChild<FileChooser*>("Form_open_chann");
    ASSERT_TRUE(open);
    open->setDirectory(dir.path());
    open->findChild<QLineEdit*>("Text1")->setText("three.CHANN");
    open->findChild<QPushButton*>("Command_enter")->click();
    EXPECT_EQ(rig.prompt.lastText(), "Succeed fold the channel parameter from file.");
    EXPECT_EQ(rig.state.channTotal(), 3);
    EXPECT_EQ(rig.grid()->model()->rowCount(), 3);
    EXPECT_EQ(rig.cell(0, 1), "435.00000");
    EXPECT_EQ(rig.cell(0, 2), "");
    EXPECT_EQ(rig.cell(0, 6), "W");
    EXPECT_EQ(rig.cell(0, 15), "");
    EXPECT_EQ(rig.cell(0, 16), "ZZ");
    EXPECT_EQ(rig.cell(1, 1), "");
}

TEST(ChannelWindow, CsvExportAndImportThroughTheDialogs) {
    for (bool chinese : {false, true}) {
        Rig rig(chinese);
        EXPECT_EQ(rig.find<QPushButton>("Command_import_csv")->text(),
                  QString::fromUtf8(chinese ? "导入CSV..." : "Import CSV..."));
        EXPECT_EQ(rig.find<QPushButton>("Command_export_csv")->text(),
                  QString::fromUtf8(chinese ? "导出CSV..." : "Export CSV..."));
    }
    Rig rig;
    rig.click("Command_read");
    ASSERT_TRUE(rig.run([&] { return rig.said("Complete reading data from the transceiver."); }));
    QTemporaryDir dir;
    const auto choose = [&](const char* button, const char* dialog, const QString& name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last dialog
        rig.click(button);
        auto* chooser = rig.window->findChild<FileChooser*>(dialog);
        ASSERT_TRUE(chooser) << dialog;
        chooser->setDirectory(dir.path());
        chooser->findChild<QLineEdit*>("Text1")->setText(name);
        chooser->findChild<QPushButton*>("Command_enter")->click();
    };

    choose("Command_export_csv", "Form_save_csv", "radio.csv");
    EXPECT_EQ(rig.prompt.lastText(), "Complete exporting the channels to the CSV file.");
    QFile csv(QDir(dir.path()).filePath("radio.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray exported = csv.readAll();
    EXPECT_TRUE(exported.startsWith("Location,Name,Frequency,Duplex,"));

    // Clear, then import: the grid shows the radio's channels again, and a row the editor
    // cannot hold is reported.
    rig.click("Command_clear");
    EXPECT_EQ(rig.cell(0, 1), "");
    QFile edited(QDir(dir.path()).filePath("edited.csv"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(exported + "5,FAR,145.000000,,0,,88.5,88.5,023,NN,023,,FM,12.50,,5.0W,,,,,\n");
    edited.close();
    choose("Command_import_csv", "Form_open_csv", "edited.csv");
    EXPECT_TRUE(rig.prompt.lastText().startsWith("Took "));
    EXPECT_TRUE(rig.prompt.lastText().endsWith(
        QStringLiteral("These rows were left out:\nrow %1: location 5 appears twice")
            .arg(exported.count('\n') + 1)))
        << rig.prompt.lastText().toStdString();
    EXPECT_EQ(rig.cell(0, 1), "446.00625");
    EXPECT_EQ(rig.cell(0, 16), "PMR1");

    // A file with nothing usable changes nothing.
    QFile junk(QDir(dir.path()).filePath("junk.csv"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("a,b\n1,2\n");
    junk.close();
    choose("Command_import_csv", "Form_open_csv", "junk.csv");
    EXPECT_TRUE(rig.prompt.lastText().endsWith("The file was not loaded; the channels are unchanged."));
    EXPECT_EQ(rig.cell(0, 16), "PMR1");

    // A long list of rows left out shows its first twenty and how many more.
    QFile many(QDir(dir.path()).filePath("many.csv"));
    ASSERT_TRUE(many.open(QIODevice::WriteOnly));
    many.write("Location,Frequency\n0,440\n" + QByteArray("1,12\n").repeated(25));
    many.close();
    choose("Command_import_csv", "Form_open_csv", "many.csv");
    const QStringList lines = rig.prompt.lastText().split('\n');
    ASSERT_EQ(lines.size(), 1 + 1 + 20 + 1);
    EXPECT_EQ(lines.last(), "... and 5 more rows");
}

namespace {

/// The rig after a read of the demo radio, its window active so that shortcuts work.
struct ReadRig : Rig {
    ReadRig() {
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        click("Command_read");
        EXPECT_TRUE(run([&] { return said("Complete reading data from the transceiver."); }));
        prompt.entries.clear();
    }
    /// Selects the cells of a rectangle (grid rows and columns from 0) and makes its first
    /// cell the current one.
    void select(int top, int left, int bottom, int right) {
        QTableView* g = grid();
        QAbstractItemModel* m = g->model();
        g->selectionModel()->setCurrentIndex(m->index(top, left), QItemSelectionModel::NoUpdate);
        g->selectionModel()->select(QItemSelection(m->index(top, left), m->index(bottom, right)),
                                    QItemSelectionModel::ClearAndSelect);
        g->setFocus();
    }
    void keys(int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(grid(), Qt::Key(key), mods);
    }
    QString names(int rows) const {
        QStringList l;
        for (int r = 0; r < rows; ++r) l << cell(r, ColName);
        return l.join(QLatin1Char(','));
    }
};

}  // namespace

// Copy, paste, move, clear, fill, sort and their undo, with the keyboard and the real
// clipboard, as a user of a spreadsheet would.
TEST(ChannelWindow, EditsLikeASpreadsheetAndUndoesEveryStep) {
    ReadRig rig;
    const QString demo = rig.names(12);
    ASSERT_EQ(demo, "PMR1,PMR2,PMR3,PMR4,RPT1,RPT2,,CALL,SITE,GMRS1,RXONLY,EDGE");

    // Ctrl+C: rows 0 and 1 as tab-separated text.
    rig.select(0, 1, 1, 16);
    rig.keys(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("446.00625\t446.00625\tOFF\tOFF\tHIGH\tN\t")) << copied.toStdString();
    EXPECT_EQ(copied.count('\n'), 2);

    // Ctrl+V onto channel 20: two new channels with every cell.
    rig.select(20, 1, 20, 1);
    rig.keys(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rig.cell(20, ColName), "PMR1");
    EXPECT_EQ(rig.cell(21, ColRxTone), "67.0");
    EXPECT_TRUE(rig.prompt.entries.empty());

    // Alt+Up moves the selected rows (the selection goes with them).
    rig.select(20, 1, 21, 16);
    rig.keys(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(rig.cell(19, ColName), "PMR1");
    EXPECT_EQ(rig.cell(21, ColName), "");

    // Delete clears the selected channels; Ctrl+Enter fills a column of the selection.
    rig.select(0, 5, 3, 5);  // power of channels 0..3
    rig.keys(Qt::Key_Return, Qt::ControlModifier);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(rig.cell(r, 5), "HIGH") << r;
    rig.select(4, 1, 5, 3);
    rig.keys(Qt::Key_Delete);
    EXPECT_EQ(rig.cell(4, 1), "");
    EXPECT_EQ(rig.cell(5, 16), "");

    // Sort by name, over every row when one cell is selected.
    rig.select(0, 1, 0, 1);
    rig.window->editAction("Edit_sort_name")->trigger();
    EXPECT_EQ(rig.names(6), "CALL,EDGE,GMRS1,PMR1,PMR1,PMR2");

    // Ctrl+Z back to the radio's channels, step by step; Ctrl+Y and Ctrl+Shift+Z forward.
    const QString sorted = rig.names(24);
    for (int i = 0; i < 5; ++i) rig.keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rig.names(12), demo);
    EXPECT_EQ(rig.cell(20, ColName), "");
    rig.keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rig.cell(20, ColName), "PMR1");
    for (int i = 0; i < 4; ++i) rig.keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rig.names(24), sorted);

    // The read itself is one step too: undone, the grid is empty again.
    while (rig.window->undoStack().canUndo()) rig.keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rig.cell(0, 1), "");
    EXPECT_FALSE(rig.window->editAction("Edit_undo")->isEnabled());
    EXPECT_TRUE(rig.window->editAction("Edit_redo")->isEnabled());
}

// A paste the rules refuse in part says which cells and why, in one message; one longer than
// the channels left is cut at the last one.
TEST(ChannelWindow, ARefusedPasteSaysWhichCellsAndWhy) {
    ReadRig rig;
    QApplication::clipboard()->setText("480\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tA-B\n446\n447\n");
    rig.select(126, 1, 126, 1);
    rig.keys(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.lastText(),
              "These cells were not changed:\n"
              "Channel 126, RX Frequency: Over the range of receive frequency . (\"480\")\n"
              "Channel 126, CH-Name: Please input the receive frequency in advance. (\"A-B\")\n"
              "1 rows past the last channel were left out.");
    EXPECT_EQ(rig.cell(127, 1), "446.00000");
    EXPECT_EQ(rig.cell(126, 1), "");
}

// Cells changed since the read stand out; cells the radio cannot hold say why.
TEST(ChannelWindow, ChangedCellsAndCellsTheRadioCannotHoldAreMarked) {
    ReadRig rig;
    QAbstractItemModel* m = rig.grid()->model();
    EXPECT_FALSE(m->index(0, 5).data(Qt::FontRole).value<QFont>().bold());
    rig.select(0, 5, 0, 5);
    rig.window->sheet().enterChoice(1, ColPower, "LOW");  // as a pick from the list would
    rig.window->editAction("Edit_copy")->trigger();       // the grid takes the change
    rig.select(1, 5, 1, 5);
    rig.keys(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(m->index(1, 5).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(1, 6).data(Qt::FontRole).value<QFont>().bold());

    // A radio of 136..174 MHz cannot hold the UHF channels read before.
    rig.state.setFreqLimits(136, 175);
    EXPECT_EQ(m->index(0, 1).data(Qt::ToolTipRole).toString(),
              "This frequency lies outside the radio's limits.");
    EXPECT_TRUE(m->index(0, 16).data(Qt::ToolTipRole).toString().isEmpty());
}

// Over unsaved edits Close, Read and Open ask Save, Discard or Cancel.
TEST(ChannelWindow, UnsavedEditsAreNotThrownAwayWithoutAQuestion) {
    ReadRig rig;
    rig.clickCell(0, 16);
    rig.type(rig.textEdit(), "new");
    rig.enter(rig.textEdit());
    rig.clickCell(1, 1);
    rig.prompt.saveChoice = SaveChoice::Cancel;
    rig.click("Command_close");
    rig.click("Command_read");
    rig.window->close();  // the close box
    EXPECT_EQ(rig.prompt.saveQuestions.size(), 3u);
    EXPECT_TRUE(rig.window->isVisible());
    EXPECT_FALSE(rig.window->engine().busy());

    // Save: through the save dialog; the window closes once the file is written.
    QTemporaryDir dir;
    rig.prompt.saveChoice = SaveChoice::Save;
    rig.click("Command_close");
    auto* save = rig.window->findChild<FileChooser*>("Form_save_chann");
    ASSERT_TRUE(save);
    save->setDirectory(dir.path());
    save->findChild<QLineEdit*>("Text1")->setText("kept.chann");
    QTest::mouseClick(save->findChild<QPushButton*>("Command_enter"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(dir.filePath("kept.chann")));
    EXPECT_FALSE(rig.window->isVisible());
}

// Write says how many channels it changes against the last read, and asks before it empties
// channels the radio holds.
TEST(ChannelWindow, WriteCountsTheChangesAndAsksBeforeEmptyingChannels) {
    ReadRig rig;
    QLabel* change = rig.find<QLabel>("Label_write_change");
    EXPECT_EQ(change->text(), "0 channels change");
    rig.clickCell(0, 16);
    rig.type(rig.textEdit(), "NEW");
    rig.enter(rig.textEdit());
    rig.clickCell(1, 1);
    EXPECT_EQ(change->text(), "1 channel changes");
    rig.select(2, 1, 3, 16);
    rig.window->editAction("Edit_clear")->trigger();
    EXPECT_EQ(change->text(), "3 channels change");

    // No: nothing is sent.
    const auto before = rig.core.memory();
    rig.prompt.answer = false;
    rig.click("Command_Write");
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text,
              "3 channels change; 2 of the channels read from the radio will be emptied (channel 2, 3).\n"
              "Write anyway?");
    EXPECT_FALSE(rig.window->engine().busy());
    EXPECT_EQ(rig.core.memory(), before);

    // Yes: written; the radio now holds what the window does.
    rig.prompt.answer = true;
    rig.click("Command_Write");
    ASSERT_TRUE(rig.run([&] { return rig.said("Complete writing the data to transceiver."); }));
    EXPECT_EQ(change->text(), "0 channels change");
    EXPECT_EQ(rig.core.memory()[2 * 16], 0xFF);
}
