#pragma once

#include <array>
#include <functional>

#include "shell/editor_window.h"
#include "signalling/five_tone_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTableWidget;

namespace corvane {

/// `frm_5tone`: the 5-tone editor window. Three tabs over the model: the standards and their
/// per-standard settings, the encode table with its delays, and the decode table with the
/// actions of the selected row. Grid cells are edited through in-place editors laid over the
/// cell; what a cell takes when it is left is decided by the model.
class FiveToneWindow : public EditorWindow {
    Q_OBJECT
  public:
    explicit FiveToneWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~FiveToneWindow() override;

    five_tone::FiveToneModel& model() { return model_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeFirstTime() override;
    bool commitEdits() override { return commitPendingEdit(); }
    void dropEdits() override { hideEditors(); }
    /// After a read or a load the actions shown are those of code 1.
    void showArea() override;

  private:
    /// One grid with its current cell and the rules its window applies to it.
    struct Grid {
        QTableWidget* table = nullptr;
        int row = 0;  // current cell, grid rows 1..15; 0: none yet
        int col = 0;
        std::function<bool(int, int)> leave;  // false: refused, the cell stays current
        std::function<void(int, int)> click;
        std::function<void(int, int)> doubleClick;
    };

    QWidget* buildStandardTab();
    QWidget* buildEncodeTab();
    QWidget* buildDecodeTab();
    QTableWidget* makeGrid(const char* name, const Tr& header, int columns);
    QComboBox* makeList(const char* name, QWidget* parent);
    void chooseTab(int index);

    void showAll();
    void showStdGrid();
    void showFrequencies();
    void showEncodeGrid();
    void showDecodeGrid();
    void showLists();
    void showOptions();
    void hideEditors();
    void placeOver(QWidget* editor, const Grid& grid, int row, int col, bool fullHeight);
    void warnEdit(const std::vector<Tr>& messages);

    bool leaveStd(int row, int col);
    void clickStd(int row, int col);
    bool leaveEncode(int row, int col);
    void clickEncode(int row, int col);
    bool leaveDecode(int row, int col);
    void clickDecode(int row, int col);
    /// Takes an edit still open in a table, as leaving its cell would; false when refused.
    bool commitPendingEdit();

    void defaultClicked();
    void closeClicked();

    five_tone::FiveToneModel& model_;  // the area's

    QTabBar* tabs_ = nullptr;
    std::array<QGroupBox*, 3> frames_{};

    Grid std_, enc_, dec_;
    QComboBox* comboEdit_ = nullptr;  // Combo_edit
    QComboBox* comboStxh_ = nullptr;  // Combo_stxh
    std::array<QLabel*, 16> freqLabels_{};

    QLineEdit* textEncode_ = nullptr;
    QComboBox* comboEncode_ = nullptr;
    std::array<QComboBox*, 4> delays_{};

    QLineEdit* textDecode_ = nullptr;
    QComboBox* comboDecode_ = nullptr;
    QGroupBox* frameDecXx_ = nullptr;
    std::array<std::array<QCheckBox*, five_tone::kOptionBoxes>, 3> options_{};
    QComboBox* resetTime_ = nullptr;
    QCheckBox* decBack_ = nullptr;
    QCheckBox* decBcl_ = nullptr;
    QLabel* label8_ = nullptr;
    QComboBox* backTime_ = nullptr;
};

}  // namespace corvane
