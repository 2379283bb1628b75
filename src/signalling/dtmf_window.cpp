/*
 * Builds the DTMF editor window and keeps its controls in step with the DtmfModel of its memory
 * area. Each control writes its value into the model as it changes, and showModel() writes the
 * whole model back into the controls with their signals blocked. The code boxes and the grid's
 * overlay editor run DtmfModel's entry rules on every edit and, through a LeaveWatcher, when they
 * are left. A grid cell's text reaches the model only when its editor is committed, by Return or
 * by moving to another cell. Reading, writing, files and progress come from EditorWindow.
 */
#include "signalling/dtmf_window.h"

#include <QCheckBox>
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
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/dtmf_area.h"
#include "signalling/dtmf_two_tone_texts.h"
#include "signalling/dtmf_two_tone_widgets.h"

namespace corvane {

namespace t = dtmf_two_tone::texts;
using dtmf::DtmfModel;
using dtmf_two_tone::EntryOutcome;

namespace {

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QCheckBox* makeCheck(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QGroupBox* makeFrame(const char* name, const QString& title, QWidget* parent) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

}  // namespace

// model_ refers into the DtmfArea created here, which is why the static_cast from area() holds.
DtmfWindow::DtmfWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<dtmf::DtmfArea>(ctx.state),
                   {&dtmf_two_tone::kOpenDtmf, &dtmf_two_tone::kSaveDtmf, std::nullopt,
                    std::nullopt, t::kSaved, t::kLoaded, true, std::nullopt},
                   parent),
      model_(static_cast<dtmf::DtmfArea&>(area()).model()) {
    setObjectName("frm_dtmf");
    setWindowTitle(tr2(t::kDtmfCaption));
    // The widgets must exist before showModel() fills them.
    buildUi();
    showModel();
}

DtmfWindow::~DtmfWindow() = default;

void DtmfWindow::placeFirstTime() {
    placeInParent(1 / 1.3, 1 / 1.25);
}

// Each code box is bound to one model field; codeBoxes_ lets showModel() refill all of them.
QLineEdit* DtmfWindow::makeCodeBox(const char* name, QString* field) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    codeBoxes_.push_back({box, field});
    // textEdited fires only for typing, not for setText(), so refilling the box from the model
    // runs no rule.
    connect(box, &QLineEdit::textEdited, this, [this, box, field](const QString& text) {
        const EntryOutcome o = DtmfModel::codeChanged(text);
        *field = o.text;
        // The text is set back only when the rule changed it, so ordinary typing is left
        // undisturbed.
        if (o.text != text) box->setText(o.text);
        if (o.message) say(*o.message);
        if (o.keepFocus) box->setFocus();
    });
    // Needs watcher_, which buildUi() creates first. A true keepFocus makes the watcher give the
    // box the focus back, as for a box left holding two characters.
    watcher_->watch(box, [this, box, field] {
        const EntryOutcome o = DtmfModel::codeBoxLeft(box->text());
        box->setText(o.text);
        *field = o.text;
        if (o.message) say(*o.message);
        return o.keepFocus;
    });
    return box;
}

void DtmfWindow::buildUi() {
    const bool chn = langChn();
    watcher_ = new dtmf_two_tone::LeaveWatcher(this);

    // Encode table and sending times.
    auto* encode = makeFrame("Frame_encode", tr2(t::kDtmfFrameEncode), this);
    // Column 0 holds the fixed numbers 1 to 15, and column 1 the codes of model_.encode.
    grid_ = new QTableWidget(dtmf::kEncodeRows, 2, encode);
    grid_->setObjectName("MSF_Encode");
    grid_->setHorizontalHeaderLabels({tr2(t::kDtmfNumber), tr2(t::kDtmfCode)});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    // Items are never edited in place; column 1 is edited through the overlay line edit.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < dtmf::kEncodeRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        // Number cells are only enabled: neither selectable nor editable.
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(palette().button());
        grid_->setItem(r, 0, number);
        auto* code = new QTableWidgetItem;
        code->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, 1, code);
    }
    // A child of the viewport, whose coordinates visualRect() uses, so the overlay can apply the
    // cell rectangle directly.
    editor_ = new QLineEdit(grid_->viewport());
    editor_->setObjectName("Text_Encode");
    editor_->setAlignment(Qt::AlignCenter);
    overlay_ = new dtmf_two_tone::CellOverlay(grid_, editor_);
    connect(grid_, &QTableWidget::cellClicked, this, &DtmfWindow::gridClicked);
    // Moving to another cell commits the editor of the cell that was left, if the editor is shown.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) {
                cellLeft(previousRow, previousColumn);
            });
    // Typing in the grid is only checked here; the cell and model_.encode change in cellLeft().
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const EntryOutcome o = DtmfModel::codeChanged(text);
        if (o.text != text) editor_->setText(o.text);
        if (o.message) say(*o.message);
        if (o.keepFocus) editor_->setFocus();
    });
    connect(editor_, &QLineEdit::returnPressed, this, [this] { commitEditor(); });
    watcher_->watch(editor_, [this] {
        // A hidden editor has nothing to keep.
        if (!editor_->isVisible()) return false;
        const EntryOutcome o = DtmfModel::editorLeft(editor_->text());
        editor_->setText(o.text);
        if (o.message) say(*o.message);
        return o.keepFocus;
    });

    auto* onLabel = makeLabel("Label_dtmf_ontime", tr2(t::kOnTime), encode);
    onTime_ = new QComboBox(encode);
    onTime_->setObjectName("Combo_Enc_ys1");
    auto* offLabel = makeLabel("Label_dtmf_offtime", tr2(t::kOffTime), encode);
    offTime_ = new QComboBox(encode);
    offTime_->setObjectName("Combo_Enc_ys2");
    auto* groupLabel = makeLabel("Label_Group_code", tr2(t::kGroupCode), encode);
    group_ = new QComboBox(encode);
    group_->setObjectName("Combo_Enc_qh");
    // The group code box takes any typed text, adds nothing to its list and offers no completion,
    // so model_.groupCode holds the text as typed.
    group_->setEditable(true);
    group_->setInsertPolicy(QComboBox::NoInsert);
    group_->setCompleter(nullptr);
    connect(onTime_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of −1, as when a list is emptied, must not reach the model.
        if (i >= 0) model_.onTime = i;
    });
    connect(offTime_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.offTime = i;
    });
    connect(group_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { model_.groupCode = text; });

    auto* encodeLayout = new QGridLayout(encode);
    encodeLayout->addWidget(grid_, 0, 0, 1, 2);
    encodeLayout->addWidget(onLabel, 1, 0);
    encodeLayout->addWidget(onTime_, 1, 1);
    encodeLayout->addWidget(offLabel, 2, 0);
    encodeLayout->addWidget(offTime_, 2, 1);
    encodeLayout->addWidget(groupLabel, 3, 0);
    encodeLayout->addWidget(group_, 3, 1);

    // Own ID and its sending.
    auto* aniFrame = makeFrame("Frame_ANI_Code", tr2(t::kAniFrame), this);
    // Created with the window as parent and moved into its frame afterwards, like the other code
    // boxes.
    auto* ani = makeCodeBox("Text_Ani", &model_.ani);
    ani->setParent(aniFrame);
    pttPress_ = makeCheck("Check_Ptt_P", tr2(t::kPttPress), aniFrame);
    pttRelease_ = makeCheck("Check_Ptt_S", tr2(t::kPttRelease), aniFrame);
    auto* aniLayout = new QHBoxLayout(aniFrame);
    aniLayout->addWidget(ani);
    aniLayout->addWidget(pttPress_);
    aniLayout->addWidget(pttRelease_);
    connect(pttPress_, &QCheckBox::toggled, this, [this](bool on) { model_.pttPress = on; });
    connect(pttRelease_, &QCheckBox::toggled, this, [this](bool on) { model_.pttRelease = on; });

    // Own state.
    auto* stateFrame = makeFrame("Frame_State", tr2(t::kStateFrame), this);
    rx_ = makeCheck("Check_RX", tr2(t::kRxDisable), stateFrame);
    tx_ = makeCheck("Check_TX", tr2(t::kTxDisable), stateFrame);
    auto* stateLayout = new QHBoxLayout(stateFrame);
    stateLayout->addWidget(rx_);
    stateLayout->addWidget(tx_);
    connect(rx_, &QCheckBox::toggled, this, [this](bool on) { model_.rxDisable = on; });
    connect(tx_, &QCheckBox::toggled, this, [this](bool on) { model_.txDisable = on; });

    // Decode codes.
    auto* decodeFrame = makeFrame("Frame_Decode", tr2(t::kDecodeFrame), this);
    auto* decodeLayout = new QGridLayout(decodeFrame);
    const struct {
        const char* label;
        const char* box;
        Tr caption;
    } decodes[6] = {{"Label_xc", "Text_XC", t::kInspection}, {"Label_jt", "Text_JT", t::kMonitor},
                    {"Label_bj", "Text_BJ", t::kAlarm},      {"Label_yy", "Text_YY", t::kStun},
                    {"Label_yb", "Text_YB", t::kKill},       {"Label_kj", "Text_KJ", t::kRevive}};
    for (int i = 0; i < 6; ++i) {
        auto* label = makeLabel(decodes[i].label, tr2(decodes[i].caption), decodeFrame);
        auto* box = makeCodeBox(decodes[i].box, &model_.decode[size_t(i)]);
        box->setParent(decodeFrame);
        // Two columns of three: box i sits in row i % 3 and column pair (i / 3) × 2. So box 4
        // lands in row 1, columns 2 and 3.
        decodeLayout->addWidget(label, i % 3, (i / 3) * 2);
        decodeLayout->addWidget(box, i % 3, (i / 3) * 2 + 1);
    }

    // Control IDs and their rights.
    auto* ctrlFrame = makeFrame("Frame_Ctrl", tr2(t::kCtrlFrame), this);
    ctrl_ = makeCheck("Check_Ctrl_En", tr2(t::kCtrlOnly), ctrlFrame);
    auto* pid = makeLabel("Label_PID", tr2(t::kMasterId), ctrlFrame);
    auto* sid = makeLabel("Label_SID", tr2(t::kViceId), ctrlFrame);
    // Centred in Chinese and right-aligned in English.
    for (QLabel* l : {pid, sid})
        l->setAlignment((chn ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    masterId_ = makeCodeBox("Text_MID", &model_.masterId);
    viceId_ = makeCodeBox("Text_SID", &model_.viceId);
    masterId_->setParent(ctrlFrame);
    viceId_->setParent(ctrlFrame);
    auto* rights1 = makeLabel("Label_xcjtyyybkj_1", tr2(t::kRights1), ctrlFrame);
    auto* rights2 = makeLabel("Label_xcjtyyybkj_2", tr2(t::kRights2), ctrlFrame);
    auto* ctrlLayout = new QGridLayout(ctrlFrame);
    // Row 0 holds the switch and row 2 the right captions. Rows 3 and 5 hold the ID boxes, and
    // rows 4 and 6 the master and vice rights boxes in columns 1 to 5.
    ctrlLayout->addWidget(ctrl_, 0, 0, 1, 6);
    // The two spaced-out caption lines only line up with the boxes in one font; each box
    // column carries its own caption instead.
    rights1->hide();
    rights2->hide();
    for (int i = 0; i < dtmf::kRights; ++i) {
        // The temporary byte array lives until makeLabel has set the name.
        auto* caption = makeLabel(QStringLiteral("Label_right_%1").arg(i).toLatin1().constData(),
                                  tr2(t::kRightNames[i]), ctrlFrame);
        caption->setAlignment(Qt::AlignCenter);
        ctrlLayout->addWidget(caption, 2, 1 + i, Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int i = 0; i < dtmf::kRights; ++i) {
        master_[size_t(i)] = makeCheck(QStringLiteral("Check_M_%1").arg(i), QString(), ctrlFrame);
        vice_[size_t(i)] = makeCheck(QStringLiteral("Check_S_%1").arg(i), QString(), ctrlFrame);
        // Both boxes of a column carry that right's name as a tool tip.
        for (QCheckBox* c : {master_[size_t(i)], vice_[size_t(i)]})
            c->setToolTip(tr2(t::kRightNames[i]));
        ctrlLayout->addWidget(master_[size_t(i)], 4, 1 + i, Qt::AlignHCenter);
        ctrlLayout->addWidget(vice_[size_t(i)], 6, 1 + i, Qt::AlignHCenter);
        connect(master_[size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { model_.masterRights[size_t(i)] = on; });
        connect(vice_[size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { model_.viceRights[size_t(i)] = on; });
    }
    ctrlLayout->addWidget(pid, 3, 0, 1, 2);
    ctrlLayout->addWidget(masterId_, 3, 2, 1, 2);
    ctrlLayout->addWidget(sid, 5, 0, 1, 2);
    ctrlLayout->addWidget(viceId_, 5, 2, 1, 2);
    connect(ctrl_, &QCheckBox::toggled, this, [this](bool on) {
        model_.ctrlOnly = on;
        // The enabled state follows the check. showModel() calls applyControlSwitch() itself,
        // since this signal is blocked there.
        applyControlSwitch();
    });

    // Buttons.
    auto* readButton = makeButton("Command_read", t::kRead);
    auto* writeButton = makeButton("Command_Write", t::kWrite);
    auto* defButton = makeButton("Command_def", t::kDefault);
    auto* saveButton = makeButton("Command_save", t::kSave);
    auto* openButton = makeButton("Command_open", t::kOpen);
    auto* closeButton = makeButton("Command_close", t::kClose);
    connect(readButton, &QPushButton::clicked, this, &DtmfWindow::readClicked);
    connect(writeButton, &QPushButton::clicked, this, &DtmfWindow::writeClicked);
    connect(defButton, &QPushButton::clicked, this, &DtmfWindow::defaults);
    connect(saveButton, &QPushButton::clicked, this, &DtmfWindow::saveClicked);
    connect(openButton, &QPushButton::clicked, this, &DtmfWindow::openClicked);
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // This window's Close warns with the read-write text, like its other buttons.
        if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
        closeWindow();
    });

    // The encode frame sits on the left and the other four frames are stacked on the right, each
    // side half the width. Buttons and the progress line go below.
    auto* right = new QVBoxLayout;
    right->addWidget(aniFrame);
    right->addWidget(stateFrame);
    right->addWidget(decodeFrame);
    right->addWidget(ctrlFrame);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(encode, 1);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {readButton, writeButton, defButton, saveButton, openButton, closeButton})
        buttons->addWidget(b);
    auto* status = new QHBoxLayout;
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);
    main->addLayout(status);
}

void DtmfWindow::say(const dtmf_two_tone::RuleMessage& message) {
    // The language is read when the message is shown, so it follows the current setting.
    const bool chn = state().Lang_chn();
    ctx().prompt.show(message.title.in(chn), message.text.in(chn));
}

void DtmfWindow::applyControlSwitch() {
    // Enables or disables the two ID boxes and all ten rights boxes together.
    const bool on = ctrl_->isChecked();
    masterId_->setEnabled(on);
    viceId_->setEnabled(on);
    for (int i = 0; i < dtmf::kRights; ++i) {
        master_[size_t(i)]->setEnabled(on);
        vice_[size_t(i)]->setEnabled(on);
    }
}

void DtmfWindow::showModel() {
    // setText on items emits no textEdited, so no rule runs.
    for (int r = 0; r < dtmf::kEncodeRows; ++r)
        grid_->item(r, 1)->setText(model_.encode[size_t(r)]);
    {
        // Blocked so that clearing and refilling the lists cannot write index −1 or an empty group
        // code into the model.
        const QSignalBlocker b1(onTime_), b2(offTime_), b3(group_);
        const QStringList times = dtmf::timeList();
        // The lists are filled only while onTime_ does not yet hold all the times, in practice on
        // the first call; later calls just select.
        if (onTime_->count() != times.size()) {
            onTime_->clear();
            onTime_->addItems(times);
            offTime_->clear();
            offTime_->addItems(times);
            group_->clear();
            group_->addItems(dtmf::groupCodeList());
        }
        // The indexes count into timeList(), so the default 3 selects "80".
        onTime_->setCurrentIndex(model_.onTime);
        offTime_->setCurrentIndex(model_.offTime);
        group_->setEditText(model_.groupCode);
    }
    // Fires no textEdited, so the model fields are not rewritten.
    for (const CodeBox& box : codeBoxes_) box.edit->setText(*box.field);
    const std::pair<QCheckBox*, bool> checks[] = {{pttPress_, model_.pttPress},
                                                  {pttRelease_, model_.pttRelease},
                                                  {rx_, model_.rxDisable},
                                                  {tx_, model_.txDisable},
                                                  {ctrl_, model_.ctrlOnly}};
    // Blocked so that setting the boxes writes nothing back into the model and does not call
    // applyControlSwitch() once per box.
    for (const auto& [box, on] : checks) {
        const QSignalBlocker b(box);
        box->setChecked(on);
    }
    for (int i = 0; i < dtmf::kRights; ++i) {
        const QSignalBlocker b1(master_[size_t(i)]), b2(vice_[size_t(i)]);
        master_[size_t(i)]->setChecked(model_.masterRights[size_t(i)]);
        vice_[size_t(i)]->setChecked(model_.viceRights[size_t(i)]);
    }
    // Needed because ctrl_'s toggled signal was blocked above.
    applyControlSwitch();
}

void DtmfWindow::gridClicked(int row, int column) {
    // Only column 1 opens the editor, which starts from the cell's text.
    if (column == 1) {
        editor_->setText(grid_->item(row, 1)->text());
        overlay_->showAt(row, column);
    } else {
        // Clicking a number hides and clears the editor without writing anything to the cell.
        hideEditor();
    }
}

void DtmfWindow::cellLeft(int row, int column) {
    // There is nothing to commit when there was no previous cell (row −1), when the cell is in the
    // number column or when the editor is not shown.
    if (row < 0 || column < 1 || !overlay_->shown()) return;
    QTableWidgetItem* cell = grid_->item(row, column);
    // The model's rule chooses the cell's new text from the old cell text and the editor's text.
    const EntryOutcome o = DtmfModel::cellLeft(cell->text(), editor_->text());
    cell->setText(o.text);
    model_.encode[size_t(row)] = o.text;
    // The editor is cleared and hidden before any message is shown.
    hideEditor();
    if (o.message) say(*o.message);
}

void DtmfWindow::commitEditor() {
    // Return commits the cell the editor lies over.
    if (overlay_->shown()) cellLeft(overlay_->row(), overlay_->column());
}

void DtmfWindow::hideEditor() {
    // Cleared so that no edit text is left over; gridClicked() sets it again for the next cell.
    editor_->clear();
    overlay_->hide();
}

void DtmfWindow::defaults() {
    // Refused while refuseIfBusy() reports the window busy.
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    // An open grid edit is dropped, not committed, before the defaults replace the model.
    hideEditor();
    resetProgress();
    model_.Dtmf_default();
    showModel();
}

}  // namespace corvane
