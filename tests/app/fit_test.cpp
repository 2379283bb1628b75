// What a user sees at 1024x768: texts that fit or say all of themselves, lists as wide as
// their entries, captions over what they name, buttons that stay put, Qt's own texts in the
// program's language.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "app/editor_registry.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "fake_serial_link.h"
#include "shell/editor_window.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"
#include "virtual_time.h"

using namespace corvane;

namespace {

struct Rig {
    explicit Rig(bool chinese = false) : ctx{state, prompt, clock, {}, {}, true, makeEditor, {}} {
        state.ports().set(1, "/dev/c1");
        ctx.makeLink = [] { return std::make_unique<test::FakeSerialLink>(); };
        window = std::make_unique<MainWindow>(ctx);
        window->startUp(QSize(1024, 768));
        window->showNormal();
        window->setGeometry(0, 0, 1024, 768);
        window->switchLanguage(chinese);
        QTest::qWait(20);
    }
    template <typename T>
    T* find(QWidget* in, const char* name) const {
        T* w = in->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    AppState state;
    RecordingPrompt prompt;
    test::VirtualClock clock;
    UiContext ctx;
    std::unique_ptr<MainWindow> window;
};

int widest(const QFontMetrics& fm, const QComboBox* combo) {
    int w = 0;
    for (int i = 0; i < combo->count(); ++i) w = std::max(w, fm.horizontalAdvance(combo->itemText(i)));
    return w;
}

}  // namespace

// A status panel too narrow for its text cuts it and carries it whole in its tooltip; one
// that fits has no tooltip of its own.
TEST(Fit, StatusPanelsElideAndCarryTheWholeTextInTheirTooltip) {
    Rig rig;
    rig.state.setPanel(2, QStringLiteral("Connect well with radio."));
    rig.state.setPanel(8, QStringLiteral(" 400-- 470 MHZ"));
    auto* panel2 = rig.find<QLabel>(rig.window.get(), "Panel2");
    auto* panel11 = rig.find<QLabel>(rig.window.get(), "Panel11");
    EXPECT_EQ(panel2->text(), "Connect well with radio.");
    const bool cut = panel2->fontMetrics().horizontalAdvance(panel2->text()) > panel2->contentsRect().width();
    EXPECT_EQ(panel2->toolTip().startsWith("Connect well with radio."), cut);
    EXPECT_TRUE(panel11->toolTip().isEmpty());
    // Widened, the text fits and the tooltip goes.
    panel2->setFixedWidth(600);
    QTest::qWait(10);
    EXPECT_TRUE(panel2->toolTip().isEmpty());
}

// The about box shows every line of its text at 1024x768, in both languages.
TEST(Fit, TheAboutBoxShowsItsWholeText) {
    for (bool chn : {false, true}) {
        Rig rig(chn);
        QWidget* about = rig.window->openAbout();
        QTest::qWait(20);
        for (QLabel* l : about->findChildren<QLabel*>()) {
            if (!l->wordWrap() || l->text().isEmpty()) continue;
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString() << " chn " << chn;
        }
    }
}

// Every list of the options window is as wide as its longest entry, and so is its drop-down.
TEST(Fit, OptionListsAreAsWideAsTheirEntries) {
    for (bool chn : {false, true}) {
        Rig rig(chn);
        EditorWindow* e = rig.window->openEditor(EditorKind::Options);
        ASSERT_TRUE(e);
        QTest::qWait(20);
        for (QComboBox* c : e->findChildren<QComboBox*>()) {
            if (c->count() == 0 || c->objectName().isEmpty()) continue;
            const int entries = widest(c->fontMetrics(), c);
            EXPECT_GE(c->lineEdit() ? c->lineEdit()->width() : c->width(), entries)
                << c->objectName().toStdString() << " chn " << chn;
            EXPECT_GE(c->view()->minimumWidth(), entries) << c->objectName().toStdString();
        }
        // Nothing needs scrolling at 1024x768.
        auto* sub = qobject_cast<QMdiSubWindow*>(e->parentWidget());
        ASSERT_TRUE(sub);
        EXPECT_LE(sub->width(), rig.window->mdiArea()->viewport()->width());
        auto* scroll = rig.find<QScrollArea>(e, "Scroll_options");
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "chn " << chn;
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "chn " << chn;
    }
}

// Each rights column of the DTMF window has its caption right above it.
TEST(Fit, DtmfRightsCaptionsStandOverTheirColumns) {
    Rig rig;
    EditorWindow* e = rig.window->openEditor(EditorKind::Dtmf);
    ASSERT_TRUE(e);
    QTest::qWait(20);
    const char* names[] = {"Inspection", "Monitor", "Stun", "Kill", "Revive"};
    for (int i = 0; i < 5; ++i) {
        auto* caption = rig.find<QLabel>(e, QStringLiteral("Label_right_%1").arg(i).toLatin1().constData());
        auto* box = rig.find<QCheckBox>(e, QStringLiteral("Check_M_%1").arg(i).toLatin1().constData());
        EXPECT_EQ(caption->text(), names[i]);
        const int captionX = caption->mapTo(e, caption->rect().center()).x();
        const int boxX = box->mapTo(e, box->rect().center()).x();
        EXPECT_NEAR(captionX, boxX, box->width() / 2) << names[i];
        EXPECT_LT(caption->mapTo(e, QPoint()).y(), box->mapTo(e, QPoint()).y());
    }
}

// The buttons do not move when the progress bar shows or hides.
TEST(Fit, ButtonsKeepTheirPlaceWhenTheProgressBarShows) {
    Rig rig;
    for (EditorKind kind : {EditorKind::Fm, EditorKind::Alignment}) {
        EditorWindow* e = rig.window->openEditor(kind);
        ASSERT_TRUE(e);
        QTest::qWait(20);
        auto* read = rig.find<QPushButton>(e, "Command_read");
        auto* bar = rig.find<QProgressBar>(e, "ProgressBar1");
        const QPoint before = read->mapTo(e, QPoint());
        bar->setVisible(!bar->isVisible());
        QTest::qWait(20);
        EXPECT_EQ(read->mapTo(e, QPoint()), before);
        bar->setVisible(!bar->isVisible());
    }
}

// Qt's own texts follow the program's language, where Qt's translations are installed.
TEST(Fit, QtsOwnTextsFollowTheLanguage) {
    AppState state;
    QtTranslations qt(state);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    state.setLanguage(true);
    if (!qt.chineseLoaded()) GTEST_SKIP() << "Qt's Chinese translation is not installed";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    state.setLanguage(false);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
