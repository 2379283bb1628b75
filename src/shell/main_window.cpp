/*
 * Builds the application's main window and routes its work through a few shared pieces. The menu
 * bar's actions are kept in actions_ under their object names, so kMenus can caption them in
 * either language and the enabling code can find them by name. Status text always goes through
 * AppState: setPanel emits panelChanged, and showPanel writes it into one of 11 ElidedLabel
 * panels. The window owns its own serial link, transfer engine and presenter, used at start-up to
 * find a port and identify the radio. An accepted identification, or a model confirmed by hand,
 * opens the editor menus. Editors and dialogs live as MDI subwindows, and closing the window
 * closes them first.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>

#include "about/about_box.h"
#include "platform/qt_serial_link.h"
#include "platform/serial_diagnosis.h"
#include "core/app_state.h"
#include "core/code_tables.h"
#include "shell/editor_window.h"
#include "shell/elided_label.h"
#include "shell/model_dialog.h"
#include "shell/port_dialog.h"
#include "core/prompt.h"
#include "core/texts.h"

namespace corvane {

namespace {

// Ties an action's object name, which is also its key in actions_, to its pair of captions.
struct MenuText {
    const char* name;
    Tr caption;
};

// Entries without an English text keep one caption in both languages.
constexpr MenuText kMenus[] = {
    {"fm_chann_edit", {"FM 频道编辑", "FM-Radio"}},
    {"chann_edit", {"信道编辑", "Channel"}},
    {"sys_edit", {"可选参数", "Option"}},
    {"sig_edit", {"信令编辑", "Signal"}},
    {"Sig_dtmf", {"DTMF", "DTMF"}},
    {"Sig_2tone", {"2 TONE", "2 TONE"}},
    {"Sig_5tone", {"5 TONE", "5 TONE"}},
    {"Sig_TSL1200", {"TSL1200", "TSL1200"}},
    {"Sig_TSL2400", {"TSL2400", "TSL2400"}},
    {"Model_select", {"机型选择", "Model Select"}},
    {"Adj_edit", {"调整参数", "Alignment"}},
    {"proc_setup", {"端口设置", "Communication"}},
    {"Port_setup", {"端口设置...", "Port Setup..."}},
    {"Prepare_model", {"无对讲机时选择机型...", "Model Select without a radio..."}},
    {"Backup_radio", {"整机备份...", "Back up whole radio..."}},
    {"Restore_radio", {"整机恢复...", "Restore whole radio..."}},
    {"Language_Setup", {"语言", "Language"}},
    {"Language_chn", {"中文", "中文"}},
    {"Language_eng", {"English", "English"}},
    {"about", {"关于", "About"}},
    {"Menu_Exit", {"退出", "Exit"}},
};

// Linear search by object name. A name missing from kMenus gets the static empty pair, so its
// action ends up with no text. The returned reference stays valid because the table and the
// fallback are both static.
const Tr& menuCaption(const QString& name) {
    for (const MenuText& m : kMenus)
        if (name == QLatin1String(m.name)) return m.caption;
    // Function-local static, so the reference returned for an unknown name outlives the call.
    static const Tr none{"", ""};
    return none;
}

// Indexed by panel number 1 to 11 to match panels_; slot 0 is unused. The shares add up to 100, so
// on a 1024-pixel screen panel 2 first gets 1024*15/100 = 153 pixels and panel 11 gets 307.
constexpr int kPanelPercent[12] = {0, 5, 15, 5, 5, 5, 5, 5, 10, 5, 10, 30};

// Panel-2 texts. showPanel compares against kFaultPanel in both languages to decide whether to
// attach the serial hints.
constexpr Tr kConnectingPanel{"正在与对讲机进行连接...", "Connecting with transceiver... "};
constexpr Tr kFaultPanel{"联机故障 ！", "Communication fault."};

/// The picture behind the editor windows: a dusk sky over hills with a radio mast.
QPixmap backgroundPicture(QSize size) {
    // The pixmap starts uninitialised, but the gradient fill below covers all of it.
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(18, 42, 86));
    sky.setColorAt(0.6, QColor(70, 120, 170));
    sky.setColorAt(1.0, QColor(200, 170, 120));
    p.fillRect(pix.rect(), sky);
    // Every shape is placed as a fraction of the width and height, so the picture scales with the
    // viewport.
    const double w = size.width(), h = size.height();
    QPainterPath hills;
    hills.moveTo(0, h);
    hills.lineTo(0, h * 0.78);
    hills.cubicTo(w * 0.25, h * 0.62, w * 0.45, h * 0.85, w * 0.7, h * 0.72);
    hills.cubicTo(w * 0.85, h * 0.65, w * 0.95, h * 0.75, w, h * 0.7);
    hills.lineTo(w, h);
    p.fillPath(hills, QColor(28, 48, 40));
    // The mast and its rings of radio waves.
    const QPointF top(w * 0.72, h * 0.38);
    p.setPen(QPen(QColor(220, 220, 230), 3));
    p.drawLine(top, QPointF(w * 0.69, h * 0.72));
    p.drawLine(top, QPointF(w * 0.75, h * 0.72));
    // Four arcs of growing radius i*h*0.05 with fading alpha (135, 100, 65, 30). Angles are in
    // sixteenths of a degree, so each arc spans 30° to 150° above the mast top.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 170 - i * 35), 2));
        const double r = i * h * 0.05;
        p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    p.setPen(QColor(255, 255, 255, 60));
    QFont f = p.font();
    f.setPixelSize(int(h * 0.06));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(w * 0.05, h * 0.08, w * 0.6, h * 0.2), Qt::AlignLeft, QStringLiteral("Corvane"));
    return pix;
}

// Redraws the background at the viewport's size on every resize, so the picture is never stretched
// or tiled.
class BackgroundArea : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QMdiArea::resizeEvent(e);
        // An empty viewport would give an empty pixmap to paint on, so the background is left as
        // it was.
        if (!viewport()->size().isEmpty()) setBackground(backgroundPicture(viewport()->size()));
    }
};

}  // namespace

MainWindow::MainWindow(UiContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName("MDImain");
    // The context may supply its own link factory; otherwise a QtSerialLink is used. The engine
    // and presenter take references, so link_, engine_ and presenter_ must be built in this order.
    link_ = ctx.makeLink ? ctx.makeLink() : std::make_unique<platform::QtSerialLink>();
    engine_ = std::make_unique<link::TransferEngine>(ctx.state, *link_, ctx.timers,
                                                     link::TransferProfile::mainWindow(), this);
    presenter_ = std::make_unique<TransferPresenter>(ctx.state, ctx.prompt, *engine_);

    mdi_ = new BackgroundArea(this);
    mdi_->setObjectName("MDIArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // sub is null when no subwindow is active. Only windows whose widget is an EditorWindow are
    // told they were activated.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (sub)
            if (auto* e = qobject_cast<EditorWindow*>(sub->widget())) e->notifyActivated();
    });

    // Menu bar, in order.
    QMenuBar* bar = menuBar();
    // A top-level action directly on the menu bar, with no drop-down. Its caption stays empty
    // until applyCaptions runs.
    auto top = [&](const char* name) {
        auto* a = bar->addAction(QString());
        a->setObjectName(QLatin1String(name));
        actions_[QLatin1String(name)] = a;
        return a;
    };
    // A drop-down menu. Its menuAction is also stored in actions_, so captioning and enabling
    // treat the whole menu like any single entry.
    auto sub = [&](const char* name) {
        auto* m = bar->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        menus_[QLatin1String(name)] = m;
        actions_[QLatin1String(name)] = m->menuAction();
        return m;
    };
    connect(top("fm_chann_edit"), &QAction::triggered, this, [this] {
        // The FM editor opens only once an open channel editor has agreed to close; if it refuses,
        // nothing happens.
        if (EditorWindow* c = editor(EditorKind::Channels)) {
            if (!closeChild(c)) return;
        }
        openEditor(EditorKind::Fm);
    });
    connect(top("chann_edit"), &QAction::triggered, this, [this] { openEditor(EditorKind::Channels); });
    connect(top("sys_edit"), &QAction::triggered, this, [this] { openEditor(EditorKind::Options); });
    QMenu* sig = sub("sig_edit");
    connect(addEntry(sig, "Sig_dtmf"), &QAction::triggered, this, [this] { openEditor(EditorKind::Dtmf); });
    connect(addEntry(sig, "Sig_2tone"), &QAction::triggered, this, [this] { openEditor(EditorKind::TwoTone); });
    connect(addEntry(sig, "Sig_5tone"), &QAction::triggered, this, [this] { openEditor(EditorKind::FiveTone); });
    // TSL entries have no handler and are never enabled.
    addEntry(sig, "Sig_TSL1200");
    addEntry(sig, "Sig_TSL2400");
    // Model_select and Adj_edit exist only when allEditors is set. Any code that looks them up in
    // actions_ must check the same flag, or it would reach a null entry created by operator[].
    if (ctx_.allEditors) {
        connect(top("Model_select"), &QAction::triggered, this, [this] { openModelDialog(); });
        connect(top("Adj_edit"), &QAction::triggered, this, [this] { openEditor(EditorKind::Alignment); });
    }
    // The port dialog, then what works on the whole radio at once.
    QMenu* comm = sub("proc_setup");
    connect(addEntry(comm, "Port_setup"), &QAction::triggered, this, [this] { openPortDialog(); });
    // Files can be prepared for a model while no radio answers.
    connect(addEntry(comm, "Prepare_model"), &QAction::triggered, this, [this] { openModelDialog(); });
    comm->addSeparator();
    connect(addEntry(comm, "Backup_radio"), &QAction::triggered, this, [this] {
        if (ctx_.openWholeRadio) ctx_.openWholeRadio(this, false);
    });
    connect(addEntry(comm, "Restore_radio"), &QAction::triggered, this, [this] {
        if (ctx_.openWholeRadio) ctx_.openWholeRadio(this, true);
    });
    QMenu* lang = sub("Language_Setup");
    // Not in an action group; applyCaptions sets both check marks explicitly.
    QAction* chn = addEntry(lang, "Language_chn");
    QAction* eng = addEntry(lang, "Language_eng");
    chn->setCheckable(true);
    eng->setCheckable(true);
    connect(chn, &QAction::triggered, this, [this] { switchLanguage(true); });
    connect(eng, &QAction::triggered, this, [this] { switchLanguage(false); });
    connect(top("about"), &QAction::triggered, this, [this] { openAbout(); });
    connect(top("Menu_Exit"), &QAction::triggered, this, [this] { exitApplication(); });

    // Created disabled; nothing enables them unless the hidden editors are offered.
    for (const char* n : {"fm_chann_edit", "Sig_2tone", "Sig_5tone", "Sig_TSL1200", "Sig_TSL2400"})
        actions_[QLatin1String(n)]->setEnabled(false);
    if (ctx_.allEditors) actions_["Adj_edit"]->setEnabled(false);
    // Until a radio is identified or a model is chosen, the editor menus stay off.
    setMenusEnabled(false);

    // Status bar of 11 panels.
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    // Panels are stored at panels_[1] to panels_[11], matching the numbers setPanel uses;
    // panels_[0] stays null.
    for (int n = 1; n <= 11; ++n) {
        auto* l = new ElidedLabel(status);
        l->setObjectName(QStringLiteral("Panel%1").arg(n));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        status->addWidget(l);
        panels_[n] = l;
    }
    setStatusBar(status);
    connect(&ctx_.state, &AppState::panelChanged, this, &MainWindow::showPanel);

    // Only this window's own accepted identification opens the editor menus.
    connect(engine_.get(), &link::TransferEngine::identified, this, [this] {
        // Marking the band source as Radio makes modelChosen leave the reported limits alone, and
        // setMenusEnabled then disables Prepare_model.
        ctx_.state.setBandSource(AppState::BandSource::Radio);
        setMenusEnabled(true);
    });
}

// The engine is stopped first so no transfer reaches the UI during teardown. The subwindows are
// deleted here, before engine_, presenter_ and link_ are destroyed; as child widgets they would
// otherwise outlive those members until the QWidget base destructor runs.
MainWindow::~MainWindow() {
    engine_->abort();
    // Editors go before the engine and context they use.
    for (QMdiSubWindow* s : mdi_->subWindowList()) delete s;
}

QAction* MainWindow::addEntry(QMenu* menu, const char* name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    actions_[QLatin1String(name)] = a;
    return a;
}

void MainWindow::showPanel(int n, const QString& text) {
    // Numbers outside 1 to 11 are dropped, so slot 0 is never touched.
    if (n < 1 || n > 11) return;
    panels_[n]->setText(text);
    // Only panel 2 carries a tip. Any other text on it clears the tip, because tip stays empty.
    if (n != 2) return;
    // When no radio answers, the status bar's tip names what on this machine may be in the way.
    QString tip;
    // The fault text may have been set in either language before a switch, so both forms count.
    if (text == kFaultPanel.in(false) || text == kFaultPanel.in(true)) {
        const bool chn = ctx_.state.Lang_chn();
        // The hints come from inspecting the currently chosen port path, in the current language,
        // with the general checklist put first.
        QStringList hints = platform::serialHints(platform::inspectSerial(ctx_.state.portPath()), chn);
        hints.prepend(Tr{"请检查：对讲机已开机，编程线两端已插好，所选端口正确。",
                         "Check that the radio is switched on, the cable is plugged in at both ends "
                         "and the right port is chosen."}
                          .in(chn));
        tip = hints.join(QLatin1Char('\n'));
    }
    panels_[2]->setOwnTip(tip);
}

void MainWindow::modelChosen() {
    AppState& s = ctx_.state;
    // A radio that answered keeps what it reported.
    if (s.bandSource() == AppState::BandSource::Radio) return;
    // Both bands A and B take the model's low and high. The panels show high - 1, so high is
    // treated as one past the last value.
    const ModelRow& row = Model_table()[s.Model_index()];
    s.setBands(row.low, row.high, row.low, row.high);
    s.setBandSource(AppState::BandSource::Chosen);
    const QString chosen = Tr{"（选定）", " (chosen)"}.in(s.Lang_chn());
    s.setPanel(8, TransferPresenter::rangeText(row.low, row.high - 1) + chosen);
    s.setPanel(10, TransferPresenter::rangeText(row.low, row.high - 1) + chosen);
    // Where the band panels are too narrow for the mark, the state panel says it.
    s.setPanel(2, Tr{"已手动选定机型", "Model chosen by hand."}.in(s.Lang_chn()));
    // Menus open even when the radio is the band source, so a confirmed model never leaves them
    // off.
    setMenusEnabled(true);
}

void MainWindow::setMenusEnabled(bool enabled) {
    for (const char* n : {"sig_edit", "sys_edit", "chann_edit"})
        actions_[QLatin1String(n)]->setEnabled(enabled);
    // Choosing a model by hand is for when no radio has answered.
    actions_[QLatin1String("Prepare_model")]->setEnabled(ctx_.state.bandSource() != AppState::BandSource::Radio);
    if (ctx_.allEditors) {
        for (const char* n : {"fm_chann_edit", "Sig_2tone", "Sig_5tone", "Adj_edit"})
            actions_[QLatin1String(n)]->setEnabled(enabled);
    }
}

void MainWindow::applyCaptions() {
    const bool chn = ctx_.state.Lang_chn();
    // Every registered name, menus included, gets its caption. A name missing from kMenus gets an
    // empty one.
    for (auto& [name, action] : actions_) action->setText(menuCaption(name).in(chn));
    actions_["Language_chn"]->setChecked(chn);
    actions_["Language_eng"]->setChecked(!chn);
    AppState& s = ctx_.state;
    s.setPanel(1, Tr{"状态", "State"}.in(chn));
    // Panels 3 and 5 are cleared on every call, so a language switch also blanks the port shown in
    // panel 3.
    s.setPanel(3, QString());
    s.setPanel(5, QString());
    s.setPanel(7, Tr{"频段-A", "Band-A"}.in(chn));
    s.setPanel(9, Tr{"频段-B", "Band-B"}.in(chn));
    s.setPanel(11, companyName(chn));
    setWindowTitle(companyName(chn) + (chn ? QString::fromUtf8("Corvane系列对讲机编程软件")
                                           : QStringLiteral(" Corvane series program software. ")));
}

void MainWindow::startUp(QSize screen) {
    AppState& s = ctx_.state;
    // Start-up always begins in English.
    s.setLanguage(false);
    if (screen.isEmpty()) {
        const QScreen* scr = QGuiApplication::primaryScreen();
        // With no primary screen, 1024 x 768 is assumed.
        screen = scr ? scr->size() : QSize(1024, 768);
    }
    // Each panel takes its share of the screen width, less the gaps and frame the status bar
    // puts around its panels, so that the bar (and with it the window) fits the screen.
    const auto sizePanels = [&](int width) {
        for (int n = 1; n <= 11; ++n) panels_[n]->setFixedWidth(width * kPanelPercent[n] / 100);
    };
    // First pass at full width, to measure what the status bar adds around its panels. For
    // example, if the panels sum to 1021 and the bar's minimum hint is 1061, the overhead is 40
    // and the second pass sizes them from 984.
    sizePanels(screen.width());
    int panelsWidth = 0;
    for (int n = 1; n <= 11; ++n) panelsWidth += panels_[n]->width();
    // The layout is activated so that minimumSizeHint reflects the fixed widths just set.
    if (QLayout* bar = statusBar()->layout()) bar->activate();
    const int overhead = std::max(0, statusBar()->minimumSizeHint().width() - panelsWidth);
    sizePanels(screen.width() - overhead);
    if (QLayout* bar = statusBar()->layout()) bar->activate();
    s.setPanel(1, QString());
    applyCaptions();
    // As high and as wide as the screen (also without a window manager to maximise it).
    if (const QScreen* scr = QGuiApplication::primaryScreen()) setGeometry(scr->availableGeometry());
    // Called after setGeometry, so the window also covers the screen where maximising has no
    // effect.
    showMaximized();

    // Below 11500 x 15300 twips (about 767 x 1020 pixels) the windows do not fit.
    if (screen.height() < 767 || screen.width() < 1020)
        ctx_.prompt.show(QString::fromUtf8("操作提示"),
                         QString::fromUtf8("建议将计算机的显示模式设置为 1024 X 768 "));

    // A cable plugged in since the program started counts.
    s.ports().rescan();
    // The first port that opens; COM8 when none does, and then the user is told what each
    // port said.
    QStringList tried, unmapped;
    // Tries COM1 to COM8 and stops at the first that opens. If none does, Comm_port is left at 8.
    // Ports with no path, or with no device behind them, are gathered into one line; every other
    // failure gets its own line from the presenter.
    for (int n = 1; n <= 8; ++n) {
        s.setCommPort(n);
        if (presenter_->openPort(true)) break;
        const QString path = s.portPath();
        if (path.isEmpty() || engine_->portFailure() == link::OpenFailure::NoDevice)
            unmapped << QStringLiteral("COM%1").arg(n);
        else
            tried << presenter_->portFailureLine();
    }
    // Port_error after the loop tells whether the last attempt, and so every attempt, failed.
    const bool none = s.Port_error();
    // The engine is aborted whether or not a port opened; identify restarts it.
    engine_->abort();

    // Defaults are set before identifying: model 3, 128 channels, no band source, menus off. A
    // failed start leaves them this way.
    s.selectModel(3);
    s.setChannTotal(128);
    s.setBandSource(AppState::BandSource::None);
    setMenusEnabled(false);
    if (!none) {
        // Only a port that opened is identified. The identified signal connected in the
        // constructor then opens the menus.
        identify();
        return;
    }
    const bool chn = s.Lang_chn();
    if (!unmapped.isEmpty())
        tried << unmapped.join(QStringLiteral(", ")) +
                     Tr{"：没有对应的串口设备。", ": no serial device."}.in(chn);
    ctx_.prompt.show(presenter_->portErrorTitle(),
                     presenter_->portErrorHeadline() + QStringLiteral("\n") + tried.join(QStringLiteral("\n")));
    // The fault text makes showPanel attach the serial hints as panel 2's tip.
    s.setPanel(2, kFaultPanel.in(chn));
    s.setPanel(3, QStringLiteral("COM%1").arg(s.Comm_port()));
}

void MainWindow::identify() {
    AppState& s = ctx_.state;
    s.setPanel(2, kConnectingPanel.in(s.Lang_chn()));
    s.setPanel(3, QStringLiteral("COM%1").arg(s.Comm_port()));
    // The optional hook runs before the exchange starts, told that the short identification form
    // is used.
    if (ctx_.beforeExchange) ctx_.beforeExchange(link::IdentForm::Short);
    presenter_->restart(link::Direction::Read, identifyPlan_);
}

void MainWindow::switchLanguage(bool chinese) {
    // The state changes only on a real switch, but captions and check marks are always reapplied.
    if (chinese != ctx_.state.Lang_chn()) ctx_.state.setLanguage(chinese);
    applyCaptions();
}

QMdiSubWindow* MainWindow::addSubWindow(QWidget* w) {
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    // Closing the frame deletes it together with the widget inside.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
    sub->setWindowIcon(w->windowIcon());
    return sub;
}

EditorWindow* MainWindow::openEditor(EditorKind kind) {
    // At most one window per kind. editors_ holds QPointers, so a closed, deleted editor reads as
    // null and a new one is made.
    if (EditorWindow* open = editor(kind)) {
        mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return open;
    }
    // Without a factory, or if the factory returns null, nothing is recorded and nullptr is
    // returned.
    EditorWindow* w = ctx_.makeEditor ? ctx_.makeEditor(kind, ctx_) : nullptr;
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    editors_[kind] = w;
    QMdiSubWindow* sub = addSubWindow(w);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    return w;
}

EditorWindow* MainWindow::editor(EditorKind kind) const {
    auto it = editors_.find(kind);
    return it == editors_.end() ? nullptr : it->second.data();
}

QWidget* MainWindow::openPortDialog() {
    if (!portDialog_) {
        // The dialog lists what is plugged in now.
        ctx_.state.ports().rescan();
        auto* d = new PortDialog(*this);
        portDialog_ = d;
        addSubWindow(d)->show();
        d->placeInParent();
    }
    mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(portDialog_->parentWidget()));
    return portDialog_;
}

QWidget* MainWindow::openModelDialog() {
    if (!modelDialog_) {
        auto* d = new ModelDialog(*this);
        modelDialog_ = d;
        addSubWindow(d)->show();
        d->placeInParent();
    }
    mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(modelDialog_->parentWidget()));
    return modelDialog_;
}

QWidget* MainWindow::openAbout() {
    if (!about_) {
        auto* d = new AboutBox(ctx_);
        about_ = d;
        addSubWindow(d)->show();
        d->placeInParent();
    }
    mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(about_->parentWidget()));
    return about_;
}

bool MainWindow::closeChild(QWidget* w) {
    // Absent counts as closed.
    if (!w) return true;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QPointer<QWidget> guard(w);
    (frame ? frame : w)->close();
    // Closed means deleted or no longer visible. A widget that ignored its close stays visible,
    // and false is returned.
    return guard.isNull() || !guard->isVisible();
}

bool MainWindow::exitApplication() {
    return close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The Exit menu and the close box alike. The dialogs and editors first, then every other
    // editor; one in the middle of a transfer keeps the application open (it says why). All
    // of it runs inside this event: a close() from here would be taken for this very close
    // and leave the window open.
    for (QWidget* w : {static_cast<QWidget*>(modelDialog_.data()),
                       static_cast<QWidget*>(editor(EditorKind::Channels)),
                       static_cast<QWidget*>(editor(EditorKind::Options)),
                       static_cast<QWidget*>(editor(EditorKind::Alignment)),
                       static_cast<QWidget*>(about_.data())}) {
        // A refusal cancels the whole exit; the windows already closed stay closed.
        if (!closeChild(w)) {
            event->ignore();
            return;
        }
    }
    // The second pass covers everything left, including the port dialog and any other editor
    // kinds.
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        if (!closeChild(s->widget())) {
            event->ignore();
            return;
        }
    }
    // The engine is stopped only once every child has closed.
    engine_->abort();
    event->accept();
}

}  // namespace corvane
