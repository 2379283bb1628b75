/*
 * Defines the four file dialog kinds for the .dtmf and .2tone files, and two helpers for the
 * editor windows. LeaveWatcher filters focus-out events of registered boxes and, when a box's rule
 * asks, gives the box the focus back on a later event loop turn. CellOverlay keeps one editor
 * widget laid over a grid cell and re-places it whenever the grid scrolls, its viewport is resized
 * or a header section is resized.
 */
#include "signalling/dtmf_two_tone_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "shell/fit_popup.h"
#include "signalling/dtmf_two_tone_texts.h"

namespace corvane::dtmf_two_tone {

namespace t = texts;

const FileDialogKind kOpenDtmf{
    "Form_open_dtmf", true, ".dtmf", t::kOpenDtmfTitle, t::kOpenDtmfInvalid, t::kOpenDtmfSuffix};
// Both save kinds share kKeepSuffix as their suffix message, while each open kind has its own.
const FileDialogKind kSaveDtmf{"Form_save_dtmf",    false,         ".dtmf", t::kSaveDtmfTitle,
                               t::kSaveDtmfInvalid, t::kKeepSuffix};
const FileDialogKind kOpenTwoTone{
    "Form_open_2tone",    true, ".2tone", t::kOpenTwoToneTitle, t::kOpenTwoToneInvalid,
    t::kOpenTwoToneSuffix};
const FileDialogKind kSaveTwoTone{
    "Form_save_2tone",      false,         ".2tone", t::kSaveTwoToneTitle,
    t::kSaveTwoToneInvalid, t::kKeepSuffix};

LeaveWatcher::LeaveWatcher(QWidget* window) : QObject(window), window_(window) {}

void LeaveWatcher::watch(QWidget* box, std::function<bool()> rule) {
    // A second call for the same box replaces its rule.
    rules_[box] = std::move(rule);
    box->installEventFilter(this);
}

bool LeaveWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut || reclaiming_) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching to another window or opening a popup does not count as leaving the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    QWidget* next = QApplication::focusWidget();
    // focusWidget() is already the control receiving the focus. When the focus moves out of this
    // window, for example to a message box, no rule runs.
    if (!next || !window_->isAncestorOf(next)) return false;
    auto it = rules_.find(watched);
    if (it == rules_.end()) return false;
    // A box without a rule, or one whose rule lets it go, is left alone.
    if (!it->second()) return false;
    // Taken back once the focus change under way has completed; the box that just received
    // the focus does not run its own rule for losing it again.
    QPointer<QWidget> box = qobject_cast<QWidget*>(watched);
    QTimer::singleShot(0, this, [this, box] {
        // The box may have been deleted, hidden or disabled before the deferred call runs.
        if (!box || !box->isVisible() || !box->isEnabled()) return;
        reclaiming_ = true;
        box->setFocus(Qt::OtherFocusReason);
        reclaiming_ = false;
    });
    // Returning false lets the box handle its focus-out as usual.
    return false;
}

CellOverlay::CellOverlay(QTableWidget* table, QWidget* editor)
    : QObject(editor), table_(table), editor_(editor) {
    // The editor stays hidden until showAt(). The overlay is a child of the editor, so it is
    // destroyed with the editor.
    editor_->hide();
    table_->viewport()->installEventFilter(this);
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
    connect(table_->verticalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
}

void CellOverlay::showAt(int row, int column) {
    row_ = row;
    column_ = column;
    place();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::MouseFocusReason);
}

void CellOverlay::hide() {
    editor_->hide();
}

bool CellOverlay::shown() const {
    // Visibility relative to the table, so the answer does not depend on whether the window itself
    // is shown.
    return editor_->isVisibleTo(table_);
}

void CellOverlay::place() {
    // There is nothing to place before the first showAt().
    if (row_ < 0 || column_ < 0) return;
    QRect cell = table_->visualRect(table_->model()->index(row_, column_));
    // A list over a narrow column is as wide as its entries need (kept inside the grid), and
    // so is what it drops down.
    if (auto* list = qobject_cast<QComboBox*>(editor_)) {
        fitPopup(list);
        const int want = std::max(cell.width(), list->sizeHint().width());
        // Example: with a viewport 200 wide, a cell at x 150 of width 60 and a list needing 100,
        // the width becomes 100. Its right edge, 249, passes 200, so the list is moved to end at
        // 199, starting at x 100.
        cell.setWidth(std::min(want, table_->viewport()->width()));
        if (cell.right() > table_->viewport()->width()) cell.moveRight(table_->viewport()->width() - 1);
    }
    editor_->setGeometry(cell);
}

bool CellOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Returning false leaves the resize to the viewport.
    if (watched == table_->viewport() && event->type() == QEvent::Resize) place();
    return false;
}

}  // namespace corvane::dtmf_two_tone
