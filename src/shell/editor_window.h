#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "core/app_state.h"
#include "core/texts.h"
#include "shell/ui_context.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane {

class FileChooser;
struct FileDialogKind;

/// Base of every editor window (an MDI child): owns the window's serial line and transfer
/// engine, the progress bar `ProgressBar1` and status label `Label_tr_count`, the busy rules
/// of its buttons, the file dialogs it opened, and closing. The language is taken once, when
/// the window is made: open editors keep theirs when the main window switches.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(UiContext& ctx, link::TransferProfile profile, QWidget* parent = nullptr);
    ~EditorWindow() override;

    link::TransferEngine& engine() { return *engine_; }
    /// What the window's transfers show; windows refresh on its signals.
    TransferPresenter& presenter() { return *presenter_; }
    /// The language this window was opened in.
    bool langChn() const { return chn_; }
    QString tr2(const Tr& t) const { return t.in(chn_); }

    QProgressBar* progressBar() const { return progress_; }
    QLabel* statusLabel() const { return label_; }

    /// A text in the language of the moment: messages take the language when they are shown,
    /// while captions keep the one the window was opened in (tr2).
    QString trNow(const Tr& t) const { return t.in(ctx_.state.Lang_chn); }
    /// Shows a warning box through the prompt service, in the language of the moment.
    void warn(const QString& text, bool capitalPrompt = false);
    void warn(const Tr& text, bool capitalPrompt = false) { warn(trNow(text), capitalPrompt); }

    /// Called by the main window when this window becomes the active MDI child.
    void notifyActivated() { emit activated(); }

signals:
    /// The window was activated (MDI activation): refresh what depends on shared state.
    void activated();

protected:
    UiContext& ctx() { return ctx_; }
    AppState& state() { return ctx_.state; }

    /// A button with its control name as objectName and its caption in the window's language.
    QPushButton* makeButton(const char* objectName, const Tr& caption);

    /// Starts a read or write with the plan (busy message when one runs).
    bool startTransfer(link::Direction direction, link::TransferPlan& plan);
    /// Shows the busy message for the button when a transfer runs; true when it did.
    bool refuseIfBusy(BusyButton button) { return presenter_->refuseIfBusy(button); }

    /// The Open or Save button: busy message while a transfer runs, else the dialog of the
    /// kind, modeless; the chosen path reaches onChosen of this window only.
    void openFileDialog(const FileDialogKind& kind, std::function<void(const QString&)> onChosen);

    /// The Close button: busy message while a transfer runs, else close the port, this
    /// window and its dialogs.
    void closeWindow();

    /// Shows the progress bar at 0, empty label, hidden bar: what file routines end with.
    void resetProgress();

    /// Sizes the window as a fraction of the main window's client area and centres it there.
    void placeInParent(double widthFraction, double heightFraction);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    UiContext& ctx_;
    bool chn_;
    std::unique_ptr<link::SerialLink> link_;
    std::unique_ptr<link::TransferEngine> engine_;
    std::unique_ptr<TransferPresenter> presenter_;
    QProgressBar* progress_;
    QLabel* label_;
    QList<QPointer<FileChooser>> dialogs_;
};

}  // namespace corvane
