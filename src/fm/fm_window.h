#pragma once

#include <array>

#include "fm/fm_area.h"
#include "shell/editor_window.h"

class QLineEdit;
class QTableWidget;

namespace corvane::fm {

/// The FM preset editor window (frm_FM): the preset grid with its edit overlay, the band
/// limit boxes and the six buttons, over an FmModel.
class FmWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit FmWindow(UiContext& ctx, QWidget* parent = nullptr);

    FmModel& model() { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeFirstTime() override;
    void closeEvent(QCloseEvent* event) override;
    bool commitEdits() override {
        commitOverlay();
        return true;
    }
    void dropEdits() override { cancelOverlay(); }
    void showArea() override { showAll(); }

private:
    void Fm_cell_edit(int row, int col);
    void leaveCell(int row, int col);
    void commitOverlay();
    void cancelOverlay();
    void numberRows();
    void showRow(int row);
    void showAll();
    void bandBoxEdited(BandBox box, const QString& text);
    void bandBoxLeft(BandBox box);
    void clearAll();
    void say(const FmMessage& message);

    FmModel& model_;  // the area's
    QTableWidget* grid_;
    QLineEdit* edit_;
    std::array<QLineEdit*, 4> boxes_{};
    bool closing_ = false;  // focus leaving the boxes as the window goes is no edit

    // The cell the overlay was opened on (grid rows 1..16), -1 while it is closed; only that
    // cell ever takes the overlay's text.
    int overlayRow_ = -1;
    int overlayCol_ = -1;
};

}  // namespace corvane::fm
