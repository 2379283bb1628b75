#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <map>
#include <memory>

#include "link/transfer_engine.h"
#include "shell/editor_kind.h"
#include "shell/transfer_presenter.h"
#include "shell/ui_context.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace corvane {

class EditorWindow;
class ElidedLabel;

/// `MDImain`: the application's main window. Holds the menus every editor is opened from,
/// the 11-panel status bar with the link state, port and band ranges, and identifies the
/// radio at start-up with its own transfer engine (link only).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The start-up sequence: texts, panels, resolution advice, port scan, tables,
    /// identification. screen overrides the screen size (tests).
    void startUp(QSize screen = QSize());

    /// Identifies the radio again on Comm_port (start-up and the port dialog).
    void identify();
    /// Switches the interface language as the language menu does.
    void switchLanguage(bool chinese);

    /// Opens (or brings forward) an editor window; nullptr when it cannot be opened.
    EditorWindow* openEditor(EditorKind kind);
    /// The open window of a kind, if any.
    EditorWindow* editor(EditorKind kind) const;

    /// Opens the port dialog, the model dialog, the about box (each once).
    QWidget* openPortDialog();
    QWidget* openModelDialog();
    QWidget* openAbout();

    QMdiArea* mdiArea() const { return mdi_; }
    link::TransferEngine& engine() { return *engine_; }
    TransferPresenter& presenter() { return *presenter_; }
    UiContext& context() { return ctx_; }

    /// Exit: closes the dialogs and editors, then the main window.
    bool exitApplication();

    /// A model was confirmed in Model Select. When no radio has answered, its band becomes
    /// the limits, marked in the status bar as chosen, and the editors open for files.
    void modelChosen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addEntry(QMenu* menu, const char* name);
    void applyCaptions();
    void setMenusEnabled(bool enabled);
    QMdiSubWindow* addSubWindow(QWidget* w);
    void showPanel(int n, const QString& text);
    bool closeChild(QWidget* w);

    UiContext& ctx_;
    std::unique_ptr<link::SerialLink> link_;
    std::unique_ptr<link::TransferEngine> engine_;
    std::unique_ptr<TransferPresenter> presenter_;
    link::IdentifyPlan identifyPlan_;
    QMdiArea* mdi_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::array<ElidedLabel*, 12> panels_{};
    std::map<EditorKind, QPointer<EditorWindow>> editors_;
    QPointer<QWidget> portDialog_, modelDialog_, about_;
};

}  // namespace corvane
