#pragma once

#include "channels/channels_area.h"
#include "shell/editor_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace corvane {

/// `frm_chann`: the channel editor. Shows the channels in the grid `MSF_Chann`, edits a cell
/// through the text box `Text_Edit` or the list `Combo_edit` laid over it, and reads,
/// writes, saves and loads the channels. The rules live in the sheet; this window shows
/// what the sheet holds and forwards what the user does.
class ChannelWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit ChannelWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~ChannelWindow() override;

    channels::ChannelSheet& sheet() { return sheet_; }
    QTableWidget* grid() const { return grid_; }

    /// Opens the overlay of a cell (sheet row from 1, column 0..16), as a click does.
    void beginEdit(int r, int c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool commitEdits() override {
        commitOverlay(false);
        return true;
    }
    void dropEdits() override { hideOverlays(); }
    void showArea() override { refreshAll(); }
    void beforeTransfer() override { applyChannTotal(); }

private:
    void buildGrid();
    void refreshAll();
    void refreshRow(int r);
    void applyChannTotal();

    void commitOverlay(bool enterKey);
    void hideOverlays();
    void onOverlayEnter();
    void moveTo(int r, int c);
    void message(const QString& text, bool capitalTitle = false);

    void clearClicked();
    void importCsvClicked();
    void exportCsvClicked();
    void importCsv(const QString& path);
    void exportCsv(const QString& path);

    channels::ChannelSheet& sheet_;  // the area's
    QTableWidget* grid_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    QComboBox* comboEdit_ = nullptr;
    QLabel* labelChann_ = nullptr;
    QWidget* corner_ = nullptr;
    QString cornerTitle_;

    // The cell the open overlay edits (sheet coordinates), and which overlay it is.
    int editRow_ = 0;
    int editCol_ = 0;
    channels::Overlay editKind_ = channels::Overlay::None;
    bool committing_ = false;
    bool placed_ = false;
    bool rowsPending_ = false;
};

}  // namespace corvane
