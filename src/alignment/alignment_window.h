#pragma once

#include <array>

#include "alignment/alignment_model.h"
#include "shell/editor_window.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace corvane::alignment {

/// `frm_Adj_test`: the factory alignment editor. A grid of the 22 alignment items at the
/// alignment points of the A band, values picked from a list laid over the cell, seven
/// settings lists, and the read, write, open, save, clear, close and default buttons.
class AlignmentWindow : public EditorWindow {
    Q_OBJECT
  public:
    explicit AlignmentWindow(UiContext& ctx, QWidget* parent = nullptr);

    AlignmentModel& model() { return model_; }

  protected:
    void placeFirstTime() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool commitEdits() override {
        hideOverlays();  // a picked value is in the model already
        return true;
    }
    void dropEdits() override { hideOverlays(); }
    void showArea() override { showModel(); }
    /// Asks before values other than those last read replace the radio's factory alignment;
    /// true to go on.
    bool confirmWrite() override;

  private:
    void buildGrid();
    QWidget* buildLists();
    void Adj_default();
    /// Puts the model into the grid header, the cells and the lists.
    void showModel();
    void showCell(int item, int column);
    void Adj_cell_edit(int item, int column);
    void hideOverlays();
    void pickEntry(int index);
    void enterInList();
    void Command_def_Click();
    void Command_clear_Click();

    AlignmentModel& model_;  // the area's
    QTableWidget* grid_ = nullptr;
    QComboBox* comboEdit_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    std::array<QComboBox*, kLists> lists_{};
    int editItem_ = 0;  // the cell the value list was opened on
    int editColumn_ = 0;
    QString editText_;
    bool showing_ = false;  // the window itself is filling widgets
};

}  // namespace corvane::alignment
