/*
 * Builds and drives the factory alignment editor window over an AlignmentModel that the window's
 * AlignmentArea owns. The grid shows one row per alignment item and one column per alignment
 * point. A value list is laid over a clicked cell, and each pick goes straight into the model
 * through pickValue. Seven settings lists sit below the grid and write to the model through
 * setList. showModel copies the whole model back into the widgets, with showing_ set so the list
 * handlers do not write those same values back. Read, write, open and save run through the
 * EditorWindow base, which calls back into confirmWrite, commitEdits and showArea.
 */
#include "alignment/alignment_window.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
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

#include "alignment/alignment_texts.h"
#include "dialogs/file_kinds.h"
#include "core/app_state.h"
#include "alignment/alignment_area.h"
#include "core/prompt.h"

namespace corvane::alignment {

namespace {

/// A caption that is Chinese whichever language is chosen.
Tr chinese(const char* text) {
    // Both language slots hold the same text, so in() gives it back whatever the flag says.
    return Tr{text, text};
}

// Entry i reads the number i, so an index and its value are the same. For example, max 255 gives
// 256 entries, and index 200 reads "200". Adj_cell_edit, showModel and the list handlers rely on
// this.
void fillNumbers(QComboBox* box, int max) {
    box->clear();
    for (int v = 0; v <= max; ++v) box->addItem(QString::number(v));
}

}  // namespace

// The area is made here and handed to the base; model_ is then taken from it, and the static_cast
// holds because that area was just made as an AlignmentArea.
AlignmentWindow::AlignmentWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<AlignmentArea>(ctx.state),
                   {&FileDialogKind::openAdj, &FileDialogKind::saveAdj, texts::kStoring,
                    texts::kStored, texts::kStoredMessage, texts::kLoadedMessage, false,
                    std::nullopt},
                   parent),
      model_(static_cast<AlignmentArea&>(area()).model()) {
    setObjectName("frm_Adj_test");
    setWindowTitle(QString::fromUtf8(texts::kCaption));

    // grid_ and the overlays must exist before the layout below adds grid_ and before Adj_default
    // fills them.
    buildGrid();
    QWidget* lists = buildLists();

    auto* read = makeButton("Command_read", chinese(texts::kRead));
    auto* write = makeButton("Command_Write", chinese(texts::kWrite));
    auto* open = makeButton("Command_open", chinese(texts::kOpen));
    auto* save = makeButton("Command_save", chinese(texts::kSave));
    auto* clear = makeButton("Command_clear", chinese(texts::kClear));
    auto* close = makeButton("Command_close", chinese(texts::kClose));
    auto* def = makeButton("Command_def", chinese(texts::kDefault));
    // Buttons in two columns, with close spanning both columns on the last row.
    auto* buttons = new QGridLayout;
    buttons->addWidget(read, 0, 0);
    buttons->addWidget(write, 0, 1);
    buttons->addWidget(open, 1, 0);
    buttons->addWidget(save, 1, 1);
    buttons->addWidget(def, 2, 0);
    buttons->addWidget(clear, 2, 1);
    buttons->addWidget(close, 3, 0, 1, 2);

    auto* lower = new QHBoxLayout;
    lower->addWidget(lists, 1);
    lower->addLayout(buttons);

    auto* status = new QHBoxLayout;
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(lower);
    layout->addLayout(status);

    // Read, write, open and save are slots of the window; clear and default go through handlers
    // that first check for a running transfer.
    connect(read, &QPushButton::clicked, this, &AlignmentWindow::readClicked);
    connect(write, &QPushButton::clicked, this, &AlignmentWindow::writeClicked);
    connect(open, &QPushButton::clicked, this, &AlignmentWindow::openClicked);
    connect(save, &QPushButton::clicked, this, &AlignmentWindow::saveClicked);
    connect(clear, &QPushButton::clicked, this, [this] { Command_clear_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(def, &QPushButton::clicked, this, [this] { Command_def_Click(); });

    // Starts with the default values for the alignment points of the current state's A band.
    Adj_default();
}

void AlignmentWindow::buildGrid() {
    // Column 0 holds item names; column c (1..kMaxPoints) belongs to alignment point c, whose
    // frequency is points()[c - 1].
    grid_ = new QTableWidget(kItems, 1 + kMaxPoints, this);
    grid_->setObjectName("MSF_Chann");
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);
    for (int r = 0; r < kItems; ++r) {
        // Row r shows item r + 1, because item numbers start at 1.
        auto* name = new QTableWidgetItem(QString::fromUtf8(itemInfo(r + 1).name));
        // Name cells are enabled but not selectable, so they stay read-only.
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().button());
        grid_->setItem(r, 0, name);
        for (int c = 1; c <= kMaxPoints; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }

    // The value list laid over the cell being edited, and the text overlay the grid keeps
    // for its family of windows but never uses here.
    comboEdit_ = new QComboBox(grid_->viewport());
    comboEdit_->setObjectName("Combo_edit");
    comboEdit_->setEditable(false);
    comboEdit_->setMaxVisibleItems(12);
    comboEdit_->hide();
    // Routes the list's wheel and key events through eventFilter below.
    comboEdit_->installEventFilter(this);
    textEdit_ = new QLineEdit(grid_->viewport());
    textEdit_->setObjectName("Text_Edit");
    textEdit_->hide();

    // Rows just high enough for the value list laid over a cell, so all 22 items fit.
    const QFontMetrics metrics = grid_->fontMetrics();
    // Lowering the least section size lets rows go as low as font height plus 4; for example, a
    // 16-pixel font gives 20-pixel rows.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    const int titleWidth = grid_->horizontalHeader()->fontMetrics().horizontalAdvance(
        QString::fromUtf8(texts::kHeaderTitle));
    // Name column: the wider of the header title and a sample item name, plus 20 pixels of room.
    grid_->setColumnWidth(
        0, std::max(titleWidth, metrics.horizontalAdvance(QStringLiteral("发射功率 10 "))) + 20);
    for (int c = 1; c <= kMaxPoints; ++c)
        grid_->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("000MHZ")) + 16);

    // Turns the 0-based row into a 1-based item; a click on column 0 reaches Adj_cell_edit, which
    // returns without opening a list.
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Adj_cell_edit(row + 1, column); });
    // MSF_Chann_LeaveCell: the list belongs to the cell it was opened on.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { hideOverlays(); });
    // Scrolling moves the cell away from the overlay's fixed geometry, so the list is hidden.
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { hideOverlays(); });
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { hideOverlays(); });
    // activated fires only on a user's pick, not on the setCurrentIndex calls this window makes
    // itself.
    connect(comboEdit_, &QComboBox::activated, this, [this](int index) { pickEntry(index); });
}

QWidget* AlignmentWindow::buildLists() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes one captioned group box with its own grid layout; all three share the row equally.
    auto frame = [&](const char* name, const char* caption) {
        auto* f = new QGroupBox(QString::fromUtf8(caption), box);
        f->setObjectName(QLatin1String(name));
        auto* g = new QGridLayout(f);
        row->addWidget(f, 1);
        return g;
    };
    QGridLayout* frame1 = frame("Frame1", texts::kFrame1);
    QGridLayout* frame2 = frame("Frame2", texts::kFrame2);
    QGridLayout* frame3 = frame("Frame3", texts::kFrame3);

    const auto& infos = listInfos();
    for (int i = 0; i < kLists; ++i) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(QLatin1String(infos[i].objectName));
        combo->setEditable(false);
        combo->setMaxVisibleItems(12);
        fillNumbers(combo, infos[i].max);
        auto* label = new QLabel(QString::fromUtf8(infos[i].label), box);
        // The label takes the list's object name with its first six characters replaced; for
        // example, a list named Combo_xyz gives Label_xyz.
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(infos[i].objectName).mid(6));
        lists_[i] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, combo](int index) {
            // Combo_..._Change: a list always has a selection.
            if (index < 0) {
                combo->setCurrentIndex(0);
                return;
            }
            // While showModel fills the lists, the model already holds these values and is left
            // alone.
            if (!showing_) model_.setList(i, index);
        });
        // Settings record order: A_tg, w_rg, w_rf, n_rg, n_rf, A_mod2, A_tone.
        QGridLayout* target = i == 1 || i == 2 ? frame1 : i == 3 || i == 4 ? frame2 : frame3;
        const int r = target->rowCount();
        target->addWidget(label, r, 0);
        target->addWidget(combo, r, 1);
    }
    auto* note1 = new QLabel(QString::fromUtf8(texts::kToneNote1), box);
    note1->setObjectName("Label_note1");
    auto* note2 = new QLabel(QString::fromUtf8(texts::kToneNote2), box);
    note2->setObjectName("Label_note2");
    // Both notes on one line, so the frames stay low and the grid keeps its rows.
    auto* notes = new QHBoxLayout;
    notes->addWidget(note1);
    notes->addWidget(note2);
    notes->addStretch(1);
    // The notes take the next row of frame 3, spanning its label and list columns.
    frame3->addLayout(notes, frame3->rowCount(), 0, 1, 2);
    // Frames 1 and 2 hold two lists each against frame 3's three plus notes; an empty stretching
    // row keeps their lists at the top.
    frame1->setRowStretch(frame1->rowCount(), 1);
    frame2->setRowStretch(frame2->rowCount(), 1);
    return box;
}

void AlignmentWindow::placeFirstTime() {
    placeInParent(1 / 1.055, 1 / 1.2);
    growToShowRows(grid_);
}

// Hides any open list first, so it is not left over a cell whose value is about to change.
void AlignmentWindow::Adj_default() {
    hideOverlays();
    model_.setDefaults(alignmentPoints(state()));
    showModel();
    // Selects the first value cell.
    grid_->setCurrentCell(0, 1);
}

void AlignmentWindow::showModel() {
    hideOverlays();
    showing_ = true;
    QStringList header{QString::fromUtf8(texts::kHeaderTitle)};
    for (int c = 1; c <= kMaxPoints; ++c)
        header << (model_.editable(c) ? QStringLiteral("%1MHZ").arg(model_.points()[c - 1])
                                      : QString());
    grid_->setHorizontalHeaderLabels(header);
    for (int k = 1; k <= kItems; ++k)
        for (int c = 1; c <= kMaxPoints; ++c) showCell(k, c);
    // Works because each list's index equals its value (see fillNumbers).
    for (int i = 0; i < kLists; ++i) lists_[i]->setCurrentIndex(model_.list(i));
    showing_ = false;
}

void AlignmentWindow::showCell(int item, int column) {
    QTableWidgetItem* cell = grid_->item(item - 1, column);
    cell->setText(model_.cell(item, column));
    // A column without an alignment point is shown greyed: it cannot be edited.
    cell->setBackground(model_.editable(column) ? palette().base() : palette().window());
}

void AlignmentWindow::Adj_cell_edit(int item, int column) {
    // The target cell is stored even when no list opens, so pickEntry and enterInList always refer
    // to the last cell clicked.
    editItem_ = item;
    editColumn_ = column;
    editText_ = model_.cell(item, column).trimmed();
    if (column < 1 || !model_.editable(column)) return;
    QTableWidgetItem* cell = grid_->item(item - 1, column);
    const QRect rect = grid_->visualItemRect(cell);
    const int max = itemInfo(item).max;
    // The list is refilled only when its size differs from the item's range: going from a 0..255
    // item (256 entries) to a 0..15 item refills it with 16 entries.
    if (comboEdit_->count() != max + 1) fillNumbers(comboEdit_, max);
    bool ok = false;
    const int value = editText_.toInt(&ok);
    // A value read from the radio beyond the item's list shows an empty list until a pick.
    comboEdit_->setCurrentIndex(ok && value <= max ? value : -1);
    // visualItemRect is in viewport coordinates, the same as the list's parent, so the list covers
    // the cell exactly.
    comboEdit_->setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
    comboEdit_->show();
    comboEdit_->raise();
    comboEdit_->setFocus();
}

void AlignmentWindow::hideOverlays() {
    // Returns quietly when called before buildGrid has made the overlays.
    if (!comboEdit_) return;
    comboEdit_->hide();
    // Clears the selection so the next cell opened never shows this cell's value.
    comboEdit_->setCurrentIndex(-1);
    textEdit_->hide();
    textEdit_->clear();
}

void AlignmentWindow::pickEntry(int index) {
    // Ignores activations from a hidden list or an empty selection.
    if (!comboEdit_->isVisible() || index < 0) return;
    const QString text = comboEdit_->itemText(index);
    // The cell takes the pick at once, so a button pressed next sees it.
    if (model_.pickValue(editItem_, editColumn_, text)) {
        editText_ = text;
        showCell(editItem_, editColumn_);
    }
}

void AlignmentWindow::enterInList() {
    // Enter moves on to the next point only from the third column on; on the last column
    // it stays.
    if (editColumn_ < 3 || editColumn_ > kMaxPoints - 1) return;
    const int item = editItem_;
    const int next = editColumn_ + 1;
    // Changing the current cell fires currentCellChanged, which hides the list before it is
    // reopened on the next cell.
    grid_->setCurrentCell(item - 1, next);
    // A next column without an alignment point is only selected; no list opens on it.
    if (model_.editable(next)) Adj_cell_edit(item, next);
}

bool AlignmentWindow::eventFilter(QObject* watched, QEvent* event) {
    // A wheel turned over the list while scrolling the grid must not change a value.
    if (watched == comboEdit_ && event->type() == QEvent::Wheel) return true;
    if (watched == comboEdit_ && event->type() == QEvent::KeyPress) {
        // Safe to cast, because the type was checked to be KeyPress.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterInList();
            return true;
        }
        // The list takes no typing: a value changes only by picking an entry.
        const QString text = key->text();
        // Printable characters other than a space are swallowed; arrows, Escape, Tab and space
        // still reach the list.
        if (!text.isEmpty() && text.at(0).isPrint() && text != QStringLiteral(" ")) return true;
    }
    // Every other event goes to the base class's filter.
    return EditorWindow::eventFilter(watched, event);
}

bool AlignmentWindow::confirmWrite() {
    // The factory alignment is replaced only when the user says so: values other than those
    // just read (after Default or Open), or values for a radio never read here.
    const auto changes = model_.changesSinceRead();
    // An empty optional means this radio was never read, and leads to the unread question. A read
    // with nothing changed since goes ahead without a question.
    if (changes && !changes->any()) return true;
    const bool chn = state().Lang_chn();
    const QString text =
        changes ? texts::kOverwriteChanges.in(chn)
                      .arg(changes->items)
                      .arg(changes->points)
                      .arg(changes->settings)
                      .arg(changes->records)
                : texts::kOverwriteUnread.in(chn);
    // True only when the user agrees to the overwrite.
    return ctx().prompt.ask(kOperatePrompt.in(chn), text);
}

void AlignmentWindow::Command_def_Click() {
    // Default and Clear are refused under the same busy button while a transfer runs.
    if (refuseIfBusy(BusyButton::Clear)) return;
    resetProgress();
    Adj_default();
}

void AlignmentWindow::Command_clear_Click() {
    if (refuseIfBusy(BusyButton::Clear)) return;
    resetProgress();
    // Empties the model, then shows the emptied values in the grid and lists.
    model_.clear();
    showModel();
}

}  // namespace corvane::alignment
