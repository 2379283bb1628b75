/*
 * Builds the settings editor's window: lists, check boxes, option buttons and text boxes in two
 * columns inside a scroll area, over a row of buttons, status and progress. Every user action goes
 * to OptionsModel, and refresh then copies the model back into every widget with signals blocked,
 * so the model stays the only holder of values. Text box edits reach the model on each keystroke.
 * Text typed into a list is taken only on Return or on focus loss. Leaving a box runs the model's
 * checks, and showOutcome shows their warning and moves the focus back.
 */
#include "options/options_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/fit_popup.h"
#include "dialogs/file_kinds.h"
#include "options/options_texts.h"
#include "core/app_state.h"
#include "core/prompt.h"

namespace corvane::options {

namespace {

// Any event other than FocusOut returns false, so eventFilter runs its checks only on a real loss
// of focus.
bool leavesTheBox(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // Switching to another window or opening a popup is not leaving the box.
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

// EditorWindow owns the OptionsArea built on the shared AppState, and model_ is that area's model,
// so the window and the area work on one model. The setup passes the .menu open and save kinds and
// the saved and loaded messages.
OptionsWindow::OptionsWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<OptionsArea>(ctx.state),
                   {&FileDialogKind::openMenu, &FileDialogKind::saveMenu, std::nullopt,
                    std::nullopt, texts::kSaved, texts::kLoaded, true, std::nullopt},
                   parent),
      model_(static_cast<OptionsArea&>(area()).model()) {
    setObjectName("frm_option");
    setWindowTitle(tr2(texts::kCaption));

    // The builders below place entries of checks_ and boxes_ (Tdr, the channel checks, ChannTotal,
    // MenuPwd), so these widgets must exist before the frames are built.
    makeInputs();
    auto* content = new QWidget;
    // Kept so that placeFirstTime can size the window from the controls' size hint.
    content_ = content;
    QGroupBox* bandFrame = nullptr;
    QGroupBox* channFrame = nullptr;
    QGroupBox* modeFrame = buildModeFrames(content, &bandFrame, &channFrame);

    // Left: the general settings, work mode and band, channel mode and the limits. Right: the
    // two VFO bands and the remaining switches.
    auto* left = new QVBoxLayout;
    left->addWidget(buildGeneral());
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(modeFrame);
    modeRow->addWidget(bandFrame, 1);
    left->addLayout(modeRow);
    left->addWidget(channFrame);
    left->addWidget(buildLimits());
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(buildBand(Band::A));
    right->addWidget(buildBand(Band::B));
    auto* checks = new QGridLayout;
    // Three to a row; the two long captions take two places.
    const struct {
        Check check;
        int row, col, span;
    } placed[] = {
        {Check::Lock, 0, 0, 1},       {Check::Autolk, 0, 1, 1},
        {Check::Bcl, 0, 2, 1},        {Check::Beep, 1, 0, 1},
        {Check::Save, 1, 1, 1},       {Check::Comp, 1, 2, 1},
        {Check::Ani, 2, 0, 1},        {Check::Radio, 2, 1, 2},
        {Check::AlarmSound, 3, 0, 1}, {Check::AlarmVantorOld, 3, 1, 2},
    };
    for (const auto& p : placed)
        checks->addWidget(checks_[size_t(p.check)], p.row, p.col, 1, p.span);
    right->addLayout(checks);
    right->addStretch();

    auto* columns = new QHBoxLayout(content);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The controls scroll on a small screen; the buttons and the progress stay in view.
    auto* scroll = scroll_ = new QScrollArea;
    scroll->setObjectName("Scroll_options");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    auto* buttons = new QHBoxLayout;
    buttons_ = buttons;
    // Each button's clicked signal connects straight to a member handler through the pointer
    // stored here.
    struct Button {
        const char* name;
        const Tr& caption;
        void (OptionsWindow::*handler)();
    };
    const Button list[] = {
        {"Command_read", texts::kRead, &OptionsWindow::readClicked},
        {"Command_Write", texts::kWrite, &OptionsWindow::writeClicked},
        {"Command_def", texts::kDefault, &OptionsWindow::defaults},
        {"Command_open", texts::kOpen, &OptionsWindow::openClicked},
        {"Command_save", texts::kSave, &OptionsWindow::saveClicked},
        {"Command_close", texts::kClose, &OptionsWindow::closeClicked},
    };
    for (const Button& b : list) {
        QPushButton* button = makeButton(b.name, b.caption);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
    // The status label and the progress bar share the space left after the buttons, and the bar is
    // capped at 180 pixels.
    buttons->addSpacing(12);
    buttons->addWidget(statusLabel(), 1);
    progressBar()->setMaximumWidth(180);
    buttons->addWidget(progressBar(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // The channel total is kept in AppState, which defaults() also writes. Each activation copies
    // it into the model's box, and setText's Outcome is ignored here, so this shows no warning.
    connect(this, &EditorWindow::activated, this, [this] {
        model_.setText(TextBox::ChannTotal, QString::number(state().channTotal()));
        refresh();
    });

    // The bar stays hidden until a transfer shows it.
    progressBar()->setVisible(false);
    refresh();
}

// A null object name leaves the label unnamed.
QLabel* OptionsWindow::makeLabel(const char* objectName, const Tr& caption) {
    auto* label = new QLabel(tr2(caption));
    if (objectName) label->setObjectName(QLatin1String(objectName));
    return label;
}

// The combo is editable with NoInsert, so typed text never becomes an entry. Choosing from the
// popup clears the typed flag and selects through setIndex. textEdited fires only on user edits,
// not on refresh's setEditText, so typed_ marks only hand-typed text. That text is committed on
// Return or by eventFilter on focus loss.
QComboBox* OptionsWindow::makeCombo(List list) {
    const ListInfo& info = listInfo(list);
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(info.control));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // As wide as its longest entry, and so is the list it drops down.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMaxVisibleItems(16);
    combo->addItems(listEntries(list, langChn()));
    fitPopup(combo);
    combos_[size_t(list)] = combo;
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this, list](int i) {
        typed_[size_t(list)] = false;
        model_.setIndex(list, i);
        refresh();
    });
    connect(combo->lineEdit(), &QLineEdit::textEdited, this,
            [this, list] { typed_[size_t(list)] = true; });
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this,
            [this, list] { commitTyped(list); });
    return combo;
}

// The label goes in column col and the combo in the columns from col + 1, spanning span of them;
// the label's buddy gives it the focus.
void OptionsWindow::addListRow(QGridLayout* grid, int row, int col, List list, int span) {
    const ListInfo& info = listInfo(list);
    QComboBox* combo = makeCombo(list);
    auto* label = makeLabel(info.label, info.caption);
    label->setBuddy(combo);
    grid->addWidget(label, row, col);
    grid->addWidget(combo, row, col + 1, 1, span);
}

// A click goes through setCheck and then refresh, because the model's interlocks can change other
// controls; for example, Tdr decides whether the transmit band list is enabled.
void OptionsWindow::makeInputs() {
    for (int c = 0; c < kCheckCount; ++c) {
        auto* box = new QCheckBox(tr2(checkInfo(Check(c)).caption));
        box->setObjectName(QLatin1String(checkInfo(Check(c)).control));
        checks_[size_t(c)] = box;
        connect(box, &QCheckBox::clicked, this, [this, c](bool set) {
            model_.setCheck(Check(c), set);
            refresh();
        });
    }
    for (int b = 0; b < kTextCount; ++b) {
        auto* box = new QLineEdit;
        box->setObjectName(QLatin1String(textInfo(TextBox(b)).control));
        boxes_[size_t(b)] = box;
    }
    for (int b = 0; b < kTextCount; ++b) {
        QLineEdit* box = boxes_[size_t(b)];
        box->installEventFilter(this);
        // Every keystroke reaches the model, and any Outcome (such as the channel total check)
        // shows at once.
        connect(box, &QLineEdit::textEdited, this, [this, b](const QString& text) {
            const Outcome o = model_.setText(TextBox(b), text);
            refresh();
            showOutcome(o);
        });
    }
}

// Fourteen lists fill two columns of 8 rows by i % rows and (i / rows) * 2. Lists 0..7 go in
// column 0, rows 0..7, and lists 8..13 in column 2, rows 0..5. With i at 14 after the loop, the
// password goes to row 6, columns 2 and 3. The side tone takes row 8, and row 9 takes the spare
// height.
QWidget* OptionsWindow::buildGeneral() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    const List lists[] = {List::Tot, List::Sql,  List::Voice,   List::Vox,   List::Abr,
                          List::Ring, List::ScanRev, List::PttId, List::PttDelay, List::Pf1,
                          List::Pf2,  List::WtLed,   List::RxLed, List::TxLed};
    const int rows = 8;
    int i = 0;
    for (List l : lists) {
        addListRow(grid, i % rows, (i / rows) * 2, l);
        ++i;
    }
    // The side tone's entries are the longest of all: a row of its own, across both columns.
    addListRow(grid, rows, 0, List::DtmfSt, 3);
    QLineEdit* pwd = boxes_[size_t(TextBox::MenuPwd)];
    auto* pwdLabel = makeLabel(textInfo(TextBox::MenuPwd).label, texts::kModePass);
    pwdLabel->setBuddy(pwd);
    grid->addWidget(pwdLabel, i % rows, (i / rows) * 2);
    grid->addWidget(pwd, i % rows, (i / rows) * 2 + 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(rows + 1, 1);

    return w;
}

// Builds three frames. The work mode frame holds the frequency and channel option buttons and the
// channel total box. The band frame holds the A and B option buttons, the dual watch check and the
// transmit band list, whose caption wraps. The channel frame holds three checks over the MdfA and
// MdfB lists. Option buttons that share a frame exclude each other, and each click sets the model
// and then refreshes.
QGroupBox* OptionsWindow::buildModeFrames(QWidget* parent, QGroupBox** bandOut,
                                          QGroupBox** channOut) {
    auto* mode = new QGroupBox(tr2(texts::kFrameMode), parent);
    mode->setObjectName("Frame_Mode");
    optionFreq_ = new QRadioButton(tr2(texts::kOptionFreq));
    optionFreq_->setObjectName("Option_freq");
    optionChann_ = new QRadioButton(tr2(texts::kOptionChann));
    optionChann_->setObjectName("Option_chann");
    auto* modeGrid = new QGridLayout(mode);
    modeGrid->addWidget(optionFreq_, 0, 0);
    modeGrid->addWidget(optionChann_, 0, 1);
    auto* cht = makeLabel(textInfo(TextBox::ChannTotal).label, texts::kCht);
    cht->setBuddy(boxes_[size_t(TextBox::ChannTotal)]);
    modeGrid->addWidget(cht, 1, 0);
    modeGrid->addWidget(boxes_[size_t(TextBox::ChannTotal)], 1, 1);
    connect(optionFreq_, &QRadioButton::clicked, this, [this] {
        model_.setChannelMode(false);
        refresh();
    });
    connect(optionChann_, &QRadioButton::clicked, this, [this] {
        model_.setChannelMode(true);
        refresh();
    });

    auto* band = new QGroupBox(tr2(texts::kFrameBand), parent);
    band->setObjectName("Frame_band");
    optionBandA_ = new QRadioButton(tr2(texts::kOptionBandA));
    optionBandA_->setObjectName("Option_band_a");
    optionBandB_ = new QRadioButton(tr2(texts::kOptionBandB));
    optionBandB_->setObjectName("Option_band_b");
    auto* bandGrid = new QGridLayout(band);
    bandGrid->addWidget(optionBandA_, 0, 0);
    bandGrid->addWidget(optionBandB_, 0, 1);
    bandGrid->addWidget(checks_[size_t(Check::Tdr)], 1, 0, 1, 2);
    auto* tdrAb = makeCombo(List::TdrAb);
    auto* tdrLabel = makeLabel(listInfo(List::TdrAb).label, listInfo(List::TdrAb).caption);
    tdrLabel->setBuddy(tdrAb);
    tdrLabel->setWordWrap(true);
    bandGrid->addWidget(tdrLabel, 2, 0);
    bandGrid->addWidget(tdrAb, 2, 1);
    connect(optionBandA_, &QRadioButton::clicked, this, [this] {
        model_.setBandB(false);
        refresh();
    });
    connect(optionBandB_, &QRadioButton::clicked, this, [this] {
        model_.setBandB(true);
        refresh();
    });

    auto* chann = new QGroupBox(tr2(texts::kFrameChann), parent);
    chann->setObjectName("Frame_Chann");
    auto* channGrid = new QGridLayout(chann);
    channGrid->addWidget(checks_[size_t(Check::ChannMenu)], 0, 0);
    channGrid->addWidget(checks_[size_t(Check::ChannInit)], 0, 1);
    channGrid->addWidget(checks_[size_t(Check::ChannSyn)], 0, 2);
    auto* mdf = new QGridLayout;
    addListRow(mdf, 0, 0, List::MdfA);
    addListRow(mdf, 1, 0, List::MdfB);
    mdf->setColumnStretch(1, 1);
    channGrid->addLayout(mdf, 1, 0, 1, 3);

    *bandOut = band;
    *channOut = chann;
    return mode;
}

// Lays out a four-column grid with label and control pairs in columns 0-1 and 2-3. The frequency
// box is at least as wide as "000.000000" plus 8 pixels. The shift direction and offset combos
// share the shift caption, whose buddy is the direction combo. SpMute spans the last row.
QGroupBox* OptionsWindow::buildBand(Band band) {
    const bool a = band == Band::A;
    auto* frame = new QGroupBox(tr2(a ? texts::kFrameA : texts::kFrameB));
    frame->setObjectName(a ? "Frame_A" : "Frame_B");
    auto* grid = new QGridLayout(frame);
    const TextBox freqBox = a ? TextBox::FreqA : TextBox::FreqB;

    auto* freq = new QHBoxLayout;
    boxes_[size_t(freqBox)]->setMinimumWidth(
        frame->fontMetrics().horizontalAdvance(QStringLiteral("000.000000")) + 8);
    freq->addWidget(boxes_[size_t(freqBox)], 1);
    auto* mhz = makeLabel(a ? "Label_MHZ_a" : "Label_MHZ_b", texts::kMhz);
    freq->addWidget(mhz);
    auto* freqLabel = makeLabel(textInfo(freqBox).label, texts::kBandFreq);
    freqLabel->setBuddy(boxes_[size_t(freqBox)]);
    grid->addWidget(freqLabel, 0, 0);
    grid->addLayout(freq, 0, 1);

    auto field = [band](BandField f) { return bandList(band, f); };
    addListRow(grid, 0, 2, field(BandField::Txp));
    addListRow(grid, 1, 0, field(BandField::RTone));
    addListRow(grid, 1, 2, field(BandField::TTone));
    addListRow(grid, 2, 0, field(BandField::Wn));
    // The offset sits beside the shift direction, under the same caption.
    const ListInfo& sft = listInfo(field(BandField::Sft));
    auto* shift = new QHBoxLayout;
    shift->addWidget(makeCombo(field(BandField::Sft)));
    shift->addWidget(makeCombo(field(BandField::Offset)), 1);
    auto* sftLabel = makeLabel(sft.label, sft.caption);
    sftLabel->setBuddy(combos_[size_t(field(BandField::Sft))]);
    grid->addWidget(sftLabel, 2, 2);
    grid->addLayout(shift, 2, 3);
    addListRow(grid, 3, 0, field(BandField::Step));
    addListRow(grid, 3, 2, field(BandField::Scr));
    addListRow(grid, 4, 0, field(BandField::OptSig));
    addListRow(grid, 4, 2, field(BandField::SInfo));
    addListRow(grid, 5, 0, field(BandField::SpMute), 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

// Lays out one row: the receive range, a gap, then the transmit range. The four limit boxes get a
// fixed width of five digits plus 12 pixels.
QWidget* OptionsWindow::buildLimits() {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto range = [&](const Tr& from, TextBox lo, TextBox hi, const char* mhzName) {
        row->addWidget(makeLabel(textInfo(lo).label, from));
        row->addWidget(boxes_[size_t(lo)]);
        row->addWidget(makeLabel(textInfo(hi).label, texts::kTo));
        row->addWidget(boxes_[size_t(hi)]);
        row->addWidget(makeLabel(mhzName, texts::kMhz));
    };
    range(texts::kRxFrom, TextBox::PvfoD0, TextBox::PvfoD1, "Label_MHZ_rx");
    row->addSpacing(12);
    range(texts::kTxFrom, TextBox::PvfoT0, TextBox::PvfoT1, "Label_MHZ_tx");
    row->addStretch();
    const int width = w->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    for (TextBox b : {TextBox::PvfoD0, TextBox::PvfoD1, TextBox::PvfoT0, TextBox::PvfoT1})
        boxes_[size_t(b)]->setFixedWidth(width);
    return w;
}

// Signals are blocked on each combo and its line edit, so setting them neither calls the model
// again nor sets typed_. An index of -1 (a tone text that is no entry) clears the selection, and
// setEditText then shows the decoded text. Only TdrAb is ever disabled.
void OptionsWindow::refresh() {
    const bool chn = langChn();
    for (int i = 0; i < kListCount; ++i) {
        QComboBox* combo = combos_[size_t(i)];
        if (!combo) continue;
        const QSignalBlocker block(combo);
        const QSignalBlocker blockEdit(combo->lineEdit());
        const int index = model_.index(List(i));
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
        const QString text = model_.listText(List(i), chn);
        if (combo->currentText() != text) {
            combo->setEditText(text);
            combo->lineEdit()->setCursorPosition(0);  // a long entry shows its beginning
        }
        combo->setEnabled(model_.enabled(List(i)));
    }
    for (int c = 0; c < kCheckCount; ++c) {
        const QSignalBlocker block(checks_[size_t(c)]);
        checks_[size_t(c)]->setChecked(model_.checked(Check(c)));
    }
    for (int b = 0; b < kTextCount; ++b) {
        QLineEdit* box = boxes_[size_t(b)];
        const QString text = model_.text(TextBox(b));
        // Text is set only when it differs, because setText moves the cursor to the end, and the
        // textEdited handler refreshes on every keystroke.
        if (box->text() != text) {
            const QSignalBlocker block(box);
            box->setText(text);
        }
    }
    // setChecked does not emit clicked, the only signal these buttons connect, so no blocker is
    // needed.
    optionChann_->setChecked(model_.channelMode());
    optionFreq_->setChecked(!model_.channelMode());
    optionBandB_->setChecked(model_.bandB());
    optionBandA_->setChecked(!model_.bandB());
}

// When the user leaves box X for box Y, moving the focus back to X makes Y lose focus with
// OtherFocusReason. refocusing_ stops that from running Y's own leave check.
void OptionsWindow::showOutcome(const Outcome& o) {
    if (o.hasMessage()) {
        const bool chn = state().Lang_chn();
        ctx().prompt.show(o.title(chn), o.message->in(chn));
    }
    if (o.focus) {
        refocusing_ = true;
        boxes_[size_t(*o.focus)]->setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
    }
}

// Only hand-typed text is passed, so leaving a list without typing keeps its selection. The flag
// is cleared first, so a second commit of the same text does nothing.
void OptionsWindow::commitTyped(List list) {
    if (!typed_[size_t(list)]) return;
    typed_[size_t(list)] = false;
    model_.typeIntoList(list, combos_[size_t(list)]->currentText());
    refresh();
}

// Refreshing before the warning lets the box show the model's text before the prompt appears.
void OptionsWindow::leaveBox(TextBox box) {
    const Outcome o = model_.leave(box);
    refresh();
    showOutcome(o);
}

// Checks both text boxes and list combos, and always forwards the event, so focus handling still
// runs normally.
bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!refocusing_ && leavesTheBox(event)) {
        for (int b = 0; b < kTextCount; ++b)
            if (watched == boxes_[size_t(b)]) leaveBox(TextBox(b));
        for (int i = 0; i < kListCount; ++i)
            if (watched == combos_[size_t(i)]) commitTyped(List(i));
    }
    return EditorWindow::eventFilter(watched, event);
}

// want is the controls' size hint plus the margins, the button row and the spacing between them.
// framed adds the sub-window's frame, which is its size minus this widget's size. The width never
// shrinks below the placement's, and both sides are bounded by the MDI viewport. The loop grows
// the window by the scroll bar's maximum, the height still hidden, at most three times. Finally
// the window is centred, clamped so it never starts above or left of the area.
void OptionsWindow::placeFirstTime() {
    placeInParent(1 / 1.48, 1 / 1.15);
    // Where the main window leaves room, grow to show every control without scrolling.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    const QSize client = sub->mdiArea()->viewport()->size();
    const QMargins m = layout()->contentsMargins();
    const QSize want(content_->sizeHint().width() + m.left() + m.right(),
                     content_->sizeHint().height() + buttons_->sizeHint().height() +
                         layout()->spacing() + m.top() + m.bottom());
    // As wide as the placement or the controls need, as high as the controls need: no band
    // of empty window under them.
    const QSize framed = want + (sub->size() - this->size());
    const QSize size = QSize(std::max(sub->width(), framed.width()), framed.height()).boundedTo(client);
    sub->resize(size);
    // Captions that wrap at the width the window got need more height than the hint said.
    for (int i = 0; i < 3 && sub->height() < client.height(); ++i) {
        layout()->activate();
        const int hidden = scroll_->verticalScrollBar()->maximum();
        if (hidden <= 0) break;
        growBy(hidden);
    }
    sub->move(std::max(0, (client.width() - sub->width()) / 2),
              std::max(0, (client.height() - sub->height()) / 2));
}

// The channel total is reset in AppState as well as in the model, because the activation handler
// reads it back from there.
void OptionsWindow::defaults() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    resetProgress();
    state().setChannTotal(128);
    model_.setDefaults();
    refresh();
}

void OptionsWindow::closeClicked() {
    // This window's close message reads as its close box's.
    if (refuseIfBusy(BusyButton::CloseBox)) return;
    closeWindow();
}

// A decode warning, such as from the channel total check, appears when the area is shown, after
// the controls display the decoded values.
void OptionsWindow::showArea() {
    refresh();
    showOutcome(model_.lastDecode());
}

}  // namespace corvane::options
