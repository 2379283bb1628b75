#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>

#include "dialogs/file_kinds.h"

class QTableWidget;
class QWidget;

namespace corvane::dtmf_two_tone {

/// The open and save dialogs of the DTMF and 2-tone files.
extern const FileDialogKind kOpenDtmf;
extern const FileDialogKind kSaveDtmf;
extern const FileDialogKind kOpenTwoTone;
extern const FileDialogKind kSaveTwoTone;


/// Runs the leave rules of a window's text boxes: when the focus moves to another control of
/// the same window (not when another window or a message box takes it), the box's rule runs,
/// and a box whose rule says so gets the focus back. Only one box takes the focus back at a
/// time, so two boxes that both refuse to be left cannot hand the focus to and fro.
class LeaveWatcher : public QObject {
  public:
    explicit LeaveWatcher(QWidget* window);

    /// rule runs when the box is left and returns whether the box keeps the focus.
    void watch(QWidget* box, std::function<bool()> rule);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    std::map<QObject*, std::function<bool()>> rules_;
    bool reclaiming_ = false;
};

/// An in-place editor laid over one cell of a grid, following the cell when the grid
/// scrolls or its sections are resized.
class CellOverlay : public QObject {
  public:
    CellOverlay(QTableWidget* table, QWidget* editor);

    /// Lays the editor over the cell, shows it and gives it the focus.
    void showAt(int row, int column);
    void hide();
    bool shown() const;
    int row() const { return row_; }
    int column() const { return column_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QTableWidget* table_;
    QWidget* editor_;
    int row_ = -1;
    int column_ = -1;
};

}  // namespace corvane::dtmf_two_tone
