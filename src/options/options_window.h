#pragma once

#include <array>

#include "options/options_model.h"
#include "options/options_area.h"
#include "shell/editor_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QGridLayout;
class QScrollArea;
class QLabel;
class QLayout;

namespace corvane::options {

/// `frm_option`: the optional parameters editor. Shows the settings model in its controls,
/// hands every user change to the model and shows what the model answers; reads and writes
/// the radio with the model's plan and keeps .menu files.
class OptionsWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit OptionsWindow(UiContext& ctx, QWidget* parent = nullptr);

    OptionsModel& model() { return model_; }

    /// Shows the model in every control.
    void refresh();

protected:
    void placeFirstTime() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// After a read or a load: the controls, then what the decode asked to show.
    void showArea() override;

private:
    void makeInputs();
    QWidget* buildGeneral();
    QGroupBox* buildModeFrames(QWidget* parent, QGroupBox** band, QGroupBox** chann);
    QGroupBox* buildBand(Band band);
    QWidget* buildLimits();
    QComboBox* makeCombo(List list);
    QLabel* makeLabel(const char* objectName, const Tr& caption);
    void addListRow(QGridLayout* grid, int row, int col, List list, int span = 1);
    void commitTyped(List list);
    void leaveBox(TextBox box);
    void showOutcome(const Outcome& outcome);
    void defaults();
    void closeClicked();

    OptionsModel& model_;  // the area's
    std::array<QComboBox*, kListCount> combos_{};
    std::array<QCheckBox*, kCheckCount> checks_{};
    std::array<QLineEdit*, kTextCount> boxes_{};
    std::array<bool, kListCount> typed_{};
    QRadioButton* optionFreq_ = nullptr;
    QRadioButton* optionChann_ = nullptr;
    QRadioButton* optionBandA_ = nullptr;
    QRadioButton* optionBandB_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLayout* buttons_ = nullptr;
    bool refocusing_ = false;
};

}  // namespace corvane::options
