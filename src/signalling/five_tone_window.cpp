/*
 * Builds the 5-tone editor window as three tab pages: standards, encode table and decode table,
 * each with a grid and its own side controls, all over one FiveToneModel owned by the area handed
 * to the base window. Model values reach the widgets only through the show methods, which refill
 * grids, lists and check boxes in place. Edits go back through overlay editors laid on grid cells.
 * A mouse press on a grid viewport is caught by eventFilter, and keyboard moves arrive through
 * currentCellChanged; both first call the grid's leave rule, which lets the model take or refuse
 * the open editor's text. Grid rows count 1..kRows with 0 meaning no current cell, while table
 * rows count from 0. commitEdits and dropEdits, called by the base window, run the same leave rule
 * or simply discard the open editors.
 */
#include "signalling/five_tone_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/prompt.h"
#include "signalling/five_tone_area.h"
#include "signalling/five_tone_file.h"
#include "signalling/five_tone_texts.h"

namespace corvane {

using five_tone::CellEditor;
using five_tone::FiveToneModel;
using five_tone::kRows;
namespace texts = five_tone::texts;

namespace {

// Object names of the option check boxes, one per box column. Each box's name is its entry, an
// underscore and its frame index, so box 1 in frame 2 is "Check_Led_2".
constexpr const char* kOptionNames[five_tone::kOptionBoxes] = {
    "Check_Disp", "Check_Led", "Check_Kz",  "Check_Ts", "Check_zh0",
    "Check_zh1",  "Check_zh2", "Check_zh3", "Check_zh4"};

// Column titles of a grid format string: "|" separates them, a leading "^" centres them (all
// of this window's columns are centred).
void fillList(QComboBox* list, const QStringList& entries, int index) {
    // The blocker stops clear, addItems and setCurrentIndex from emitting change signals while the
    // list is refilled. An index of -1 (for example from a failed indexOf) leaves the list with no
    // current choice.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(index);
}

}  // namespace

// The area is built here and handed to EditorWindow. model_ is then bound to that area's model,
// and the static_cast holds because the area passed is a FiveToneArea. Base classes are built
// before members, so area() already exists when model_ is initialised.
FiveToneWindow::FiveToneWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<five_tone::FiveToneArea>(ctx.state),
                   {&five_tone::openFiveTone, &five_tone::saveFiveTone, std::nullopt,
                    std::nullopt, texts::kSaved, texts::kLoaded, true, std::nullopt},
                   parent),
      model_(static_cast<five_tone::FiveToneArea&>(area()).model()) {
    setObjectName("frm_5tone");
    setWindowTitle(tr2(texts::kCaption));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("TabStrip1");
    tabs_->addTab(tr2(texts::kTabStandard));
    tabs_->addTab(tr2(texts::kTabEncode));
    tabs_->addTab(tr2(texts::kTabDecode));

    // All three tab frames share one layout. chooseTab shows one of them by toggling visibility.
    auto* pages = new QWidget(this);
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(buildStandardTab());
    pagesLayout->addWidget(buildEncodeTab());
    pagesLayout->addWidget(buildDecodeTab());

    auto* buttons = new QHBoxLayout;
    QPushButton* read = makeButton("Command_read", texts::kRead);
    QPushButton* write = makeButton("Command_Write", texts::kWrite);
    QPushButton* def = makeButton("Command_def", texts::kDefault);
    QPushButton* save = makeButton("Command_save", texts::kSave);
    QPushButton* open = makeButton("Command_open", texts::kOpen);
    QPushButton* close = makeButton("Command_close", texts::kClose);
    for (QPushButton* b : {read, write, def, save, open, close}) buttons->addWidget(b);

    auto* status = new QHBoxLayout;
    // Equal stretch factors of 1 split the status row evenly between the progress bar and the
    // label.
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    layout->addLayout(status);

    // chooseTab blocks the tab bar's signals when it sets the index itself, so this connection
    // does not re-enter it.
    connect(tabs_, &QTabBar::currentChanged, this, &FiveToneWindow::chooseTab);
    connect(read, &QPushButton::clicked, this, &FiveToneWindow::readClicked);
    connect(write, &QPushButton::clicked, this, &FiveToneWindow::writeClicked);
    connect(def, &QPushButton::clicked, this, &FiveToneWindow::defaultClicked);
    connect(save, &QPushButton::clicked, this, &FiveToneWindow::saveClicked);
    connect(open, &QPushButton::clicked, this, &FiveToneWindow::openClicked);
    connect(close, &QPushButton::clicked, this, &FiveToneWindow::closeClicked);

    // Mouse presses on each grid reach eventFilter through its viewport. Keyboard moves come
    // through the connection below, and both paths keep g->row and g->col as the grid's current
    // cell.
    for (Grid* g : {&std_, &enc_, &dec_}) {
        g->table->viewport()->installEventFilter(this);
        // Moving the current cell with the keyboard leaves the cell as a click would.
        connect(g->table, &QTableWidget::currentCellChanged, this, [this, g](int r, int c) {
            // r and c are -1 when the table has no current cell. The equality test converts table
            // row r to grid row r + 1 and ignores a signal for the cell already recorded.
            if (r < 0 || c < 0 || (g->row == r + 1 && g->col == c)) return;
            // On a refused leave, the table's current cell goes back to the recorded one with
            // signals blocked, so this lambda is not re-entered and the editor stays over its
            // cell.
            if (g->row > 0 && !g->leave(g->row, g->col)) {
                const QSignalBlocker block(g->table);
                g->table->setCurrentCell(g->row - 1, g->col);
                return;
            }
            g->row = r + 1;
            g->col = c;
        });
    }

    // showAll fills the standards list before showFrequencies selects in it, and showOptions sets
    // the actions caption, which the next line then replaces.
    showAll();
    // As the window opens, the actions frame has a caption of its own (for code 1).
    frameDecXx_->setTitle(tr2(texts::kDecActionsAtLoad));
    // Index 0 shows only the standard frame and hides the encode and decode frames.
    chooseTab(0);
    progressBar()->setVisible(false);
}

FiveToneWindow::~FiveToneWindow() = default;

// Builds a kRows by columns table of items that can be selected but not edited: NoEditTriggers and
// the missing ItemIsEditable flag send every edit through the overlay editors. Header labels come
// from formatTitles.
QTableWidget* FiveToneWindow::makeGrid(const char* name, const Tr& header, int columns) {
    auto* t = new QTableWidget(kRows, columns);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(formatTitles(tr2(header)));
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Row height is the font height plus 8 pixels, for example 16 + 8 = 24.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The first column is the grid's fixed column: it names the row.
            if (c == 0) item->setBackground(t->palette().button());
            t->setItem(r, c, item);
        }
    }
    return t;
}

// For in-cell editors the parent is the table's viewport, so the viewport coordinates from
// visualItemRect place the list exactly over the cell.
QComboBox* FiveToneWindow::makeList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);  // only a choice from the list is taken
    return list;
}

QWidget* FiveToneWindow::buildStandardTab() {
    auto* frame = new QGroupBox(tr2(texts::kFrameStd));
    frame->setObjectName("Frame_std");
    // frames_ is indexed by tab: 0 standard, 1 encode, 2 decode. chooseTab relies on this order.
    frames_[0] = frame;

    std_.table = makeGrid("MSF_Chann", texts::kStdHeader, 4);
    std_.leave = [this](int r, int c) { return leaveStd(r, c); };
    std_.click = [this](int r, int c) { clickStd(r, c); };
    // A double-click on the standard grid does nothing. A single click still selects the row's
    // standard through clickStd.
    std_.doubleClick = [](int, int) {};
    comboEdit_ = makeList("Combo_edit", std_.table->viewport());
    comboEdit_->hide();

    auto* nameLabel = new QLabel(tr2(texts::kStdName));
    nameLabel->setObjectName("Label_std_name");
    comboStxh_ = makeList("Combo_stxh", frame);
    // activated fires only on a user choice, so showFrequencies, which sets this list's index
    // under a blocker, cannot loop back here.
    connect(comboStxh_, &QComboBox::activated, this, [this](int i) {
        model_.selectStandard(i);
        showFrequencies();
    });

    auto* freqs = new QGridLayout;
    freqs->addWidget(nameLabel, 0, 0, 1, 2);
    freqs->addWidget(comboStxh_, 0, 2, 1, 2);
    for (int d = 0; d < five_tone::kDigits; ++d) {
        auto* code = new QLabel(five_tone::Digit_char(d));
        code->setObjectName(QStringLiteral("Label_code_%1").arg(d));
        code->setAlignment(Qt::AlignCenter);
        freqLabels_[d] = new QLabel;
        freqLabels_[d]->setObjectName(QStringLiteral("Label_freq_%1").arg(d));
        freqLabels_[d]->setFrameShape(QFrame::Panel);
        freqLabels_[d]->setFrameShadow(QFrame::Sunken);
        freqLabels_[d]->setAlignment(Qt::AlignCenter);
        freqLabels_[d]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Digits fill two label columns of eight rows. For example, d = 3 lands at row 4, column
        // 0, and d = 11 at row 4, column 2, with its frequency label one column to the right.
        const int row = 1 + d % 8, col = d / 8 * 2;
        freqs->addWidget(code, row, col);
        freqs->addWidget(freqLabels_[d], row, col + 1);
    }
    // Row 9 is the first row below the eight digit rows. Stretching it keeps the digit rows packed
    // at the top.
    freqs->setRowStretch(9, 1);

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(std_.table, 3);
    layout->addLayout(freqs, 2);
    return frame;
}

QWidget* FiveToneWindow::buildEncodeTab() {
    auto* frame = new QGroupBox(tr2(texts::kFrameEncode));
    frame->setObjectName("Frame_encode");
    frames_[1] = frame;

    enc_.table = makeGrid("MSF_Encode", texts::kEncodeHeader, five_tone::kEncodeCols);
    enc_.leave = [this](int r, int c) { return leaveEncode(r, c); };
    enc_.click = [this](int r, int c) { clickEncode(r, c); };
    // Only a double-click on column 0, the row-name column, clears the encode row. The grid is
    // then redrawn from the model.
    enc_.doubleClick = [this](int r, int c) {
        if (c != 0) return;
        model_.clearEncodeRow(r);
        showEncodeGrid();
    };
    textEncode_ = new QLineEdit(enc_.table->viewport());
    textEncode_->setObjectName("Text_Encode");
    textEncode_->hide();
    // Only what the user types is checked: the text a cell hands the editor is not theirs.
    connect(textEncode_, &QLineEdit::textEdited, this,
            [this](const QString& t) { warnEdit(FiveToneModel::encodeTextChanged(t)); });
    comboEncode_ = makeList("Combo_Encode", enc_.table->viewport());
    comboEncode_->hide();

    auto* lists = new QGridLayout;
    const std::array<std::pair<const char*, const char*>, 4> names{
        {{"Label_enc_ys1", "Combo_Enc_ys1"},
         {"Label_enc_ys2", "Combo_Enc_ys2"},
         {"Label_enc_ys3", "Combo_enc_ys3"},
         {"Label_enc_ys4", "Combo_Enc_ys4"}}};
    const std::array<Tr, 4> captions{texts::kEncDelay1, texts::kEncDelay2, texts::kEncDelay3,
                                     texts::kEncExtend};
    // The four lists sit two per row: i = 0 and 1 on row 0, i = 2 and 3 on row 1, with each label
    // in an even column and its list in the next. The list's position i is the delay index passed
    // to the model.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(tr2(captions[i]));
        label->setObjectName(QLatin1String(names[i].first));
        delays_[i] = makeList(names[i].second, frame);
        connect(delays_[i], &QComboBox::activated, this,
                [this, i](int index) { model_.setDelay(i, index); });
        lists->addWidget(label, i / 2, (i % 2) * 2);
        lists->addWidget(delays_[i], i / 2, (i % 2) * 2 + 1);
    }

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(enc_.table, 1);
    layout->addLayout(lists);
    return frame;
}

QWidget* FiveToneWindow::buildDecodeTab() {
    auto* frame = new QGroupBox(tr2(texts::kFrameDecode));
    frame->setObjectName("Frame_Decode");
    frames_[2] = frame;

    dec_.table = makeGrid("MSF_Decode", texts::kDecodeHeader, five_tone::kDecodeCols);
    // Function texts are long; they get the room they need, the codes share the rest.
    for (int c : {3, 5, 7})
        dec_.table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    dec_.leave = [this](int r, int c) { return leaveDecode(r, c); };
    dec_.click = [this](int r, int c) { clickDecode(r, c); };
    // Clearing a decode row can change the actions of the selected row, so the option boxes are
    // redrawn as well as the grid.
    dec_.doubleClick = [this](int r, int c) {
        if (c != 0) return;
        model_.clearDecodeRow(r);
        showDecodeGrid();
        showOptions();
    };
    textDecode_ = new QLineEdit(dec_.table->viewport());
    textDecode_->setObjectName("Text_Decode");
    textDecode_->hide();
    connect(textDecode_, &QLineEdit::textEdited, this,
            [this](const QString& t) { warnEdit(FiveToneModel::decodeTextChanged(t)); });
    comboDecode_ = makeList("Combo_Decode", dec_.table->viewport());
    comboDecode_->hide();

    frameDecXx_ = new QGroupBox(tr2(texts::kDecActionsAtLoad));
    frameDecXx_->setObjectName("Frame_Dec_xx");
    auto* actions = new QGridLayout(frameDecXx_);
    const std::array<std::pair<const char*, Tr>, 4> heads{{{"Label_Disp", texts::kDisp},
                                                           {"Label_led", texts::kLed},
                                                           {"Label_ctrl", texts::kCtrl},
                                                           {"Label_Tishi", texts::kAlert}}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(tr2(heads[i].second));
        l->setObjectName(QLatin1String(heads[i].first));
        l->setAlignment(Qt::AlignCenter);
        // Each head spans rows 0 and 1 in columns 1 to 4, above the first four box columns. The
        // group-call captions cover columns 5 to 9.
        actions->addWidget(l, 0, 1 + i, 2, 1);
    }
    // The five group-call digit columns under one caption, each with its number.
    auto* label9 = new QLabel(tr2(texts::kGroupPositions), frameDecXx_);
    label9->setObjectName("Label9");
    label9->setAlignment(Qt::AlignCenter);
    actions->addWidget(label9, 0, 5, 1, 5);
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::number(i + 1));
        // The numbered labels are named Label16 to Label20.
        l->setObjectName(QStringLiteral("Label%1").arg(16 + i));
        l->setAlignment(Qt::AlignCenter);
        actions->addWidget(l, 1, 5 + i);
    }
    const std::array<Tr, 3> frameNames{texts::kFrame1, texts::kFrame2, texts::kFrame3};
    for (int f = 0; f < 3; ++f) {
        auto* l = new QLabel(tr2(frameNames[f]));
        l->setObjectName(QStringLiteral("Label_F%1").arg(f + 1));
        actions->addWidget(l, 2 + f, 0);
        for (int b = 0; b < five_tone::kOptionBoxes; ++b) {
            auto* box = new QCheckBox;
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(kOptionNames[b])).arg(f));
            // Any box click rebuilds the full 3 by kOptionBoxes matrix from every box and stores
            // it for the selected decode row. The model therefore always receives a whole row of
            // actions.
            connect(box, &QCheckBox::clicked, this, [this] {
                five_tone::OptionBoxes boxes{};
                for (int ff = 0; ff < 3; ++ff)
                    for (int bb = 0; bb < five_tone::kOptionBoxes; ++bb)
                        boxes[ff][bb] = options_[ff][bb]->isChecked();
                model_.Options_store(model_.selectedDecodeRow(), boxes);
            });
            options_[f][b] = box;
            actions->addWidget(box, 2 + f, 1 + b, Qt::AlignCenter);
        }
    }

    auto* resetLabel = new QLabel(tr2(texts::kResetTime));
    resetLabel->setObjectName("Label_Reset_time");
    resetTime_ = makeList("Combo_Dec_Res_Time", frame);
    connect(resetTime_, &QComboBox::activated, this, [this](int i) { model_.setResetTime(i); });

    // The reply settings are kept and carried from a read to the next write, never shown.
    decBack_ = new QCheckBox(tr2(texts::kReplyAfterAll), frame);
    decBack_->setObjectName("Check_Dec_back");
    decBcl_ = new QCheckBox(tr2(texts::kReplyWhenFree), frame);
    decBcl_->setObjectName("Check_Dec_Bcl");
    label8_ = new QLabel(tr2(texts::kReplyDelay), frame);
    label8_->setObjectName("Label8");
    backTime_ = makeList("Combo_Dec_Back_Time", frame);
    for (QWidget* w : std::initializer_list<QWidget*>{decBack_, decBcl_, label8_, backTime_})
        w->hide();
    // showLists runs again so that the widgets depending on this box are enabled or disabled to
    // match.
    connect(decBack_, &QCheckBox::clicked, this, [this](bool on) {
        model_.setReplyAfterAll(on);
        showLists();
    });
    connect(decBcl_, &QCheckBox::clicked, this, [this](bool on) { model_.setReplyWhenFree(on); });
    connect(backTime_, &QComboBox::activated, this, [this](int i) { model_.setBackTime(i); });

    auto* side = new QVBoxLayout;
    side->addWidget(resetLabel);
    side->addWidget(resetTime_);
    side->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(frameDecXx_, 1);
    lower->addLayout(side);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(dec_.table, 1);
    layout->addLayout(lower);
    return frame;
}

void FiveToneWindow::placeFirstTime() {
    // Passes the factors 1/1.3 (about 0.77) and 1/1.25 (0.8) to placeInParent.
    placeInParent(1 / 1.3, 1 / 1.25);
}

// Called by the tab bar and also directly from the constructor and commitPendingEdit. The index is
// set only when it differs, and with the bar's signals blocked, so the call does not recurse.
void FiveToneWindow::chooseTab(int index) {
    if (tabs_->currentIndex() != index) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    for (int i = 0; i < 3; ++i) frames_[i]->setVisible(i == index);
    // Entering the decode tab always resets the selected decode row to 0, so the boxes show code
    // 1's actions.
    if (index == 2) {
        model_.setSelectedDecodeRow(0);
        showOptions();
    }
    // An encode edit not taken by leaving its cell is dropped with the tab.
    textEncode_->hide();
    comboEncode_->hide();
}

// ---- Showing the model ----

void FiveToneWindow::showAll() {
    showStdGrid();
    {
        // The standards list is refilled here, before showFrequencies sets its current index,
        // which needs the items to be present.
        const QSignalBlocker block(comboStxh_);
        comboStxh_->clear();
        comboStxh_->addItems(five_tone::standardNames());
    }
    showFrequencies();
    showEncodeGrid();
    showDecodeGrid();
    showLists();
    showOptions();
}

void FiveToneWindow::showStdGrid() {
    // Grid row r maps to table row r - 1. The standard grid always has exactly 4 columns, matching
    // makeGrid in buildStandardTab.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < 4; ++c) std_.table->item(r - 1, c)->setText(model_.stdCell(r, c));
}

void FiveToneWindow::showFrequencies() {
    {
        const QSignalBlocker block(comboStxh_);
        comboStxh_->setCurrentIndex(model_.selectedStandard());
    }
    // QStringList::value returns an empty string for any d past the list's end, so a short list
    // blanks the remaining labels.
    const QStringList freqs = five_tone::Std_show(model_.selectedStandard());
    for (int d = 0; d < five_tone::kDigits; ++d) freqLabels_[d]->setText(freqs.value(d));
}

void FiveToneWindow::showEncodeGrid() {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < five_tone::kEncodeCols; ++c)
            enc_.table->item(r - 1, c)->setText(model_.encodeCell(r, c));
}

void FiveToneWindow::showDecodeGrid() {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < five_tone::kDecodeCols; ++c)
            dec_.table->item(r - 1, c)->setText(model_.decodeCell(r, c));
}

void FiveToneWindow::showLists() {
    for (int i = 0; i < 4; ++i) fillList(delays_[i], FiveToneModel::delayList(), model_.delay(i));
    fillList(resetTime_, FiveToneModel::resetTimeList(), model_.resetTime());
    fillList(backTime_, FiveToneModel::backTimeList(), model_.backTime());
    decBack_->setChecked(model_.replyAfterAll());
    decBcl_->setChecked(model_.replyWhenFree());
    // The dependent reply widgets are enabled only when reply-after-all is set, although all of
    // them stay hidden.
    const bool replies = model_.replyAfterAll();
    for (QWidget* w : std::initializer_list<QWidget*>{decBcl_, backTime_, label8_})
        w->setEnabled(replies);
}

void FiveToneWindow::showOptions() {
    // The caption names the code whose actions the boxes show, and which a tick changes.
    frameDecXx_->setTitle(texts::decodeActionsCaption(model_.selectedDecodeRow() + 1, langChn()));
    const five_tone::OptionBoxes boxes = model_.Options_show(model_.selectedDecodeRow());
    for (int f = 0; f < 3; ++f)
        for (int b = 0; b < five_tone::kOptionBoxes; ++b) options_[f][b]->setChecked(boxes[f][b]);
}

// Hides every overlay editor without passing its text to the model. The line edits are cleared
// with signals blocked. The grids' current cells are left as they are.
void FiveToneWindow::hideEditors() {
    for (QWidget* w : std::initializer_list<QWidget*>{comboEdit_, textEncode_, comboEncode_,
                                                      textDecode_, comboDecode_})
        w->hide();
    const QSignalBlocker b1(textEncode_), b2(textDecode_);
    textEncode_->clear();
    textDecode_->clear();
}

void FiveToneWindow::placeOver(QWidget* editor, const Grid& grid, int row, int col,
                               bool fullHeight) {
    // Scrolling first makes visualItemRect describe a visible cell. Line edits take the exact cell
    // height; lists take at least their size hint, so a 22-pixel cell with a 26-pixel hint gives a
    // 26-pixel list.
    QTableWidgetItem* item = grid.table->item(row - 1, col);
    grid.table->scrollToItem(item);
    const QRect cell = grid.table->visualItemRect(item);
    const int height =
        fullHeight ? cell.height() : std::max(cell.height(), editor->sizeHint().height());
    editor->setGeometry(cell.x(), cell.y(), cell.width(), height);
    editor->raise();
    editor->show();
    editor->setFocus();
}

void FiveToneWindow::warnEdit(const std::vector<Tr>& messages) {
    // One message for a keystroke, however many characters it finds wrong.
    if (!messages.empty()) ctx().prompt.show(trNow(texts::kEditTitle), trNow(messages.front()));
}

// ---- Standard tab ----

bool FiveToneWindow::leaveStd(int row, int col) {
    // The combo's text is stored only while it is shown and has a choice; a choice of -1 leaves
    // the cell unchanged. leaveStd always returns true, so the standard grid never refuses a move.
    if (!comboEdit_->isHidden() && comboEdit_->currentIndex() >= 0)
        model_.setStdCell(row, col, comboEdit_->currentText());
    comboEdit_->hide();
    showStdGrid();
    return true;
}

void FiveToneWindow::clickStd(int row, int col) {
    // Any click, even on column 0, selects the standard of the clicked row (grid row 1 is standard
    // 0) and shows its frequencies.
    model_.selectStandard(row - 1);
    showFrequencies();
    if (col < 1 || col > 3) {
        comboEdit_->hide();
        return;
    }
    // Column 1 offers durations, and columns 2 and 3 offer digits. If the cell's trimmed text is
    // not in the list, indexOf gives -1 and no choice is shown.
    const QStringList entries = col == 1 ? five_tone::durationList() : five_tone::digitList();
    fillList(comboEdit_, entries, int(entries.indexOf(model_.stdCell(row, col).trimmed())));
    placeOver(comboEdit_, std_, row, col, false);
}

// ---- Encode tab ----

bool FiveToneWindow::leaveEncode(int row, int col) {
    std::optional<QString> editorText;
    // Only column 5's list and the text editor of columns 1 to 4 supply text. In any other case
    // the model gets an empty optional.
    if (col == 5 && !comboEncode_->isHidden()) editorText = comboEncode_->currentText();
    if (col >= 1 && col <= 4 && !textEncode_->isHidden()) editorText = textEncode_->text();
    const five_tone::EditOutcome out = model_.leaveEncodeCell(row, col, editorText);
    warnEdit(out.messages);
    // When the model keeps the edit, the text editor takes focus back and leaving is refused, so
    // the caller keeps the cell current.
    if (out.keepEditing) {
        textEncode_->setFocus();
        return false;
    }
    textEncode_->hide();
    comboEncode_->hide();
    {
        const QSignalBlocker block(textEncode_);
        textEncode_->clear();
    }
    showEncodeGrid();
    return true;
}

void FiveToneWindow::clickEncode(int row, int col) {
    // The model decides which editor the cell gets. List cells offer the standard names,
    // preselected by listChoiceFor from the cell's text.
    switch (model_.encodeEditorFor(row, col)) {
        case CellEditor::None:
            break;
        case CellEditor::List: {
            const QStringList names = five_tone::standardNames();
            fillList(comboEncode_, names,
                     FiveToneModel::listChoiceFor(names, model_.encodeCell(row, col)));
            placeOver(comboEncode_, enc_, row, col, false);
            break;
        }
        case CellEditor::Text:
            placeOver(textEncode_, enc_, row, col, true);
            textEncode_->setText(model_.encodeCell(row, col));
            break;
    }
}

// ---- Decode tab ----

bool FiveToneWindow::leaveDecode(int row, int col) {
    std::optional<QString> editorText;
    // Columns 1, 3, 5 and 7 are list columns; the text editor applies only to other columns from 2
    // upward. Column 0 never supplies editor text.
    const bool listCol = col == 1 || col == 3 || col == 5 || col == 7;
    if (listCol && !comboDecode_->isHidden()) editorText = comboDecode_->currentText();
    if (!listCol && col >= 2 && !textDecode_->isHidden()) editorText = textDecode_->text();
    const five_tone::EditOutcome out = model_.leaveDecodeCell(row, col, editorText);
    warnEdit(out.messages);
    if (out.keepEditing) {
        textDecode_->setFocus();
        return false;
    }
    textDecode_->hide();
    comboDecode_->hide();
    {
        const QSignalBlocker block(textDecode_);
        textDecode_->clear();
    }
    showDecodeGrid();
    return true;
}

void FiveToneWindow::clickDecode(int row, int col) {
    const CellEditor editor = model_.clickDecodeCell(row, col);
    if (editor == CellEditor::List) {
        // Column 1 lists the standard names, and the other list columns list the model's function
        // texts.
        const QStringList entries = col == 1 ? five_tone::standardNames() : model_.functionTexts();
        fillList(comboDecode_, entries,
                 FiveToneModel::listChoiceFor(entries, model_.decodeCell(row, col)));
        placeOver(comboDecode_, dec_, row, col, false);
    } else if (editor == CellEditor::Text) {
        placeOver(textDecode_, dec_, row, col, true);
        textDecode_->setText(model_.decodeCell(row, col));
    }
    // showOptions runs after every click, so the actions frame follows whichever decode row the
    // model now holds as selected.
    showOptions();
}

// ---- Grid mouse handling ----

bool FiveToneWindow::eventFilter(QObject* watched, QEvent* event) {
    // Events from widgets other than the grid viewports, and events other than presses and
    // double-clicks, go to the base class unchanged.
    Grid* grid = nullptr;
    for (Grid* g : {&std_, &enc_, &dec_})
        if (g->table && watched == g->table->viewport()) grid = g;
    if (!grid) return EditorWindow::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return EditorWindow::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons and presses outside any cell are swallowed. Returning true keeps the table's
    // own selection handling out, so the current cell moves only through this code.
    if (mouse->button() != Qt::LeftButton) return true;
    const QModelIndex index = grid->table->indexAt(mouse->position().toPoint());
    if (!index.isValid()) return true;
    const int row = index.row() + 1, col = index.column();
    // A double-click runs the grid's doubleClick rule without leaving the current cell. Qt
    // delivers a press before the double-click, so that press has already been handled below.
    if (event->type() == QEvent::MouseButtonDblClick) {
        grid->doubleClick(row, col);
        return true;
    }
    // Clicking the recorded cell again skips the leave rule and runs click again. A refused leave
    // ends here with the current cell unchanged.
    if ((row != grid->row || col != grid->col) && grid->row > 0 &&
        !grid->leave(grid->row, grid->col))
        return true;
    {
        // The blocker keeps this move from triggering the currentCellChanged lambda, which would
        // run leave a second time.
        const QSignalBlocker block(grid->table);
        grid->table->setCurrentCell(row - 1, col);
    }
    grid->row = row;
    grid->col = col;
    grid->click(row, col);
    return true;
}

bool FiveToneWindow::commitPendingEdit() {
    // The standard grid has only one editor, so it lists comboEdit_ twice to fit the two-editor
    // shape of the other tabs.
    const std::array<std::pair<Grid*, std::array<QWidget*, 2>>, 3> open{
        {{&std_, {comboEdit_, comboEdit_}},
         {&enc_, {textEncode_, comboEncode_}},
         {&dec_, {textDecode_, comboDecode_}}}};
    for (int tab = 0; tab < 3; ++tab) {
        Grid* g = open[tab].first;
        const bool editing = !open[tab].second[0]->isHidden() || !open[tab].second[1]->isHidden();
        // Tabs are checked in order, and only a tab with a shown editor and a current cell is
        // left. leaveStd never refuses, so a refusal can only come from the encode or decode grid,
        // which the ternary below relies on.
        if (editing && g->row > 0 && !g->leave(g->row, g->col)) {
            chooseTab(tab);
            (g == &enc_ ? textEncode_ : textDecode_)->setFocus();
            return false;
        }
    }
    return true;
}

// ---- Buttons ----

void FiveToneWindow::defaultClicked() {
    // Open edits are dropped rather than taken, then the model is reset to its defaults and every
    // widget is redrawn. The grids' recorded current cells stay as they were.
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    resetProgress();
    hideEditors();
    model_.Five_tone_default();
    showAll();
}

void FiveToneWindow::closeClicked() {
    // This window's Close warns as its other buttons do while a transfer runs.
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    closeWindow();
}

void FiveToneWindow::showArea() {
    // Row 0 is selected before showAll, so showOptions shows code 1's actions.
    model_.setSelectedDecodeRow(0);
    showAll();
}

}  // namespace corvane
