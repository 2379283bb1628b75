#pragma once

#include <QString>
#include <array>
#include <vector>

#include "shell/editor_window.h"
#include "signalling/dtmf_area.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace corvane {

namespace dtmf_two_tone {
class CellOverlay;
class LeaveWatcher;
}  // namespace dtmf_two_tone

/// `frm_dtmf`: the DTMF editor window. Shows the DTMF model in its grid, boxes and lists,
/// forwards every edit to the model's rules, and reads, writes, saves and opens the table.
class DtmfWindow : public EditorWindow {
    Q_OBJECT
  public:
    explicit DtmfWindow(UiContext& ctx, QWidget* parent = nullptr);
    ~DtmfWindow() override;

    dtmf::DtmfModel& model() { return model_; }

  protected:
    void placeFirstTime() override;
    bool commitEdits() override {
        commitEditor();
        return true;
    }
    void dropEdits() override { hideEditor(); }
    void showArea() override { showModel(); }

  private:
    struct CodeBox {
        QLineEdit* edit;
        QString* field;
    };

    void buildUi();
    QLineEdit* makeCodeBox(const char* name, QString* field);
    void showModel();
    void applyControlSwitch();
    void say(const dtmf_two_tone::RuleMessage& message);

    void gridClicked(int row, int column);
    void cellLeft(int row, int column);
    /// Takes the in-place editor's text into its cell, as leaving the cell does.
    void commitEditor();
    void hideEditor();

    void defaults();

    dtmf::DtmfModel& model_;  // the area's

    QTableWidget* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    dtmf_two_tone::CellOverlay* overlay_ = nullptr;
    dtmf_two_tone::LeaveWatcher* watcher_ = nullptr;
    QComboBox* onTime_ = nullptr;
    QComboBox* offTime_ = nullptr;
    QComboBox* group_ = nullptr;
    QCheckBox* pttPress_ = nullptr;
    QCheckBox* pttRelease_ = nullptr;
    QCheckBox* rx_ = nullptr;
    QCheckBox* tx_ = nullptr;
    QCheckBox* ctrl_ = nullptr;
    std::array<QCheckBox*, dtmf::kRights> master_{};
    std::array<QCheckBox*, dtmf::kRights> vice_{};
    QLineEdit* masterId_ = nullptr;
    QLineEdit* viceId_ = nullptr;
    std::vector<CodeBox> codeBoxes_;
};

}  // namespace corvane
