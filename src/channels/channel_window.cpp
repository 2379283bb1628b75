/*
 * Implements the channel editor window: a grid over a ChannelSheet whose cells are edited through
 * one floating line edit or combo box at a time. Each change to the sheet goes through change or
 * recordChange, which compare snapshots taken before and after the edit and push a SheetCommand
 * onto the undo stack. The Edit menu, the buttons and the CSV import and export all work on the
 * 1-based sheet rows, which are the grid's model rows plus one. radioHolds_ keeps the sheet as
 * last read from or written to the radio, so the window can count and confirm what a write would
 * change.
 */
#include "channels/channel_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "channels/channel_csv.h"
#include "channels/channel_table_model.h"
#include "channels/two_line_header.h"
#include "channels/channel_texts.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "dialogs/file_kinds.h"

namespace corvane {

using namespace channels;

namespace {

/// A long list would not fit a message box: its first twenty lines (each after a line
/// break), then how many more.
QString firstLines(const QStringList& lines, bool chn) {
    // For example, 25 lines show the first 20, then kCsvMore filled with 5.
    constexpr qsizetype kShown = 20;
    QString text;
    for (qsizetype i = 0; i < std::min(kShown, lines.size()); ++i) text += QLatin1Char('\n') + lines[i];
    if (lines.size() > kShown) text += QLatin1Char('\n') + texts::kCsvMore.in(chn).arg(lines.size() - kShown);
    return text;
}

bool isEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isCtrlEnter(const QEvent* e) {
    // Ctrl+Enter also passes isEnterKey, so callers must test this first.
    return isEnterKey(e) && (static_cast<const QKeyEvent*>(e)->modifiers() & Qt::ControlModifier);
}

/// Sample texts that size the columns.
const char* const kWidest[kColumns] = {"127", "446.00625", "446.00625", "D023N", "D023N", "HIGH",
                                       "W",   "BOTH",      "DTMF",      "AND",   "OFF",   "OFF",
                                       "OFF", "OFF",       "OFF",       "15",    "WWWWWW"};

const FileDialogKind kOpenCsv{"Form_open_csv",     true, ".csv", texts::kOpenCsvTitle,
                              texts::kCsvInvalid, texts::kCsvSuffix};
const FileDialogKind kSaveCsv{"Form_save_csv",     false, ".csv", texts::kSaveCsvTitle,
                              texts::kCsvInvalid, texts::kCsvSuffix};

}  // namespace

/// One step of the channel editor's undo history: the sheet before and after it.
class SheetCommand : public QUndoCommand {
public:
    SheetCommand(ChannelWindow& window, ChannelSheet::Snapshot before, ChannelSheet::Snapshot after,
                 const QString& text)
        : QUndoCommand(text), window_(window), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { window_.restoreSnapshot(before_); }
    // QUndoStack::push calls redo at once; first_ turns that first call into a no-op.
    void redo() override {
        // The change itself was made before it was recorded.
        if (std::exchange(first_, false)) return;
        window_.restoreSnapshot(after_);
    }

private:
    ChannelWindow& window_;
    ChannelSheet::Snapshot before_, after_;
    bool first_ = true;
};

ChannelWindow::ChannelWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<channels::ChannelsArea>(ctx.state),
                   {&FileDialogKind::openChann, &FileDialogKind::saveChann, texts::kStoring,
                    texts::kStoredLabel, texts::kStored, texts::kLoaded, false, texts::kNotLoaded},
                   parent),
      sheet_(static_cast<channels::ChannelsArea&>(area()).sheet()) {
    setObjectName("frm_chann");
    setWindowTitle(tr2(texts::kCaption));
    // undo_ has to exist before buildActions connects its indexChanged signal.
    undo_ = new QUndoStack(this);

    buildGrid();

    labelChann_ = new QLabel(this);
    labelChann_->setObjectName("Label_chann");
    labelChann_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The sheet reports the text of each encoded row here; the destructor clears this so the sheet
    // no longer calls into this window.
    sheet_.onEncoded = [this](const QString& text) { labelChann_->setText(text); };

    auto* read = makeButton("Command_read", texts::kRead);
    auto* write = makeButton("Command_Write", texts::kWrite);
    auto* clear = makeButton("Command_clear", texts::kClear);
    auto* save = makeButton("Command_save", texts::kSave);
    auto* open = makeButton("Command_open", texts::kOpen);
    auto* close = makeButton("Command_close", texts::kClose);
    auto* importCsv = makeButton("Command_import_csv", texts::kImportCsv);
    auto* exportCsv = makeButton("Command_export_csv", texts::kExportCsv);
    connect(importCsv, &QPushButton::clicked, this, &ChannelWindow::importCsvClicked);
    connect(exportCsv, &QPushButton::clicked, this, &ChannelWindow::exportCsvClicked);
    connect(read, &QPushButton::clicked, this, &ChannelWindow::readClicked);
    connect(write, &QPushButton::clicked, this, &ChannelWindow::writeClicked);
    connect(clear, &QPushButton::clicked, this, &ChannelWindow::clearClicked);
    connect(save, &QPushButton::clicked, this, &ChannelWindow::saveClicked);
    connect(open, &QPushButton::clicked, this, &ChannelWindow::openClicked);
    connect(close, &QPushButton::clicked, this, [this] {
        // An open edit is dropped rather than committed; while a transfer runs, the overlays are
        // left as they are.
        if (!engine().busy()) hideOverlays();
        closeWindow();
    });

    // How many channels a write would change against what the radio last held.
    writeChange_ = new QLabel(this);
    writeChange_->setObjectName("Label_write_change");
    auto* status = new QHBoxLayout;
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 2);
    status->addWidget(writeChange_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {read, write, clear, save, open, importCsv, exportCsv, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    // The Edit menu sits in the window, so the main window's menus keep their order.
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("Menu_channel_edit");
    buildActions(menuBar);
    layout->setMenuBar(menuBar);
    layout->addWidget(grid_, 1);
    layout->addWidget(labelChann_);
    layout->addLayout(status);
    layout->addLayout(buttons);

    // A channel total changed elsewhere is taken when the window is activated. A change put off
    // during a transfer is taken once the transfer finishes or fails.
    connect(this, &EditorWindow::activated, this, &ChannelWindow::applyChannTotal);
    connect(&presenter(), &TransferPresenter::finished, this, [this] {
        if (rowsPending_) applyChannTotal();
    });
    connect(&presenter(), &TransferPresenter::failed, this, [this] {
        if (rowsPending_) applyChannTotal();
    });

    // This runs after buildActions, because updateActions reads editMenu_ and the grid's
    // selection.
    refreshAll();
    updateActions();
}

ChannelWindow::~ChannelWindow() {
    sheet_.onEncoded = nullptr;
}

void ChannelWindow::buildGrid() {
    // The header comes from the column format string: "|" between titles, a leading "^"
    // centres the column.
    const QString format = texts::kHeader.in(langChn());
    titles_ = formatTitles(format);

    grid_ = new QTableView(this);
    grid_->setObjectName("MSF_Chann");
    grid_->setHorizontalHeader(new TwoLineHeader(grid_));
    // The language is asked for at each use, so a language switch shows without rebuilding the
    // model.
    model_ = new ChannelTableModel(sheet_, format.split(u'|'), [this] { return state().Lang_chn(); }, this);
    grid_->setModel(model_);
    // The grid never edits by itself; clicks and keys open the window's own overlays instead.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setWordWrap(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);

    // Each column as wide as its widest cell or the longest line of its title.
    const QFontMetrics fm(grid_->font());
    const QFontMetrics headerFm(grid_->horizontalHeader()->font());
    for (int c = 0; c < kColumns; ++c) {
        int title = 0;
        for (const QString& line : TwoLineHeader::shownTitle(titles_[c], headerFm).split(u'\n'))
            title = std::max(title, headerFm.horizontalAdvance(line));
        grid_->setColumnWidth(c, std::max(title, fm.horizontalAdvance(QLatin1String(kWidest[c]))) + 10);
    }

    // Column 0 (the channel number) stays in view: the row header shows it, and the corner
    // carries its title.
    grid_->setColumnHidden(ColNumber, true);
    QHeaderView* rowHeader = grid_->verticalHeader();
    rowHeader->setDefaultAlignment(Qt::AlignCenter);
    rowHeader->setMinimumWidth(fm.horizontalAdvance(titles_.value(ColNumber)) + 14);
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setDefaultSectionSize(fm.height() + 10);
    grid_->horizontalHeader()->setHighlightSections(false);
    rowHeader->setHighlightSections(false);
    grid_->setCornerButtonEnabled(false);
    // The grid's first button child is taken as its corner, and eventFilter paints it with the
    // number column's title.
    corner_ = grid_->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    // As children of the viewport, the overlays can be placed straight at the viewport rectangle
    // that visualRect returns.
    textEdit_ = new QLineEdit(grid_->viewport());
    textEdit_->setObjectName("Text_Edit");
    textEdit_->hide();
    textEdit_->installEventFilter(this);

    comboEdit_ = new QComboBox(grid_->viewport());
    comboEdit_->setObjectName("Combo_edit");
    // Shown text can be any cell text, but only a pick from the list changes it.
    comboEdit_->setEditable(true);
    comboEdit_->lineEdit()->setReadOnly(true);
    comboEdit_->setInsertPolicy(QComboBox::NoInsert);
    comboEdit_->setMaxVisibleItems(16);
    comboEdit_->hide();
    comboEdit_->installEventFilter(this);
    comboEdit_->lineEdit()->installEventFilter(this);

    grid_->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Moving to any other cell commits the pending edit; editRow_ is 1-based, hence
                // the + 1.
                if (editKind_ != Overlay::None &&
                    (current.row() + 1 != editRow_ || current.column() != editCol_))
                    commitOverlay(false);
            });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateActions(); });
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click with Shift or Ctrl makes a selection; a plain click edits the cell.
        if (QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
        beginEdit(index.row() + 1, index.column());
    });
    // Only the text overlay is hidden. editKind_ stays set and its text is kept, so the edit is
    // still committed when the cell is left.
    const auto scrolled = [this] { textEdit_->hide(); };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        editMenu_->popup(grid_->viewport()->mapToGlobal(at));
    });
}

void ChannelWindow::buildActions(QWidget* menuHolder) {
    // The caller passes the window's own menu bar here.
    auto* bar = static_cast<QMenuBar*>(menuHolder);
    editMenu_ = bar->addMenu(tr2(texts::kEditMenu));
    editMenu_->setObjectName("Menu_edit");
    const auto add = [this](const char* name, const Tr& caption, QList<QKeySequence> keys,
                            std::function<void()> run) {
        auto* a = editMenu_->addAction(tr2(caption));
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        // The shortcuts work wherever the focus is in this window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Each action is also added to the window itself, so its shortcut fires from any child
        // widget.
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    add("Edit_undo", texts::kUndo, {QKeySequence::Undo}, [this] {
        // Undo and redo swap the whole sheet, so they are refused while a transfer works on its
        // rows, and an open edit is dropped first.
        if (refuseWhileBusy()) return;
        hideOverlays();
        undo_->undo();
    });
    add("Edit_redo", texts::kRedo,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] {
            if (refuseWhileBusy()) return;
            hideOverlays();
            undo_->redo();
        });
    editMenu_->addSeparator();
    add("Edit_cut", texts::kCut, {QKeySequence::Cut}, [this] { cut(); });
    add("Edit_copy", texts::kCopy, {QKeySequence::Copy}, [this] { copy(); });
    add("Edit_paste", texts::kPaste, {QKeySequence::Paste}, [this] { paste(); });
    // Delete only empties the selected channels; Ctrl+Minus removes the rows themselves.
    add("Edit_clear", texts::kClearChannels, {QKeySequence(Qt::Key_Delete)}, [this] { clearSelected(); });
    add("Edit_select_all", texts::kSelectAll, {QKeySequence::SelectAll}, [this] {
        hideOverlays();
        grid_->selectAll();
    });
    add("Edit_fill", texts::kFill, {QKeySequence(Qt::CTRL | Qt::Key_Return)}, [this] { fill(); });
    editMenu_->addSeparator();
    add("Edit_insert", texts::kInsertChannel,
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::Key_Insert)}, [this] { insertChannel(); });
    add("Edit_delete", texts::kDeleteChannels, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        [this] { deleteChannels(); });
    add("Edit_move_up", texts::kMoveUp, {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] { moveSelected(-1); });
    add("Edit_move_down", texts::kMoveDown, {QKeySequence(Qt::ALT | Qt::Key_Down)},
        [this] { moveSelected(1); });
    editMenu_->addSeparator();
    // The sort actions have no shortcut.
    add("Edit_sort_frequency", texts::kSortByFrequency, {}, [this] { sortBy(SortKey::RxFrequency); });
    add("Edit_sort_name", texts::kSortByName, {}, [this] { sortBy(SortKey::Name); });

    // Undo, redo and paste are enabled again whenever the undo position or the clipboard changes.
    connect(undo_, &QUndoStack::indexChanged, this, [this] { updateActions(); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updateActions(); });
}

QAction* ChannelWindow::editAction(const char* objectName) const {
    return editMenu_ ? editMenu_->findChild<QAction*>(QLatin1String(objectName)) : nullptr;
}

void ChannelWindow::showWriteChange() {
    if (!writeChange_) return;
    // No count is shown until the radio contents are known from a read or a write.
    if (!radioHolds_) {
        writeChange_->clear();
        return;
    }
    const int n = writeChange(*radioHolds_, sheet_).changed;
    const bool chn = state().Lang_chn();
    writeChange_->setText(chn ? QStringLiteral("%1 个信道有改动").arg(n)
                              : n == 1 ? QStringLiteral("1 channel changes")
                                       : QStringLiteral("%1 channels change").arg(n));
}

// Asks only when a channel that held data on the radio would become empty. With no radio snapshot,
// or nothing emptied, the write goes ahead.
bool ChannelWindow::confirmWrite() {
    if (!radioHolds_) return true;
    const WriteChange change = writeChange(*radioHolds_, sheet_);
    if (change.emptied.empty()) return true;
    QStringList numbers;
    for (int n : change.emptied) numbers << QString::number(n);
    const bool chn = state().Lang_chn();
    const QString text =
        chn ? QStringLiteral("%1 个信道有改动，其中 %2 个读出的信道将被清空（信道 %3）。\n仍然写入吗？")
                  .arg(change.changed)
                  .arg(change.emptied.size())
                  .arg(numbers.join(QStringLiteral("、")))
            : QStringLiteral("%1 channels change; %2 of the channels read from the radio will be emptied "
                             "(channel %3).\nWrite anyway?")
                  .arg(change.changed)
                  .arg(change.emptied.size())
                  .arg(numbers.join(QStringLiteral(", ")));
    return ctx().prompt.ask(kOperatePrompt.in(chn), text);
}

void ChannelWindow::updateActions() {
    showWriteChange();
    if (!editMenu_) return;
    const std::vector<int> rows = selectedRows();
    const bool any = !rows.empty();
    bool used = false;
    // The search stops at the first channel that is not empty; the sort actions need one.
    for (int r = 1; r <= sheet_.rows() && !used; ++r) used = !sheet_.isEmptyChannel(r);
    const auto set = [this](const char* name, bool on) {
        if (QAction* a = editAction(name)) a->setEnabled(on);
    };
    set("Edit_undo", undo_->canUndo());
    set("Edit_redo", undo_->canRedo());
    set("Edit_cut", any);
    set("Edit_copy", any);
    set("Edit_paste", any && !QApplication::clipboard()->text().isEmpty());
    set("Edit_clear", any);
    set("Edit_fill", grid_->selectionModel()->selectedIndexes().size() > 1);
    set("Edit_insert", any);
    set("Edit_delete", any);
    set("Edit_move_up", any && rows.front() > 1);
    set("Edit_move_down", any && rows.back() < sheet_.rows());
    set("Edit_sort_frequency", used);
    set("Edit_sort_name", used);
}

void ChannelWindow::refreshRow(int r) {
    model_->rowsChanged(r, r);
}

void ChannelWindow::refreshAll() {
    model_->allChanged();
    updateActions();
}

void ChannelWindow::showArea() {
    // aboutToReplace stored the sheet from before a read or an open, so the replacement becomes
    // one undo step with no text. recordChange adds nothing when the contents did not change.
    if (replacing_) recordChange(QString(), *replacing_);
    replacing_.reset();
    // A read or an open: changes are counted from here.
    model_->setBaseline();
    refreshAll();
}

void ChannelWindow::radioMatches() {
    // What the radio holds now is what changes are counted from.
    model_->setBaseline();
    refreshAll();
    // This snapshot is what showWriteChange and confirmWrite compare the sheet against.
    radioHolds_ = sheet_.snapshot();
    showWriteChange();
}

void ChannelWindow::aboutToReplace() {
    replacing_ = sheet_.snapshot();
}

void ChannelWindow::applyChannTotal() {
    // The rows a running transfer works on must stay; the new total is taken after it.
    if (engine().busy()) {
        // The total is read again when the transfer finishes or fails, through the connections
        // made in the constructor.
        rowsPending_ = true;
        return;
    }
    rowsPending_ = false;
    const int total = state().channTotal();
    if (total == sheet_.rows()) return;
    // An edit on a row about to be removed is dropped rather than committed.
    if (editRow_ > total) hideOverlays();
    sheet_.setRows(total);
    refreshAll();
}

void ChannelWindow::placeFirstTime() {
    placeInParent(1 / 1.02, 1 / 1.2);
}

QString ChannelWindow::columnTitle(int c) const {
    return titles_.value(c).trimmed();
}

// --- Undo ----------------------------------------------------------------------------------

void ChannelWindow::restoreSnapshot(const ChannelSheet::Snapshot& snapshot) {
    hideOverlays();
    sheet_.restore(snapshot);
    // The shared channel total follows the rows, as an open of a file sets it.
    state().setChannTotal(sheet_.rows());
    refreshAll();
}

void ChannelWindow::recordChange(const QString& what, const ChannelSheet::Snapshot& before) {
    ChannelSheet::Snapshot after = sheet_.snapshot();
    // An edit that leaves the sheet as it was adds no undo step.
    if (after == before) return;
    undo_->push(new SheetCommand(*this, before, std::move(after), what));
}

// Wraps any edit of the sheet so that it becomes one undo step under the given text, then redraws
// the grid.
void ChannelWindow::change(const Tr& what, const std::function<void()>& edit) {
    const ChannelSheet::Snapshot before = sheet_.snapshot();
    edit();
    recordChange(tr2(what), before);
    refreshAll();
}

// --- Selection -----------------------------------------------------------------------------

std::vector<int> ChannelWindow::selectedRows() const {
    std::vector<int> rows;
    // Every selected cell counts its row. For example, cells in model rows 4, 4 and 6 give rows 5
    // and 7 after sort and unique.
    for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes()) rows.push_back(i.row() + 1);
    if (rows.empty() && grid_->currentIndex().isValid()) rows.push_back(grid_->currentIndex().row() + 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<CellRange> ChannelWindow::selectedRange() const {
    QModelIndexList cells = grid_->selectionModel()->selectedIndexes();
    // With no selection, the current cell alone counts.
    if (cells.isEmpty() && grid_->currentIndex().isValid()) cells << grid_->currentIndex();
    if (cells.isEmpty()) return std::nullopt;
    // The range starts inverted (top at kMaxChannels, bottom at 1, left at ColName, right at
    // ColRxFreq), so the first cell sets every edge. Columns before ColRxFreq count as ColRxFreq.
    CellRange range{kMaxChannels, ColName, 1, ColRxFreq};
    for (const QModelIndex& i : cells) {
        range.top = std::min(range.top, i.row() + 1);
        range.bottom = std::max(range.bottom, i.row() + 1);
        range.left = std::min(range.left, std::max(int(ColRxFreq), i.column()));
        range.right = std::max(range.right, std::max(int(ColRxFreq), i.column()));
    }
    return range;
}

void ChannelWindow::selectRows(const std::vector<int>& rows) {
    QItemSelection selection;
    for (int r : rows)
        selection.select(model_->index(r - 1, ColRxFreq), model_->index(r - 1, ColName));
    grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ChannelWindow::showRefusals(const std::vector<CellRefusal>& refused, int rowsCut) {
    if (refused.empty() && rowsCut == 0) return;
    const bool chn = state().Lang_chn();
    QString text;
    if (!refused.empty()) {
        QStringList lines;
        for (const CellRefusal& x : refused)
            lines << texts::kRefusedCell.in(chn).arg(x.row - 1).arg(columnTitle(x.column), x.why.in(chn), x.typed);
        text = texts::kRefused.in(chn) + firstLines(lines, chn);
    }
    if (rowsCut > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += texts::kPasteCut.in(chn).arg(rowsCut);
    }
    warn(text);
}

// --- The Edit menu -------------------------------------------------------------------------

void ChannelWindow::copy() {
    // A pending overlay edit is committed first, so the copied text includes it.
    commitOverlay(false);
    const auto range = selectedRange();
    if (!range) return;
    QApplication::clipboard()->setText(copyCells(sheet_, *range));
}

void ChannelWindow::cut() {
    if (refuseWhileBusy()) return;
    copy();
    const std::vector<int> rows = selectedRows();
    // The clipboard gets the selected cell range, while the clear empties every channel in the
    // selected rows.
    change(texts::kCut, [&] { clearChannels(sheet_, rows); });
}

void ChannelWindow::paste() {
    if (refuseWhileBusy()) return;
    commitOverlay(false);
    const QString text = QApplication::clipboard()->text();
    const auto range = selectedRange();
    if (text.isEmpty() || !range) return;
    PasteOutcome outcome;
    change(texts::kPaste,
           [&] { outcome = pasteCells(sheet_, range->top, range->left, text); });
    showRefusals(outcome.refused, outcome.rowsCut);
}

void ChannelWindow::clearSelected() {
    if (refuseWhileBusy()) return;
    hideOverlays();
    const std::vector<int> rows = selectedRows();
    change(texts::kClearChannels, [&] { clearChannels(sheet_, rows); });
}

void ChannelWindow::insertChannel() {
    if (refuseWhileBusy()) return;
    commitOverlay(false);
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    const int last = sheet_.rows();
    // Inserting shifts the rows down, so a channel in the last row would be pushed out; the user
    // is asked first, shown as channel last - 1.
    if (!sheet_.isEmptyChannel(last)) {
        const bool chn = state().Lang_chn();
        if (!ctx().prompt.ask(kOperatePrompt.in(chn), texts::kInsertDrops.in(chn).arg(last - 1)))
            return;
    }
    // The new channel goes in at the first selected row.
    change(texts::kInsertChannel, [&] { channels::insertChannel(sheet_, rows.front()); });
}

void ChannelWindow::deleteChannels() {
    if (refuseWhileBusy()) return;
    hideOverlays();
    const std::vector<int> rows = selectedRows();
    change(texts::kDeleteChannels, [&] { channels::deleteChannels(sheet_, rows); });
}

void ChannelWindow::moveSelected(int delta) {
    if (refuseWhileBusy()) return;
    commitOverlay(false);
    std::vector<int> rows = selectedRows();
    bool moved = false;
    change(delta < 0 ? texts::kMoveUp : texts::kMoveDown,
           [&] { moved = moveChannels(sheet_, rows, delta); });
    if (!moved) return;
    // After a move the same channels stay selected and current. NoUpdate keeps the old selection
    // until selectRows replaces it.
    for (int& r : rows) r += delta;
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid())
        grid_->selectionModel()->setCurrentIndex(model_->index(current.row() + delta, current.column()),
                                                 QItemSelectionModel::NoUpdate);
    selectRows(rows);
}

void ChannelWindow::sortBy(SortKey key) {
    if (refuseWhileBusy()) return;
    commitOverlay(false);
    // The selected rows when they are several, else every row.
    std::vector<int> rows = selectedRows();
    // A single selected row sorts the whole sheet, because an empty list means every row.
    if (rows.size() < 2) rows.clear();
    change(key == SortKey::Name ? texts::kSortByName : texts::kSortByFrequency,
           [&] { sortChannels(sheet_, rows, key); });
}

void ChannelWindow::fill() {
    if (refuseWhileBusy()) return;
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return;
    // During an edit, fill takes the overlay's column and its typed or picked text. Otherwise it
    // takes the current cell's column and text.
    const int c = editKind_ != Overlay::None ? editCol_ : current.column();
    QString text = sheet_.text(current.row() + 1, c);
    if (editKind_ == Overlay::Text) text = textEdit_->text();
    else if (editKind_ == Overlay::List) text = comboEdit_->currentText();
    hideOverlays();
    std::vector<int> rows;
    // Only selected cells in that column are filled. For example, selecting rows 3 to 5 across two
    // columns fills rows 3 to 5 of column c alone.
    for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes())
        if (i.column() == c) rows.push_back(i.row() + 1);
    if (rows.empty()) rows.push_back(current.row() + 1);
    std::vector<CellRefusal> refused;
    change(texts::kFill, [&] { refused = fillColumn(sheet_, c, rows, text); });
    showRefusals(refused);
}

// --- Editing -------------------------------------------------------------------------------

void ChannelWindow::hideOverlays() {
    // The edit is discarded, not committed; commitOverlay calls this after it has taken the text.
    editKind_ = Overlay::None;
    editRow_ = editCol_ = 0;
    textEdit_->hide();
    textEdit_->clear();
    comboEdit_->hidePopup();
    comboEdit_->hide();
    comboEdit_->clear();
    // The edit text is emptied after clear, so no text stays shown the next time the combo is
    // opened.
    comboEdit_->setEditText(QString());
}

void ChannelWindow::beginEdit(int r, int c) {
    if (editKind_ != Overlay::None) {
        // Clicking the cell already being edited keeps the edit as it is.
        if (r == editRow_ && c == editCol_) return;
        commitOverlay(false);
    }
    hideOverlays();
    // Out-of-range cells, and cells that overlayFor says take no overlay, end with nothing shown.
    if (r < 1 || r > sheet_.rows() || c < 0 || c >= kColumns) return;
    // The grid hands the focus to the overlay: the row is encoded, and its bytes shown.
    sheet_.Encode_chann(r);
    const Overlay kind = sheet_.overlayFor(r, c);
    if (kind == Overlay::None) return;

    const QModelIndex index = model_->index(r - 1, c);
    grid_->scrollTo(index);
    const QRect cellRect = grid_->visualRect(index);
    const QString text = sheet_.text(r, c);
    editRow_ = r;
    editCol_ = c;
    editKind_ = kind;
    if (kind == Overlay::Text) {
        textEdit_->setGeometry(cellRect);
        textEdit_->setText(text);
        textEdit_->show();
        textEdit_->setFocus();
        textEdit_->selectAll();
    } else {
        comboEdit_->setEditText(text);
        comboEdit_->clear();
        // The choices are rebuilt for each column, because every column has its own list.
        comboEdit_->addItems(choicesFor(c));
        const int i = comboEdit_->findText(text, Qt::MatchExactly);
        // The index is -1 when the cell text is not one of the choices. Setting it replaces the
        // shown text, so the text is set again after.
        comboEdit_->setCurrentIndex(i);
        comboEdit_->setEditText(text);
        // The combo box is as wide as the cell but keeps its own height.
        comboEdit_->setGeometry(cellRect.x(), cellRect.y(), cellRect.width(),
                                comboEdit_->sizeHint().height());
        comboEdit_->show();
        comboEdit_->setFocus();
    }
}

void ChannelWindow::commitOverlay(bool enterKey) {
    // committing_ stops a nested commit while this one runs, for instance from signals raised by
    // the steps below or by the warning.
    if (editKind_ == Overlay::None || committing_) return;
    committing_ = true;
    const int r = editRow_;
    const int c = editCol_;
    const QString typed =
        editKind_ == Overlay::Text ? textEdit_->text() : comboEdit_->currentText();
    const ChannelSheet::Snapshot before = sheet_.snapshot();
    // The sheet checks and stores the typed text. It may return a message to show, or corrected
    // text for the editor.
    const EntryOutcome outcome = sheet_.enter(r, c, typed, enterKey);
    recordChange(columnTitle(c), before);
    if (outcome.editorText) textEdit_->setText(*outcome.editorText);
    hideOverlays();
    refreshRow(r);
    updateActions();
    // The row is encoded again so labelChann_ shows its bytes after the edit.
    sheet_.Encode_chann(r);
    if (outcome.message) warn(outcome.message->in(state().Lang_chn()), outcome.capitalTitle);
    committing_ = false;
}

void ChannelWindow::moveTo(int r, int c) {
    grid_->setCurrentIndex(model_->index(r - 1, c));
    beginEdit(r, c);
}

void ChannelWindow::onOverlayEnter() {
    const int r = editRow_;
    const int c = editCol_;
    if (c == ColName) return;  // the name is taken when the cell is left
    commitOverlay(true);
    // When the sheet names a next cell after Enter, editing moves on to it.
    if (const auto next = sheet_.afterEnter(r, c)) moveTo(next->first, next->second);
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool inOverlay =
        watched == textEdit_ || watched == comboEdit_ || watched == comboEdit_->lineEdit();
    // Ctrl+Enter is tested before plain Enter, which it would also match.
    if (inOverlay && isCtrlEnter(event)) {
        fill();
        return true;
    }
    if (inOverlay && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc cancels the edit: the cell keeps what it held.
        hideOverlays();
        grid_->setFocus();
        return true;
    }
    // Enter in the text overlay commits it; the name column is left to commit when its cell is
    // left.
    if (watched == textEdit_ && isEnterKey(event)) {
        onOverlayEnter();
        return true;
    }
    if ((watched == comboEdit_ || watched == comboEdit_->lineEdit())) {
        if (isEnterKey(event)) {
            onOverlayEnter();
            return true;
        }
        // Turning the wheel over the list is no pick.
        if (event->type() == QEvent::Wheel) return true;
        // The text part only shows the choice: a click on it opens the list.
        if (watched == comboEdit_->lineEdit() && event->type() == QEvent::MouseButtonPress) {
            comboEdit_->showPopup();
            return true;
        }
        // Typing searches inside the open list (the entry starting with what is typed is
        // highlighted): it neither changes the cell until a pick nor moves to another cell.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                if (!comboEdit_->view()->isVisible()) comboEdit_->showPopup();
                comboEdit_->view()->keyboardSearch(typed);
                return true;
            }
        }
    }
    if (watched == grid_) {
        if (event->type() == QEvent::FocusOut) {
            const int row = grid_->currentIndex().row() + 1;
            // Leaving the grid encodes the current row, so its bytes are up to date.
            if (row >= 1 && row <= sheet_.rows()) sheet_.Encode_chann(row);
        } else if (isCtrlEnter(event)) {
            fill();
            return true;
        } else if (isEnterKey(event) || (event->type() == QEvent::KeyPress &&
                                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)) {
            // The keyboard's way to what a click does.
            beginEdit(grid_->currentIndex().row() + 1, grid_->currentIndex().column());
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            // A character typed on a text cell starts editing it with that character.
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const QModelIndex current = grid_->currentIndex();
            if (current.isValid() && !typed.isEmpty() && typed.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const int r = current.row() + 1, c = current.column();
                if (sheet_.overlayFor(r, c) == Overlay::Text) {
                    beginEdit(r, c);
                    textEdit_->setText(typed);
                    return true;
                }
            }
        }
    }
    if (watched == corner_ && event->type() == QEvent::Paint) {
        auto* button = static_cast<QAbstractButton*>(corner_);
        QStyleOptionHeader option;
        option.initFrom(button);
        // The corner is a disabled button (it selects nothing), but its title reads as a
        // header's.
        option.palette = grid_->horizontalHeader()->palette();
        // Painted as enabled and raised, with the horizontal header's palette, so the corner
        // matches the column headers.
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.rect = button->rect();
        option.text = titles_.value(ColNumber);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(button);
        button->style()->drawControl(QStyle::CE_Header, &option, &painter, button);
        return true;
    }
    return EditorWindow::eventFilter(watched, event);
}

// --- Buttons ----------------------------------------------------------------------------

void ChannelWindow::clearClicked() {
    // Clearing the sheet is one undo step, like any other edit.
    if (refuseIfBusy(BusyButton::Clear)) return;
    hideOverlays();
    resetProgress();
    change(texts::kClear, [this] { sheet_.clear(); });
}

void ChannelWindow::importCsvClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    commitOverlay(false);
    // guardUnsaved runs the dialog only after any unsaved work has been dealt with.
    guardUnsaved([this] { openFileDialog(kOpenCsv, [this](const QString& path) { importCsv(path); }); });
}

void ChannelWindow::exportCsvClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    commitOverlay(false);
    openFileDialog(kSaveCsv, [this](const QString& path) { exportCsv(path); });
}

void ChannelWindow::importCsv(const QString& path) {
    const bool chn = state().Lang_chn();
    // The rows are brought to the shared channel total first, because import fills at most
    // sheet_.rows() channels.
    applyChannTotal();
    number_file::Error error;
    const auto content = number_file::readFile(path, &error);
    // The editor keeps its channel total: rows past it are left out.
    const ChannelSheet::Snapshot before = sheet_.snapshot();
    const auto result =
        content ? channels::importCsv(sheet_, *content, sheet_.rows(), &error) : std::nullopt;
    if (!result) {
        warn(error.in(chn) + QLatin1Char('\n') + texts::kNotLoaded.in(chn));
        return;
    }
    hideOverlays();
    // One undo step covers the whole import, named by the import button's text.
    recordChange(texts::kImportCsv.in(chn), before);
    refreshAll();
    QString text = texts::kCsvImported.in(chn).arg(result->channels);
    if (!result->skipped.isEmpty()) {
        QStringList lines;
        for (const CsvSkip& skip : result->skipped) lines << skip.in(chn);
        text += QLatin1Char('\n') + texts::kCsvSkipped.in(chn) + firstLines(lines, chn);
    }
    warn(text);
    // The progress bar is reset only when the import succeeded.
    resetProgress();
}

void ChannelWindow::exportCsv(const QString& path) {
    // A pending overlay edit is committed so it is part of the export.
    commitOverlay(false);
    const bool chn = state().Lang_chn();
    applyChannTotal();
    number_file::Error error;
    if (!number_file::writeFile(path, channels::exportCsv(sheet_), &error)) {
        warn(error.in(chn));
        return;
    }
    warn(texts::kCsvExported.in(chn));
}

}  // namespace corvane
