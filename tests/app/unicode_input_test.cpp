// Every text box and grid cell of every editor takes any text a user can type or paste, and
// what then reaches the radio is only what the editor's encoding allows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QTest>
#include <map>

#include "dtmf_filler.h"
#include "fake_serial_link.h"
#include "frame_log.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "app/editor_registry.h"
#include "shell/editor_window.h"
#include "core/prompt.h"
#include "app/area_registry.h"
#include "shell/ui_context.h"
#include "virtual_time.h"

using namespace corvane;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;

namespace {

/// Texts no editor expects.
QStringList hostileTexts() {
    return {
        QString(5000, QLatin1Char('9')),
        QStringLiteral("\x01\x02\t\r\n\x7f") + QChar(0),
        QString::fromUtf8("שלום 123 مرحبا"),
        QString::fromUtf8("\u202E446.0\u200B0625"),
        QString::fromUtf8("信道📻😀e\u0301"),
        QString(QChar(0xD800)) + QStringLiteral("12"),  // a lone surrogate
        QString::fromUtf8("４４６．５"),                  // full-width digits
        QStringLiteral("-1e309"),
    };
}

struct Rig {
    Rig() {
        state.ports().set(1, "/dev/fake");
        AppState scratch;
        for (const QString& name : areaNames()) makeArea(name, scratch)->fillDemo(core.memory().data());
    }

    /// Runs virtual time, the radio answering, until the editor's transfer has ended.
    void runTransfer(EditorWindow& w) {
        for (int t = 0; t < 600000 && (t == 0 || w.engine().busy()); ++t) {
            if (!pending.isEmpty() && line) {
                const QByteArray bytes = pending;
                pending.clear();
                line->inject(bytes);
            }
            clock.advance(1);
        }
        ASSERT_FALSE(w.engine().busy());
    }

    /// Presses Write and returns what the write frames stored, by address. The DTMF filler
    /// follows the clock and is left out.
    std::map<int, quint8> write(EditorWindow& w) {
        const qsizetype before = core.frameLog().size();
        w.findChild<QPushButton*>("Command_Write")->click();
        runTransfer(w);
        std::map<int, quint8> out = test::writtenBytes(core.frameLog().mid(before));
        if (w.objectName() == "frm_dtmf") out.erase(out.lower_bound(test::kDtmfFillerStart), out.lower_bound(test::kDtmfFillerEnd));
        return out;
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    RadioCore core;
    test::FakeSerialLink* line = nullptr;
    QByteArray pending;
    UiContext ctx{state,
                  prompt,
                  clock,
                  [this] {
                      auto l = std::make_unique<test::FakeSerialLink>();
                      l->responder = [this](const QByteArray& b) { pending += core.feed(b); };
                      line = l.get();
                      return std::unique_ptr<link::SerialLink>(std::move(l));
                  },
                  [this](link::IdentForm form) {
                      core.identity.form = form == link::IdentForm::Long      ? ReplyForm::Long
                                           : form == link::IdentForm::Factory ? ReplyForm::Factory
                                                                              : ReplyForm::Short;
                  },
                  true, {}, {}};
};

/// Puts a text into a line edit as a paste would, then leaves it with Enter and a focus change.
void enterText(QLineEdit* box, const QString& text) {
    if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) return;
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    if (box->isVisible()) box->clearFocus();
}

/// The text editor a click opened over a grid cell, if any.
QLineEdit* shownEditor(QTableView* grid) {
    for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>())
        if (box->isVisible()) return box;
    return nullptr;
}

}  // namespace

class UnicodeInput : public ::testing::TestWithParam<EditorKind> {};

TEST_P(UnicodeInput, AnyTextInEveryBoxAndCellThenAWriteTheRadioTakes) {
    Rig rig;
    std::unique_ptr<EditorWindow> window(makeEditor(GetParam(), rig.ctx));
    ASSERT_TRUE(window);
    window->resize(1200, 800);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->findChild<QPushButton*>("Command_read")->click();
    rig.runTransfer(*window);

    // Every page of every tab widget in turn, every text on each.
    std::vector<std::pair<QTabBar*, int>> pages{{nullptr, 0}};
    for (QTabBar* tabs : window->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs, i});
    for (const auto& [tabs, page] : pages) {
        if (tabs) tabs->setCurrentIndex(page);
        for (const QString& text : hostileTexts()) {
            for (QLineEdit* box : window->findChildren<QLineEdit*>()) enterText(box, text);
            // A few cells of every grid: a click opens the cell's editor; type into it.
            for (QTableView* grid : window->findChildren<QTableView*>()) {
                if (!grid->isVisible()) continue;
                const int rows = grid->model()->rowCount(), cols = grid->model()->columnCount();
                for (int row = 0; row < std::min(rows, 24); row += 1 + row / 3) {
                    for (int col = 0; col < cols; ++col) {
                        if (grid->isColumnHidden(col)) continue;
                        const QModelIndex index = grid->model()->index(row, col);
                        grid->scrollTo(index);
                        const QPoint at = grid->visualRect(index).center();
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                        QLineEdit* box = shownEditor(grid);
                        if (!box) {  // grids that edit on a double click
                            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                            box = shownEditor(grid);
                        }
                        if (box) enterText(box, text);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(window->isVisible());

    // The write goes through; then the radio's content, read back and written again, sends
    // the very same bytes: nothing reached the radio that the editor's encoding would not
    // produce from what it reads.
    const std::map<int, quint8> first = rig.write(*window);
    if (first.empty()) {
        // The 5-tone length rule and the alignment's empty first value refuse the write, with
        // a message; nothing reached the radio.
        EXPECT_TRUE(GetParam() == EditorKind::FiveTone || GetParam() == EditorKind::Alignment);
        EXPECT_FALSE(rig.prompt.lastText().isEmpty());
        return;
    }
    if (GetParam() == EditorKind::Channels) {
        // Channel names reach the radio as digits and capitals only.
        for (const auto& [address, byte] : first) {
            if (address < 0x1000 || address >= 0x1800 || address % 16 >= 6) continue;
            EXPECT_TRUE(byte == 0xFF || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z'))
                << "name byte " << int(byte) << " at " << address;
        }
    }
    window->findChild<QPushButton*>("Command_read")->click();
    rig.runTransfer(*window);
    EXPECT_EQ(rig.write(*window), first);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, UnicodeInput,
                         ::testing::Values(EditorKind::Channels, EditorKind::Options,
                                           EditorKind::Dtmf, EditorKind::TwoTone,
                                           EditorKind::FiveTone, EditorKind::Fm,
                                           EditorKind::Alignment));
