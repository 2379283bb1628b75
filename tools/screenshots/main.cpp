// corvane-screenshots: pictures of the application for the documentation, taken offscreen
// against the demo radio. Usage: corvane-screenshots OUTDIR [WIDTHxHEIGHT]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdio>

#include "app/editor_registry.h"
#include "app/demo_radio.h"
#include "app/whole_radio_dialog.h"
#include "platform/qt_timer.h"
#include "shell/app_icon.h"
#include "core/app_state.h"
#include "shell/editor_window.h"
#include "shell/main_window.h"
#include "core/prompt.h"
#include "shell/ui_context.h"

using namespace corvane;

namespace {

// Keeps processing events while waiting, so layouts, repaints and demo-radio traffic can finish
// before a picture is grabbed.
void settle(int ms) { QTest::qWait(ms); }

// Prints one "wrote" or "FAILED" line per picture and returns whether the file was written.
bool save(const QPixmap& shot, const QString& path) {
    const bool ok = shot.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Renders the widget and its children; separate top-level windows such as popup menus are left
// out.
bool save(QWidget* w, const QString& path) { return save(w->grab(), path); }

/// Reads the editor's area from the demo radio and waits for the end.
void readFromRadio(EditorWindow* e) {
    // Does nothing when the editor has no read button. The wait gives up silently after 60
    // seconds, and the picture then shows whatever has loaded.
    if (auto* read = e->findChild<QPushButton*>("Command_read")) {
        read->click();
        (void)QTest::qWaitFor([&] { return !e->engine().busy(); }, 60000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(corvane::appIcon());
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    // The screen the window fills: 1024x768 by default, the size the program itself advises.
    QSize screen(1024, 768);
    if (argc > 2) {
        // A size such as 1280x800 splits into two numbers. Any other shape keeps the default, and
        // a part that is not a number becomes 0.
        const QStringList wh = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (wh.size() == 2) screen = QSize(wh[0].toInt(), wh[1].toInt());
    }
    // "zh" as third argument takes every picture in Chinese.
    const bool chinese = argc > 3 && QLatin1String(argv[3]) == QLatin1String("zh");
    const QString tag = chinese ? QStringLiteral("zh") : QStringLiteral("en");
    QDir().mkpath(out);

    DemoRadio demo;
    QString error;
    if (!demo.start(&error)) {
        std::fprintf(stderr, "demo radio: %s\n", qPrintable(error));
        return 1;
    }
    AppState state;
    // Port slot 1 points at the demo radio's device, so the editors read from the demo radio.
    state.ports().set(1, demo.devicePath());
    RecordingPrompt prompt;
    platform::QtTimerFactory timers;
    UiContext ctx{state, prompt, timers, {}, [&demo](link::IdentForm f) { demo.useForm(f); }, true, makeEditor, {}};
    MainWindow window(ctx);
    window.startUp(screen);  // starts in English
    if (chinese) window.switchLanguage(true);
    window.showNormal();
    window.setGeometry(0, 0, screen.width(), screen.height());
    (void)QTest::qWaitFor([&] { return window.findChild<QAction*>("chann_edit")->isEnabled(); }, 5000);
    settle(200);
    // ok collects every result. Later saves are written as save(...) && ok, so every picture is
    // still attempted after a failure.
    bool ok = save(&window, out + QStringLiteral("/main-window-%1.png").arg(tag));

    struct Shot {
        EditorKind kind;
        const char* file;
    } shots[] = {{EditorKind::Channels, "channels"}, {EditorKind::Options, "options"},
                 {EditorKind::Dtmf, "dtmf"},         {EditorKind::TwoTone, "2tone"},
                 {EditorKind::FiveTone, "5tone"},    {EditorKind::Fm, "fm"},
                 {EditorKind::Alignment, "alignment"}};
    // Each editor is opened, read from the radio, grabbed as part of the whole main window, and
    // closed before the next one opens.
    for (const Shot& s : shots) {
        EditorWindow* e = window.openEditor(s.kind);
        if (!e) continue;
        // Where and how large the program itself places the window.
        auto* sub = qobject_cast<QMdiSubWindow*>(e->parentWidget());
        settle(100);
        readFromRadio(e);
        settle(200);
        ok = save(&window, out + QStringLiteral("/%1-%2.png").arg(QLatin1String(s.file), tag)) && ok;
        if (sub) sub->close();
        settle(100);
    }

    // The channel editor as a spreadsheet: rows selected, the context menu open over them.
    if (EditorWindow* e = window.openEditor(EditorKind::Channels)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(e->parentWidget());
        if (sub) sub->showMaximized();
        readFromRadio(e);
        auto* grid = e->findChild<QTableView*>("MSF_Chann");
        auto* menu = e->findChild<QMenu*>("Menu_edit");
        if (grid && menu) {
            QAbstractItemModel* m = grid->model();
            // NoUpdate moves the current index without selecting it. The next call selects rows
            // 1..4 and columns 1..16, replacing any earlier selection.
            grid->selectionModel()->setCurrentIndex(m->index(1, 1), QItemSelectionModel::NoUpdate);
            grid->selectionModel()->select(QItemSelection(m->index(1, 1), m->index(4, 16)),
                                           QItemSelectionModel::ClearAndSelect);
            grid->setFocus();
            // The menu opens at the centre of cell (3, 4), converted to screen coordinates, so it
            // stands over the selected block.
            const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(m->index(3, 4)).center());
            menu->popup(at);
            settle(300);
            // The menu is a window of its own: painted over the picture where it stands.
            QPixmap shot = window.grab();
            QPainter painter(&shot);
            // The menu's screen origin is mapped back into window coordinates to place its own
            // grab on the window picture.
            painter.drawPixmap(window.mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
            painter.end();
            ok = save(shot, out + QStringLiteral("/channels-edit-%1.png").arg(tag)) && ok;
            menu->hide();
        }
        if (sub) sub->close();
        settle(100);
    }

    // The whole radio backed up, then the restore window with that file chosen.
    {
        const QString file = QDir::temp().filePath(QStringLiteral("corvane-shot.corvane"));
        // Delete-on-close is turned off so the explicit delete below is the only place the dialog
        // is destroyed. The second argument is false for the backup dialog and true for the
        // restore dialog.
        auto* backup = new WholeRadioDialog(ctx, false, &window);
        backup->setAttribute(Qt::WA_DeleteOnClose, false);
        backup->show();
        backup->setFile(file);
        // The backup is started and pictured 200 ms later. The restore dialog then gets the same
        // path, and the temporary file is removed after both pictures.
        backup->start();
        settle(200);
        ok = save(backup, out + QStringLiteral("/whole-radio-backup-%1.png").arg(tag)) && ok;
        delete backup;
        auto* restore = new WholeRadioDialog(ctx, true, &window);
        restore->setAttribute(Qt::WA_DeleteOnClose, false);
        restore->show();
        restore->setFile(file);
        settle(200);
        ok = save(restore, out + QStringLiteral("/whole-radio-restore-%1.png").arg(tag)) && ok;
        delete restore;
        QFile::remove(file);
    }

    // A Chinese run has taken all its pictures by now. An English run switches to Chinese and adds
    // main-window-zh.png with the channel editor maximized and read.
    if (chinese) return ok ? 0 : 1;
    window.switchLanguage(true);
    if (EditorWindow* e = window.openEditor(EditorKind::Channels)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(e->parentWidget())) sub->showMaximized();
        readFromRadio(e);
    }
    settle(300);
    ok = save(&window, out + "/main-window-zh.png") && ok;
    return ok ? 0 : 1;
}
