/*
 * Builds the 2-tone editor window over the TwoToneModel held by the TwoToneArea handed to
 * EditorWindow. Grids and lists show the model's values and write them back when a cell is left or
 * a list index changes. Encode cells are edited through a line edit laid over the cell, and decode
 * cells through a combo box laid over the cell. Either edit is committed when the grid's current
 * cell changes, on Return in the encode editor, or on a tab change. The four tone boxes show the
 * tone set of model_.selectedRow, and each one stores into that row when it is left. showModel
 * redraws everything after construction and after defaults.
 */
#include "signalling/two_tone_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/dtmf_two_tone_texts.h"
#include "signalling/dtmf_two_tone_widgets.h"
#include "signalling/two_tone_area.h"

namespace corvane {

namespace t = dtmf_two_tone::texts;
using dtmf_two_tone::EntryOutcome;
using two_tone::TwoToneModel;

namespace {

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QComboBox* makeList(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Column 0 holds the row numbers 1..15. Those cells are only enabled, so they can be neither
// selected nor edited, and they take the button background. The other cells stay empty until the
// show methods fill them. NoEditTriggers leaves the overlays as the only way to edit a cell.
QTableWidget* makeGrid(const char* name, int columns, const QString& format, QWidget* parent) {
    auto* grid = new QTableWidget(two_tone::kRows, columns, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(formatTitles(format));
    grid->verticalHeader()->hide();
    // Each row is the font height plus 10 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < two_tone::kRows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(grid->palette().button());
            }
            grid->setItem(r, c, item);
        }
    }
    return grid;
}

// Signals are blocked so that neither clear() nor setCurrentIndex reaches the handlers that write
// the model, which already holds this index. The entries are reloaded only when their count
// differs.
void fill(QComboBox* list, const QStringList& entries, int index) {
    const QSignalBlocker block(list);
    if (list->count() != entries.size()) {
        list->clear();
        list->addItems(entries);
    }
    list->setCurrentIndex(index);
}

}  // namespace

// model_ is a reference into the area's model. The static_cast holds because the area built in
// this initializer is a TwoToneArea.
TwoToneWindow::TwoToneWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<two_tone::TwoToneArea>(ctx.state),
                   {&dtmf_two_tone::kOpenTwoTone, &dtmf_two_tone::kSaveTwoTone, std::nullopt,
                    std::nullopt, t::kSaved, t::kLoaded, true, std::nullopt},
                   parent),
      model_(static_cast<two_tone::TwoToneArea&>(area()).model()) {
    setObjectName("frm_2tone");
    setWindowTitle(tr2(t::kTwoToneCaption));
    // The widgets must exist before showModel fills them.
    buildUi();
    showModel();
}

TwoToneWindow::~TwoToneWindow() = default;

void TwoToneWindow::placeFirstTime() {
    placeInParent(1 / 1.2, 1 / 1.25);
}

void TwoToneWindow::buildUi() {
    watcher_ = new dtmf_two_tone::LeaveWatcher(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("TabStrip1");

    // Tab 1: the encode codes and their timing.
    auto* encode = new QGroupBox(tr2(t::kTwoToneFrameEncode));
    encode->setObjectName("Frame_encode");
    encodeGrid_ = makeGrid("MSF_Encode", 3, tr2(t::kEncodeHeader), encode);
    // As a child of the viewport, the editor floats over the cells where CellOverlay places it.
    encodeEditor_ = new QLineEdit(encodeGrid_->viewport());
    encodeEditor_->setObjectName("Text_Encode");
    encodeEditor_->setAlignment(Qt::AlignCenter);
    encodeOverlay_ = new dtmf_two_tone::CellOverlay(encodeGrid_, encodeEditor_);
    connect(encodeGrid_, &QTableWidget::cellClicked, this, &TwoToneWindow::encodeClicked);
    // The lambda takes the previous row and column, so the cell being left is committed. On the
    // first change these are −1, which encodeCellLeft ignores.
    connect(encodeGrid_, &QTableWidget::currentCellChanged, this,
            [this](int, int, int row, int column) { encodeCellLeft(row, column); });
    connect(encodeGrid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 0) return;
        // Editors are hidden first so that an open editor's text is not committed later into the
        // cleared row.
        hideEditors();
        model_.clearEncodeRow(row);
        showEncodeRow(row);
    });
    connect(encodeEditor_, &QLineEdit::returnPressed, this, [this] { commitEditors(); });
    auto* firstLabel = makeLabel("Label_1st", tr2(t::kFirstDuration), encode);
    first_ = makeList("Combo_Enc_ys1", encode);
    auto* secondLabel = makeLabel("Label_2nd", tr2(t::kSecondDuration), encode);
    second_ = makeList("Combo_Enc_ys2", encode);
    auto* gapLabel = makeLabel("Label_gap", tr2(t::kGap), encode);
    gap_ = makeList("Combo_enc_ys3", encode);
    // clear() reports index −1, which must not reach the model.
    connect(first_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.firstDuration = i;
    });
    connect(second_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.secondDuration = i;
    });
    connect(gap_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.gap = i;
    });
    auto* encodeLayout = new QGridLayout(encode);
    encodeLayout->addWidget(encodeGrid_, 0, 0, 1, 2);
    encodeLayout->addWidget(firstLabel, 1, 0);
    encodeLayout->addWidget(first_, 1, 1);
    encodeLayout->addWidget(secondLabel, 2, 0);
    encodeLayout->addWidget(second_, 2, 1);
    encodeLayout->addWidget(gapLabel, 3, 0);
    encodeLayout->addWidget(gap_, 3, 1);

    // Tab 2: the decode rows and the tone set of the selected row.
    auto* decode = new QGroupBox(tr2(t::kTwoToneFrameDecode));
    decode->setObjectName("Frame_Decode");
    decodeGrid_ = makeGrid("MSF_Decode", 1 + 3 * two_tone::kGroups, tr2(t::kDecodeHeader), decode);
    for (int c = 0; c < decodeGrid_->columnCount(); ++c) {
        const bool response =
            c > 0 && two_tone::decodeColumn(c) == two_tone::DecodeColumn::Response;
        decodeGrid_->horizontalHeader()->setSectionResizeMode(
            c, response ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    decodeEditor_ = new QComboBox(decodeGrid_->viewport());
    decodeEditor_->setObjectName("Combo_Decode");
    decodeEditor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    decodeOverlay_ = new dtmf_two_tone::CellOverlay(decodeGrid_, decodeEditor_);
    // Either signal marks a pick by the user. decodeClicked fills the combo with signals blocked
    // and then clears the flag, so loading the combo never counts as a pick.
    connect(decodeEditor_, &QComboBox::currentIndexChanged, this, [this] { decodePicked_ = true; });
    connect(decodeEditor_, &QComboBox::activated, this, [this] { decodePicked_ = true; });
    connect(decodeGrid_, &QTableWidget::cellClicked, this, &TwoToneWindow::decodeClicked);
    connect(decodeGrid_, &QTableWidget::currentCellChanged, this,
            [this](int, int, int row, int column) { decodeCellLeft(row, column); });
    connect(decodeGrid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Only a row number clears; the header row changes nothing.
        if (column != 0) return;
        hideEditors();
        model_.clearDecodeRow(row);
        showDecodeRow(row);
        // Reselecting the row reloads the tone boxes from the tone set that was just zeroed.
        selectDecodeRow(row);
    });

    toneFrame_ = new QGroupBox(decode);
    toneFrame_->setObjectName("Frame_Dec_xx");
    auto* toneLayout = new QGridLayout(toneFrame_);
    const struct {
        const char* label;
        const char* box;
        Tr caption;
    } tones[two_tone::kTones] = {{"Label_A_tone", "Text_A", t::kToneA},
                                 {"Label_B_tone", "Text_B", t::kToneB},
                                 {"Label_C_tone", "Text_C", t::kToneC},
                                 {"Label_D_Tone", "Text_D", t::kToneD}};
    for (int i = 0; i < two_tone::kTones; ++i) {
        auto* label = makeLabel(tones[i].label, tr2(tones[i].caption), toneFrame_);
        auto* box = new QLineEdit(toneFrame_);
        box->setObjectName(QLatin1String(tones[i].box));
        toneBoxes_[size_t(i)] = box;
        toneLayout->addWidget(label, 0, 2 * i);
        toneLayout->addWidget(box, 0, 2 * i + 1);
        // Runs when the box is left. It normalises the text, shows any message, stores into the
        // selected row, and returns whether focus stays in the box.
        watcher_->watch(box, [this, box] {
            const EntryOutcome o = TwoToneModel::toneBoxLeft(box->text());
            box->setText(o.text);
            if (o.message) say(*o.message);
            // All four box texts are stored, not only this box. Empty or refused boxes keep their
            // stored tones.
            model_.Tone_set_store(model_.selectedRow, toneBoxTexts());
            return o.keepFocus;
        });
    }
    auto* resetLabel = makeLabel("Label_Reset", tr2(t::kResetTime), decode);
    reset_ = makeList("Combo_Dec_Res_Time", decode);
    // The same −1 guard as the duration lists.
    connect(reset_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.resetTime = i;
    });
    auto* decodeLayout = new QGridLayout(decode);
    decodeLayout->addWidget(decodeGrid_, 0, 0, 1, 3);
    decodeLayout->addWidget(toneFrame_, 1, 0, 1, 3);
    decodeLayout->addWidget(resetLabel, 2, 0);
    decodeLayout->addWidget(reset_, 2, 1);
    decodeLayout->setColumnStretch(2, 1);

    tabs_->addTab(encode, tr2(t::kTabEncode));
    tabs_->addTab(decode, tr2(t::kTabDecode));
    // tabChosen commits any open editor before the other tab shows.
    connect(tabs_, &QTabWidget::currentChanged, this, &TwoToneWindow::tabChosen);

    // Buttons.
    auto* readButton = makeButton("Command_read", t::kRead);
    auto* writeButton = makeButton("Command_Write", t::kWrite);
    auto* defButton = makeButton("Command_def", t::kDefault);
    auto* saveButton = makeButton("Command_save", t::kSave);
    auto* openButton = makeButton("Command_open", t::kOpen);
    auto* closeButton = makeButton("Command_close", t::kClose);
    connect(readButton, &QPushButton::clicked, this, &TwoToneWindow::readClicked);
    connect(writeButton, &QPushButton::clicked, this, &TwoToneWindow::writeClicked);
    connect(defButton, &QPushButton::clicked, this, &TwoToneWindow::defaults);
    connect(saveButton, &QPushButton::clicked, this, &TwoToneWindow::saveClicked);
    connect(openButton, &QPushButton::clicked, this, &TwoToneWindow::openClicked);
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // This window's Close warns with the read-write text, like its other buttons.
        if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
        closeWindow();
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {readButton, writeButton, defButton, saveButton, openButton, closeButton})
        buttons->addWidget(b);
    auto* status = new QHBoxLayout;
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(tabs_, 1);
    main->addLayout(buttons);
    main->addLayout(status);
}

// The title and the text are both taken in the current language.
void TwoToneWindow::say(const dtmf_two_tone::RuleMessage& message) {
    const bool chn = state().Lang_chn();
    ctx().prompt.show(message.title.in(chn), message.text.in(chn));
}

std::array<QString, two_tone::kTones> TwoToneWindow::toneBoxTexts() const {
    std::array<QString, two_tone::kTones> texts;
    for (int i = 0; i < two_tone::kTones; ++i) texts[size_t(i)] = toneBoxes_[size_t(i)]->text();
    return texts;
}

// Only columns 1 and 2 change; the row numbers stay.
void TwoToneWindow::showEncodeRow(int row) {
    for (int c = 1; c <= 2; ++c) encodeGrid_->item(row, c)->setText(model_.encodeCellText(row, c));
}

void TwoToneWindow::showDecodeRow(int row) {
    // Responses in the language of the moment, as the shared response list is.
    const bool chn = state().Lang_chn();
    for (int c = 1; c <= 3 * two_tone::kGroups; ++c)
        decodeGrid_->item(row, c)->setText(model_.decodeCellText(row, c, chn));
}

void TwoToneWindow::showToneBoxes() {
    const auto texts = model_.Tone_set_show(model_.selectedRow);
    for (int i = 0; i < two_tone::kTones; ++i) toneBoxes_[size_t(i)]->setText(texts[size_t(i)]);
}

// The selected row is set before showToneBoxes reads it, so the boxes and their later stores refer
// to the same row.
void TwoToneWindow::selectDecodeRow(int row) {
    model_.selectedRow = row;
    toneFrame_->setTitle(QStringLiteral(" %1").arg(row + 1) + tr2(t::kDecRow));
    showToneBoxes();
}

// Every row is drawn, and then the lists get the model's indexes with their signals blocked.
void TwoToneWindow::showModel() {
    for (int r = 0; r < two_tone::kRows; ++r) {
        showEncodeRow(r);
        showDecodeRow(r);
    }
    fill(first_, two_tone::durationList(), model_.firstDuration);
    fill(second_, two_tone::durationList(), model_.secondDuration);
    fill(gap_, two_tone::durationList(), model_.gap);
    fill(reset_, two_tone::resetList(), model_.resetTime);
    // The boxes always show the tones of the row their edits are stored into.
    selectDecodeRow(model_.selectedRow);
}

// A click on a row number opens no editor. Otherwise the editor starts with the cell's current
// text.
void TwoToneWindow::encodeClicked(int row, int column) {
    if (column < 1) return;
    encodeEditor_->setText(encodeGrid_->item(row, column)->text());
    encodeOverlay_->showAt(row, column);
}

// Row −1 means no cell was left. The cell is redrawn before any message is shown, so a refused
// entry already shows its old text again.
void TwoToneWindow::encodeCellLeft(int row, int column) {
    if (row < 0 || column < 1) return;
    const EntryOutcome o = model_.encodeCellLeft(row, column, encodeEditor_->text());
    encodeGrid_->item(row, column)->setText(o.text);
    encodeEditor_->clear();
    encodeOverlay_->hide();
    if (o.message) say(*o.message);
}

// A click in any column, the row number included, selects the row for the tone boxes.
void TwoToneWindow::decodeClicked(int row, int column) {
    selectDecodeRow(row);
    if (column < 1) return;
    {
        const QSignalBlocker block(decodeEditor_);
        decodeEditor_->clear();
        decodeEditor_->addItems(TwoToneModel::decodeChoices(column, state().Lang_chn()));
        // The current entry is the cell's own value, or the fallback entry for an empty cell.
        decodeEditor_->setCurrentIndex(model_.preselected(row, column));
    }
    decodePicked_ = false;
    decodeOverlay_->showAt(row, column);
}

void TwoToneWindow::decodeCellLeft(int row, int column) {
    // With no open decode editor, a cell change writes nothing and redraws nothing.
    if (row < 0 || column < 1 || !decodeOverlay_->shown()) return;
    // Looking changes nothing: only an entry the user picked goes into the cell.
    if (decodePicked_) model_.decodeCellLeft(row, column, decodeEditor_->currentIndex());
    decodePicked_ = false;
    decodeOverlay_->hide();
    // The whole row is redrawn, because the model can empty the response or alert it was given.
    showDecodeRow(row);
}

// Each editor is committed at the cell its overlay recorded, not at the grid's current cell.
void TwoToneWindow::commitEditors() {
    if (encodeOverlay_->shown()) encodeCellLeft(encodeOverlay_->row(), encodeOverlay_->column());
    if (decodeOverlay_->shown()) decodeCellLeft(decodeOverlay_->row(), decodeOverlay_->column());
}

// The editors are closed without committing, so their contents are dropped.
void TwoToneWindow::hideEditors() {
    encodeEditor_->clear();
    encodeOverlay_->hide();
    decodeOverlay_->hide();
}

void TwoToneWindow::tabChosen(int index) {
    commitEditors();
    // Index 1 is the decode tab, which starts at row 0 each time it is chosen.
    if (index == 1) selectDecodeRow(0);
}

// Refused while busy. Editors are hidden without committing so that an open edit cannot overwrite
// the defaults, and then the progress is reset, the defaults are loaded and the whole window is
// redrawn.
void TwoToneWindow::defaults() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    hideEditors();
    resetProgress();
    model_.Two_tone_default();
    showModel();
}

}  // namespace corvane
