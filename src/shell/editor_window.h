#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/app_state.h"
#include "core/number_file.h"
#include "core/prompt.h"
#include "core/radio_area.h"
#include "core/texts.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "shell/ui_context.h"

class QLabel;
class QProgressBar;
class QTableView;
class QPushButton;

namespace corvane {

class FileChooser;
struct FileDialogKind;

/// The dialogs and texts of an editor's file routines.
struct FileRoutine {
    const FileDialogKind* open = nullptr;
    const FileDialogKind* save = nullptr;
    std::optional<Tr> storing;  ///< the status label while a save runs
    std::optional<Tr> stored;   ///< the status label once it is saved
    Tr saved;                   ///< the message after a save
    Tr loaded;                  ///< the message after a load
    bool capitalTitle = false;  ///< those messages are titled "Operate Prompt"
    std::optional<Tr> notLoaded;  ///< said after the reason a file was refused
};

/// Base of every editor window (an MDI child): owns the editor's area (the model, plan and
/// file the command-line tool drives too), the window's serial line, transfer engine and
/// presenter, the progress bar `ProgressBar1` and status label `Label_tr_count`. It runs the
/// Read, Write, Open and Save lifecycle over the area once for every editor, with the busy
/// rules of the buttons, the file dialogs it opened, and closing. The language is taken
/// once, when the window is made: open editors keep theirs when the main window switches.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(UiContext& ctx, std::unique_ptr<RadioArea> area, FileRoutine files,
                 QWidget* parent = nullptr);
    ~EditorWindow() override;

    RadioArea& area() { return *area_; }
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
    QString trNow(const Tr& t) const { return t.in(ctx_.state.Lang_chn()); }
    /// Shows a warning box through the prompt service, in the language of the moment.
    void warn(const QString& text, bool capitalPrompt = false);
    void warn(const Tr& text, bool capitalPrompt = false) { warn(trNow(text), capitalPrompt); }
    void warn(const number_file::Error& error, bool capitalPrompt = false);

    /// The editor's file routines on a chosen path (what the dialogs run); true when saved.
    bool saveFile(const QString& path);
    void loadFile(const QString& path);

    /// The window holds edits that were neither written to the radio nor saved (nor came
    /// from a read or a file).
    bool unsaved();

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

    // The buttons every editor shares, over its area.
    /// Read: the busy message while a transfer runs, else a read of the area.
    void readClicked();
    /// Write: the busy message while a transfer runs; what the in-place editors hold is
    /// taken first; refused with the area's reason; confirmWrite() may decline.
    void writeClicked();
    /// Open and Save: the busy message, else the editor's dialog; the chosen path reaches
    /// loadFile or saveFile.
    void openClicked();
    void saveClicked();
    /// Says Read and Write need a radio when the editors were opened for a chosen model; true
    /// then.
    bool refuseWithoutRadio();

    // What an editor adds to the shared lifecycle.
    /// Takes what the in-place editors hold into the model (before a write or a file); false
    /// when the model refuses it (the editor keeps the focus and the button does nothing).
    virtual bool commitEdits() { return true; }
    /// Hides the in-place editors without taking their text (a read or a load replaces it).
    virtual void dropEdits() {}
    /// Shows the model in the widgets (after the window opens, a read or a load).
    virtual void showArea() {}
    /// Sets up what a transfer of the area depends on (the channel total, say).
    virtual void beforeTransfer() {}
    /// Asks before a write when the editor has reason to; true to go on.
    virtual bool confirmWrite() { return true; }
    /// Called before a read or a file load replaces what the window holds (to undo it).
    virtual void aboutToReplace() {}
    /// Called when a read or a write has finished: the radio holds what the window holds.
    virtual void radioMatches() {}

    /// What the area holds now counts as saved.
    void markClean();
    /// Runs `proceed` at once, or, over unsaved edits, once the user has saved or discarded
    /// them (Save goes through the editor's own save dialog); nothing when the user cancels.
    void guardUnsaved(std::function<void()> proceed);
    /// What the user wants done with unsaved edits; nothing when there are none.
    std::optional<SaveChoice> askUnsaved();
    /// Opens the save dialog; `proceed` runs once the file is saved.
    void saveThen(std::function<void()> proceed);

    /// Starts a read or write with the area's plan (busy message when one runs).
    bool startTransfer(link::Direction direction);
    /// Shows the busy message for the button when a transfer runs; true when it did.
    bool refuseIfBusy(BusyButton button) { return presenter_->refuseIfBusy(button); }

    /// The Open or Save button of any file: busy message while a transfer runs, else the
    /// dialog of the kind, modeless; the chosen path reaches onChosen of this window only.
    void openFileDialog(const FileDialogKind& kind, std::function<void(const QString&)> onChosen);

    /// The Close button: busy message while a transfer runs, else close the port, this
    /// window and its dialogs.
    void closeWindow();

    /// Shows the progress bar at 0, empty label, hidden bar: what file routines end with.
    void resetProgress();

    /// Sizes the window as a fraction of the main window's client area and centres it there.
    void placeInParent(double widthFraction, double heightFraction);
    /// Makes the window (placed already) high enough for `grid` to show all its rows without
    /// scrolling, as far as the main window's client area allows, and keeps it inside.
    void growToShowRows(QTableView* grid);
    /// Grows the window by `pixels` in height, as far as the main window's client area allows,
    /// and keeps it inside.
    void growBy(int pixels);
    /// Sizes and places the window the first time it shows (placeInParent and the like).
    virtual void placeFirstTime() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    UiContext& ctx_;
    bool chn_;
    std::unique_ptr<RadioArea> area_;
    FileRoutine files_;
    std::unique_ptr<link::SerialLink> link_;
    std::unique_ptr<link::TransferEngine> engine_;
    std::unique_ptr<TransferPresenter> presenter_;
    QProgressBar* progress_;
    QLabel* label_;
    QList<QPointer<FileChooser>> dialogs_;
    std::optional<QByteArray> baseline_;  // what was last read, written, opened or saved
    bool placed_ = false;
};

}  // namespace corvane
