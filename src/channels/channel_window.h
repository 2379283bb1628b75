#pragma once

#include <optional>
#include <vector>

#include "channels/channel_edits.h"
#include "channels/channels_area.h"
#include "shell/editor_window.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QUndoStack;

namespace corvane {

namespace channels {
class ChannelTableModel;
}

/// `frm_chann`: the channel editor. Shows the channels in the grid `MSF_Chann`, edits a cell
/// through the text box `Text_Edit` or the list `Combo_edit` laid over it, and reads,
/// writes, saves and loads the channels. The rules live in the sheet; this window shows
/// what the sheet holds and forwards what the user does. Beyond a cell at a time it works
/// like a spreadsheet: selections, copy, cut and paste as tab-separated text, fill, insert,
/// delete, move and sort of channels, and undo of every change.
class ChannelWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit ChannelWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~ChannelWindow() override;

    channels::ChannelSheet& sheet() { return sheet_; }
    QTableView* grid() const { return grid_; }
    QUndoStack& undoStack() { return *undo_; }
    /// An action of the Edit menu by its object name ("Edit_paste").
    QAction* editAction(const char* objectName) const;

    /// Opens the overlay of a cell (sheet row from 1, column 0..16), as a click does.
    void beginEdit(int r, int c);

    // The Edit menu, as its actions run them.
    void copy();
    void cut();
    void paste();
    void clearSelected();
    void insertChannel();
    void deleteChannels();
    void moveSelected(int delta);
    void sortBy(channels::SortKey key);
    /// One text into the selected cells of the current column: the open overlay's, else the
    /// current cell's.
    void fill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeFirstTime() override;
    bool commitEdits() override {
        commitOverlay(false);
        return true;
    }
    void dropEdits() override { hideOverlays(); }
    void showArea() override;
    void beforeTransfer() override { applyChannTotal(); }
    void aboutToReplace() override;
    void radioMatches() override;
    bool confirmWrite() override;

private:
    friend class SheetCommand;

    void buildGrid();
    void buildActions(QWidget* menuHolder);
    void refreshAll();
    void refreshRow(int r);
    void applyChannTotal();
    /// Puts a snapshot of the sheet back, as an undo or a redo does.
    void restoreSnapshot(const channels::ChannelSheet::Snapshot& snapshot);
    /// Runs an edit of the sheet as one step of the undo history.
    void change(const Tr& what, const std::function<void()>& edit);
    /// Records a change that happened between `before` and now.
    void recordChange(const QString& what, const channels::ChannelSheet::Snapshot& before);
    /// The busy message of the Clear button while a transfer runs (the rows must stay).
    bool refuseWhileBusy() { return refuseIfBusy(BusyButton::Clear); }

    /// Rows (from 1) the selection touches, in order; the current row when nothing is.
    std::vector<int> selectedRows() const;
    /// The smallest rectangle holding the selection (columns 1..16).
    std::optional<channels::CellRange> selectedRange() const;
    void selectRows(const std::vector<int>& rows);
    void updateActions();
    void showWriteChange();
    void showRefusals(const std::vector<channels::CellRefusal>& refused, int rowsCut = 0);

    void commitOverlay(bool enterKey);
    void hideOverlays();
    void onOverlayEnter();
    void moveTo(int r, int c);
    QString columnTitle(int c) const;

    void clearClicked();
    void importCsvClicked();
    void exportCsvClicked();
    void importCsv(const QString& path);
    void exportCsv(const QString& path);

    channels::ChannelSheet& sheet_;  // the area's
    channels::ChannelTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QUndoStack* undo_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    QComboBox* comboEdit_ = nullptr;
    QLabel* labelChann_ = nullptr;
    QLabel* writeChange_ = nullptr;
    QWidget* corner_ = nullptr;
    QStringList titles_;
    std::optional<channels::ChannelSheet::Snapshot> replacing_;  // before a read or load
    // What the radio held after this window's last read or write of it.
    std::optional<channels::ChannelSheet::Snapshot> radioHolds_;

    // The cell the open overlay edits (sheet coordinates), and which overlay it is.
    int editRow_ = 0;
    int editCol_ = 0;
    channels::Overlay editKind_ = channels::Overlay::None;
    bool committing_ = false;
    bool rowsPending_ = false;
};

}  // namespace corvane
