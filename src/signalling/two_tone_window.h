#pragma once

#include <QString>
#include <array>

#include "shell/editor_window.h"
#include "signalling/two_tone_area.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace corvane {

namespace dtmf_two_tone {
class CellOverlay;
class LeaveWatcher;
}  // namespace dtmf_two_tone

/// `frm_2tone`: the 2-tone editor window. An encode tab (codes and timing) and a decode tab
/// (decode rows and the tone set of the selected row) over the 2-tone model; reads, writes,
/// saves and opens the table.
class TwoToneWindow : public EditorWindow {
    Q_OBJECT
  public:
    explicit TwoToneWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~TwoToneWindow() override;

    two_tone::TwoToneModel& model() { return model_; }

  protected:
    void placeFirstTime() override;
    bool commitEdits() override {
        commitEditors();
        return true;
    }
    void dropEdits() override { hideEditors(); }
    void showArea() override { showModel(); }

  private:
    void buildUi();
    void showModel();
    void showEncodeRow(int row);
    void showDecodeRow(int row);
    /// Makes a decode row the selected one: caption, tone boxes.
    void selectDecodeRow(int row);
    void showToneBoxes();
    std::array<QString, two_tone::kTones> toneBoxTexts() const;
    void say(const dtmf_two_tone::RuleMessage& message);

    void encodeClicked(int row, int column);
    void encodeCellLeft(int row, int column);
    void decodeClicked(int row, int column);
    void decodeCellLeft(int row, int column);
    /// Takes what the in-place editors hold into their cells, as leaving the cells does.
    void commitEditors();
    void hideEditors();
    void tabChosen(int index);

    void defaults();

    two_tone::TwoToneModel& model_;  // the area's

    QTabWidget* tabs_ = nullptr;
    QTableWidget* encodeGrid_ = nullptr;
    QLineEdit* encodeEditor_ = nullptr;
    dtmf_two_tone::CellOverlay* encodeOverlay_ = nullptr;
    QTableWidget* decodeGrid_ = nullptr;
    QComboBox* decodeEditor_ = nullptr;
    bool decodePicked_ = false;  // the user chose an entry in the decode list shown
    dtmf_two_tone::CellOverlay* decodeOverlay_ = nullptr;
    dtmf_two_tone::LeaveWatcher* watcher_ = nullptr;
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QComboBox* gap_ = nullptr;
    QComboBox* reset_ = nullptr;
    QGroupBox* toneFrame_ = nullptr;
    std::array<QLineEdit*, two_tone::kTones> toneBoxes_{};
};

}  // namespace corvane
