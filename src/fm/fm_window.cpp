/*
 * Builds and runs the FM preset editor window. It has a grid of kPresetCount rows with three
 * columns (number, frequency, name), two read-only FM range boxes, four editable band limit boxes,
 * six buttons, a progress bar and a status label. Grid cells are never edited in place: one
 * QLineEdit overlay is laid over the cell the user opened, and commitOverlay hands its text to
 * FmModel and redraws that row from the model. Band boxes send each keystroke to the model, and
 * send the text again when the focus truly leaves, then show whatever text the model keeps. Rows
 * are numbered from 1 toward the model and this class's own methods, and from 0 toward
 * QTableWidget, hence the ±1 at each crossing.
 */
#include "fm/fm_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/file_kinds.h"
#include "fm/fm_texts.h"
#include "core/app_state.h"
#include "core/prompt.h"

namespace corvane::fm {

namespace {

// Column 0 only shows the row number and never opens the overlay.
constexpr int kFreqCol = 1;
constexpr int kNameCol = 2;

// The order matches BandBox: entries 0 and 1 are the A lower and upper boxes, 2 and 3 the B lower
// and upper boxes, as the layout below places them.
constexpr const char* kBoxNames[] = {"Text_pvfo1_A", "Text_pvfo2_A", "Text_pvfo1_B",
                                     "Text_pvfo2_B"};

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

QLineEdit* makeBox(QWidget* parent, const char* objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objectName));
    // The minimum width fits a frequency such as "000.000000" and the maximum fits "0000.0000000",
    // both measured in the box's own font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000000")));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000000")));
    return e;
}

// A focus change caused by a message box or a popup is no leaving of the box: the user is
// still on it when the box closes.
bool leavesBox(const QEvent* event) {
    // Only a FocusOut event can count as leaving.
    if (event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// area() owns the FmArea built here, and model_ is a reference into it. The static_cast holds
// because the base class keeps the FmArea it is given.
FmWindow::FmWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<FmArea>(ctx.state),
                   {&FileDialogKind::openChann, &FileDialogKind::saveChann, texts::kStoring,
                    texts::kStored, texts::kStoreComplete, texts::kLoaded, false, std::nullopt},
                   parent),
      model_(static_cast<FmArea&>(area()).model()) {
    setObjectName("frm_FM");
    setWindowTitle(tr2(texts::kTitle));

    grid_ = new QTableWidget(kPresetCount, 3, this);
    grid_->setObjectName("MSF_Chann");
    const QStringList headers = formatTitles(tr2(texts::kGridFormat));
    grid_->setHorizontalHeaderLabels(headers);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->verticalHeader()->setVisible(false);
    // The grid never opens its own editor; every edit goes through edit_.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int r = 0; r < kPresetCount; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // The number column is enabled but not selectable and is shaded like a button.
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid_->setItem(r, c, item);
        }
    }
    // Every column as wide as its title and its cells; the name takes what is left over.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each row is the font height plus 8 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    const QFontMetrics header = grid_->horizontalHeader()->fontMetrics();
    int titles = 0;
    for (const QString& h : headers) titles += header.horizontalAdvance(h) + 24;
    // Worked example: titles of 120, 200 and 160 pixels give 480 + 3×24 = 552. That total is then
    // raised to the width of "000.000000WWWWWW" + 80 if that is larger.
    titles = std::max(titles, grid_->fontMetrics().horizontalAdvance(QStringLiteral("000.000000WWWWWW")) + 80);
    grid_->setMinimumWidth(titles + 2 * grid_->frameWidth());
    // Enter, F2 or typing opens the current cell as a click does.
    grid_->installEventFilter(this);

    // As a child of the viewport, the overlay uses visualItemRect coordinates directly, with no
    // mapping.
    edit_ = new QLineEdit(grid_->viewport());
    edit_->setObjectName("Text_Edit");
    edit_->setFrame(false);
    edit_->hide();
    // The filter on edit_ sees its focus changes and the Enter and Escape keys.
    edit_->installEventFilter(this);

    auto* fmLow = makeBox(this, "Text_pvfo1_FM");
    auto* fmHigh = makeBox(this, "Text_pvfo2_FM");
    // These two boxes are filled once, from FmModel's static texts. They are not in boxes_, so
    // showAll and clearAll never touch them.
    fmLow->setText(FmModel::fmLowText());
    fmHigh->setText(FmModel::fmHighText());
    fmLow->setReadOnly(true);
    fmHigh->setReadOnly(true);
    for (int b = 0; b < 4; ++b) {
        boxes_[b] = makeBox(this, kBoxNames[b]);
        boxes_[b]->installEventFilter(this);
        // box is captured by value, so each lambda reports its own box rather than the loop's last
        // one.
        const auto box = BandBox(b);
        connect(boxes_[b], &QLineEdit::textEdited, this,
                [this, box](const QString& text) { bandBoxEdited(box, text); });
    }

    auto* ranges = new QGridLayout;
    int line = 0;
    // Each range uses two layout rows: the caption spanning four columns, then low, "to", high and
    // MHZ. After the three calls line is 6, and that empty row takes the stretch, which keeps the
    // boxes at the top.
    const auto addRange = [&](const char* caption, const Tr& captionText, const char* to,
                              QLineEdit* low, QLineEdit* high, const char* mhz) {
        ranges->addWidget(makeLabel(this, caption, tr2(captionText)), line++, 0, 1, 4);
        ranges->addWidget(low, line, 0);
        ranges->addWidget(makeLabel(this, to, tr2(texts::kTo)), line, 1, Qt::AlignCenter);
        ranges->addWidget(high, line, 2);
        ranges->addWidget(makeLabel(this, mhz, tr2(texts::kMhz)), line++, 3);
    };
    addRange("Lb_range", texts::kRange, "Lb_TO_FM", fmLow, fmHigh, "Lb_MHZ_FM");
    addRange("Label_A", texts::kRangeA, "LB_TO_A", boxes_[0], boxes_[1], "Lb_MHZ_A");
    addRange("Label_B", texts::kRangeB, "LB_TO_B", boxes_[2], boxes_[3], "Lb_MHZ_B");
    ranges->setRowStretch(line, 1);

    auto* read = makeButton("Command_read", texts::kRead);
    auto* write = makeButton("Command_Write", texts::kWrite);
    auto* open = makeButton("Command_open", texts::kOpen);
    auto* save = makeButton("Command_save", texts::kSave);
    auto* clear = makeButton("Command_clear", texts::kClear);
    auto* close = makeButton("Command_close", texts::kClose);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {read, write, open, save, clear, close}) buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addLayout(ranges);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(progressBar());
    layout->addWidget(statusLabel());

    // cellClicked reports the row from 0, and Fm_cell_edit expects it from 1.
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int r, int c) { Fm_cell_edit(r + 1, c); });
    // prevRow is -1 when there was no previous cell, so nothing is left in that case.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int, int, int prevRow, int prevCol) {
                if (prevRow >= 0) leaveCell(prevRow + 1, prevCol);
            });
    // A scrolled grid moves the cell from under the overlay.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { commitOverlay(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { commitOverlay(); });
    // commitOverlay is also called from the Enter handling in eventFilter, but its early return
    // makes a second call harmless.
    connect(edit_, &QLineEdit::returnPressed, this, [this] { commitOverlay(); });

    connect(read, &QPushButton::clicked, this, &FmWindow::readClicked);
    connect(write, &QPushButton::clicked, this, &FmWindow::writeClicked);
    connect(open, &QPushButton::clicked, this, &FmWindow::openClicked);
    connect(save, &QPushButton::clicked, this, &FmWindow::saveClicked);
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Column 0 is rewritten each time the window is activated, as well as at construction.
    connect(this, &EditorWindow::activated, this, [this] { numberRows(); });

    numberRows();
    showAll();
}

void FmWindow::placeFirstTime() {
    placeInParent(1 / 1.7, 1 / 1.8);
    // All sixteen presets without scrolling, where the screen leaves room.
    growToShowRows(grid_);
}

void FmWindow::closeEvent(QCloseEvent* event) {
    // closing_ becomes true only when the base class accepted the close. A refused close leaves
    // the filters working normally.
    EditorWindow::closeEvent(event);
    closing_ = event->isAccepted();
}

void FmWindow::numberRows() {
    for (int r = 0; r < kPresetCount; ++r) grid_->item(r, 0)->setText(QString::number(r + 1));
}

void FmWindow::showRow(int row) {
    // row counts from 1: the model is indexed with it directly, and the grid with row - 1.
    const Preset& p = model_.preset(row);
    grid_->item(row - 1, kFreqCol)->setText(p.freq);
    grid_->item(row - 1, kNameCol)->setText(p.name);
}

void FmWindow::showAll() {
    for (int row = 1; row <= kPresetCount; ++row) showRow(row);
    for (int b = 0; b < 4; ++b) boxes_[b]->setText(model_.bandBox(BandBox(b)));
}

void FmWindow::Fm_cell_edit(int row, int col) {
    if (col != kFreqCol && col != kNameCol) return;
    // Clicking the cell already open keeps what has been typed, instead of reloading the cell's
    // text.
    if (overlayRow_ == row && overlayCol_ == col) return;
    // Any other open cell is committed first, so at most one cell is ever open.
    commitOverlay();
    QTableWidgetItem* item = grid_->item(row - 1, col);
    overlayRow_ = row;
    overlayCol_ = col;
    // The rectangle is taken once. This is why the scroll bar connections commit the overlay
    // rather than moving it.
    edit_->setGeometry(grid_->visualItemRect(item));
    edit_->setText(item->text());
    edit_->show();
    edit_->setFocus(Qt::MouseFocusReason);
    edit_->selectAll();
}

void FmWindow::leaveCell(int row, int col) {
    // The overlay is committed only when it sat on the cell being left, but Fm_encode runs for the
    // left row every time.
    if (overlayRow_ == row && overlayCol_ == col) commitOverlay();
    model_.Fm_encode(row);
}

void FmWindow::commitOverlay() {
    // With nothing open this does nothing, so a second commit from focus-out or returnPressed does
    // no harm.
    if (overlayRow_ < 0) return;
    const int row = overlayRow_;
    const int col = overlayCol_;
    // Closed before anything else: hiding it or a message box moves the focus, which would
    // commit it a second time.
    overlayRow_ = overlayCol_ = -1;
    const QString typed = edit_->text();
    edit_->hide();
    edit_->clear();
    // The row is redrawn from the model whether or not the text was taken, so refused text is
    // replaced by what the model kept.
    const auto message =
        col == kFreqCol ? model_.commitFrequency(row, typed) : model_.commitName(row, typed);
    showRow(row);
    if (message) say(*message);
}

// Discards the typed text without calling the model, so the cell keeps its old text.
void FmWindow::cancelOverlay() {
    overlayRow_ = overlayCol_ = -1;
    edit_->hide();
    edit_->clear();
}

void FmWindow::bandBoxEdited(BandBox box, const QString& text) {
    model_.setBandBox(box, text);
    // When the model objects, the focus goes back to the box. The prompt's focus change is not
    // treated as leaving, so bandBoxLeft does not run because of it.
    if (const auto message = model_.bandBoxChanged(box)) {
        say(*message);
        boxes_[int(box)]->setFocus();
    }
}

void FmWindow::bandBoxLeft(BandBox box) {
    QLineEdit* edit = boxes_[int(box)];
    model_.setBandBox(box, edit->text());
    const auto message = model_.bandBoxLeft(box);
    if (message) say(*message);
    // The box is overwritten with the model's text, which may differ from what was typed after the
    // model's check.
    edit->setText(model_.bandBox(box));
}

bool FmWindow::eventFilter(QObject* watched, QEvent* event) {
    // While the window is going away, no focus-out commits a cell or a band box.
    if (closing_) return EditorWindow::eventFilter(watched, event);
    // Keys only open a cell while no overlay is open. An open overlay keeps the keys itself.
    if (watched == grid_ && event->type() == QEvent::KeyPress && overlayRow_ < 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // If there is no current row, currentRow() is -1, so row becomes 0 and fails the test
        // below.
        const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
        if (row >= 1 && (col == kFreqCol || col == kNameCol)) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) {
                Fm_cell_edit(row, col);
                edit_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            const QString typed = key->text();
            // Example: pressing "9" on a frequency cell opens the overlay with only "9" in it,
            // replacing the selected old text. Ctrl and Alt combinations are left for shortcuts.
            if (!typed.isEmpty() && typed.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // Typing replaces the cell's text, as in a spreadsheet.
                Fm_cell_edit(row, col);
                edit_->setText(typed);
                edit_->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    if (watched == edit_) {
        // There is no return here, so the key checks below still run for the same event.
        if (leavesBox(event)) commitOverlay();
        // Enter takes the text; the grid keeps the key (it would open the cell again).
        if (event->type() == QEvent::KeyPress && overlayRow_ >= 0) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitOverlay();
                grid_->setFocus();
                // Consuming the key also keeps QLineEdit from emitting returnPressed for it.
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && overlayRow_ >= 0) {
            // Escape drops the typed text and hands the focus back to the grid.
            cancelOverlay();
            grid_->setFocus();
            return true;
        }
    }
    for (int b = 0; b < 4; ++b)
        if (watched == boxes_[b] && leavesBox(event)) bandBoxLeft(BandBox(b));
    return EditorWindow::eventFilter(watched, event);
}

void FmWindow::clearAll() {
    if (refuseIfBusy(BusyButton::Clear)) return;
    resetProgress();
    // The overlay is cancelled before the model is cleared, so text still open in a cell is not
    // committed into the cleared presets.
    cancelOverlay();
    model_.clear();
    showAll();
}

void FmWindow::say(const FmMessage& message) {
    const bool chn = state().Lang_chn();
    // The language is read each time a message is shown, so both the title and the text follow the
    // current language setting.
    ctx().prompt.show((message.capitalTitle ? kOperatePromptCap : kOperatePrompt).in(chn),
                      message.in(chn));
}


}  // namespace corvane::fm
