#include "channels/channel_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include "channels/channel_csv.h"
#include "channels/channel_texts.h"
#include "dialogs/file_kinds.h"
#include "core/app_state.h"
#include "core/prompt.h"

namespace corvane {

using namespace channels;

namespace {

bool isEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

/// Sample texts that size the columns.
const char* const kWidest[kColumns] = {"127", "446.00625", "446.00625", "D023N", "D023N", "HIGH",
                                       "W",   "BOTH",      "DTMF",      "AND",   "OFF",   "OFF",
                                       "OFF", "OFF",       "OFF",       "15",    "WWWWWW"};

}  // namespace

ChannelWindow::ChannelWindow(UiContext& ctx, QWidget* parent)
    : EditorWindow(ctx, std::make_unique<channels::ChannelsArea>(ctx.state),
                   {&FileDialogKind::openChann, &FileDialogKind::saveChann, texts::kStoring,
                    texts::kStoredLabel, texts::kStored, texts::kLoaded, false, texts::kNotLoaded},
                   parent),
      sheet_(static_cast<channels::ChannelsArea&>(area()).sheet()) {
    setObjectName("frm_chann");
    setWindowTitle(tr2(texts::kCaption));

    buildGrid();

    labelChann_ = new QLabel(this);
    labelChann_->setObjectName("Label_chann");
    labelChann_->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
        if (!engine().busy()) hideOverlays();
        closeWindow();
    });

    auto* status = new QHBoxLayout;
    status->addWidget(progressBar(), 1);
    status->addWidget(statusLabel(), 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {read, write, clear, save, open, importCsv, exportCsv, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(labelChann_);
    layout->addLayout(status);
    layout->addLayout(buttons);

    connect(this, &EditorWindow::activated, this, &ChannelWindow::applyChannTotal);
    connect(&presenter(), &TransferPresenter::finished, this, [this](link::Direction d) {
        if (d == link::Direction::Write) refreshAll();
        if (rowsPending_) applyChannTotal();
    });
    connect(&presenter(), &TransferPresenter::failed, this, [this] {
        if (rowsPending_) applyChannTotal();
    });

    refreshAll();
}

ChannelWindow::~ChannelWindow() {
    sheet_.onEncoded = nullptr;
}

void ChannelWindow::buildGrid() {
    grid_ = new QTableWidget(this);
    grid_->setObjectName("MSF_Chann");
    grid_->setColumnCount(kColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setWordWrap(false);

    // The header comes from the column format string: "|" between titles, a leading "^"
    // centres the column.
    const QStringList titles =
        QString::fromUtf8(langChn() ? texts::kHeaderChn : texts::kHeaderEng).split(u'|');
    const QFontMetrics fm(grid_->font());
    for (int c = 0; c < kColumns && c < titles.size(); ++c) {
        QString title = titles[c];
        const bool centred = title.startsWith(u'^');
        if (centred) title.remove(0, 1);
        auto* item = new QTableWidgetItem(title);
        item->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        grid_->setHorizontalHeaderItem(c, item);
        const int width = std::max(fm.horizontalAdvance(title), fm.horizontalAdvance(kWidest[c]));
        grid_->setColumnWidth(c, width + 18);
    }
    cornerTitle_ = titles.value(ColNumber).remove(0, 1);

    // Column 0 (the channel number) stays in view: the row header shows it, and the corner
    // carries its title.
    grid_->setColumnHidden(ColNumber, true);
    QHeaderView* rowHeader = grid_->verticalHeader();
    rowHeader->setSectionsClickable(false);
    rowHeader->setDefaultAlignment(Qt::AlignCenter);
    rowHeader->setMinimumWidth(fm.horizontalAdvance(cornerTitle_) + 14);
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setDefaultSectionSize(fm.height() + 10);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    rowHeader->setHighlightSections(false);
    grid_->setCornerButtonEnabled(false);
    corner_ = grid_->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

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
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (editKind_ != Overlay::None && (row + 1 != editRow_ || col != editCol_))
            commitOverlay(false);
    });
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int col) { beginEdit(row + 1, col); });
    const auto scrolled = [this] { textEdit_->hide(); };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

void ChannelWindow::refreshRow(int r) {
    if (r < 1 || r > grid_->rowCount()) return;
    for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem* item = grid_->item(r - 1, c);
        if (!item) {
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r - 1, c, item);
        }
        const QString text = sheet_.text(r, c);
        if (item->text() != text) item->setText(text);
    }
}

void ChannelWindow::refreshAll() {
    const int rows = sheet_.rows();
    if (grid_->rowCount() != rows) {
        grid_->setRowCount(rows);
        QStringList numbers;
        for (int r = 1; r <= rows; ++r) numbers << QString::number(r - 1);
        grid_->setVerticalHeaderLabels(numbers);
    }
    for (int r = 1; r <= rows; ++r) refreshRow(r);
}

void ChannelWindow::applyChannTotal() {
    // The rows a running transfer works on must stay; the new total is taken after it.
    if (engine().busy()) {
        rowsPending_ = true;
        return;
    }
    rowsPending_ = false;
    const int total = state().channTotal();
    if (total == sheet_.rows()) return;
    if (editRow_ > total) hideOverlays();
    sheet_.setRows(total);
    refreshAll();
}

void ChannelWindow::showEvent(QShowEvent* event) {
    EditorWindow::showEvent(event);
    if (!placed_) {
        placed_ = true;
        placeInParent(1 / 1.02, 1 / 1.2);
    }
}

void ChannelWindow::message(const QString& text, bool capitalTitle) {
    const bool chn = state().Lang_chn();
    ctx().prompt.show((capitalTitle ? kOperatePromptCap : kOperatePrompt).in(chn), text);
}

// --- Editing -------------------------------------------------------------------------------

void ChannelWindow::hideOverlays() {
    editKind_ = Overlay::None;
    editRow_ = editCol_ = 0;
    textEdit_->hide();
    textEdit_->clear();
    comboEdit_->hidePopup();
    comboEdit_->hide();
    comboEdit_->clear();
    comboEdit_->setEditText(QString());
}

void ChannelWindow::beginEdit(int r, int c) {
    if (editKind_ != Overlay::None) {
        if (r == editRow_ && c == editCol_) return;
        commitOverlay(false);
    }
    hideOverlays();
    if (r < 1 || r > sheet_.rows() || c < 0 || c >= kColumns) return;
    // The grid hands the focus to the overlay: the row is encoded, and its bytes shown.
    sheet_.Encode_chann(r);
    const Overlay kind = sheet_.overlayFor(r, c);
    if (kind == Overlay::None) return;

    const QModelIndex index = grid_->model()->index(r - 1, c);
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
        comboEdit_->addItems(choicesFor(c));
        const int i = comboEdit_->findText(text, Qt::MatchExactly);
        comboEdit_->setCurrentIndex(i);
        comboEdit_->setEditText(text);
        comboEdit_->setGeometry(cellRect.x(), cellRect.y(), cellRect.width(),
                                comboEdit_->sizeHint().height());
        comboEdit_->show();
        comboEdit_->setFocus();
    }
}

void ChannelWindow::commitOverlay(bool enterKey) {
    if (editKind_ == Overlay::None || committing_) return;
    committing_ = true;
    const int r = editRow_;
    const int c = editCol_;
    const QString typed =
        editKind_ == Overlay::Text ? textEdit_->text() : comboEdit_->currentText();
    const EntryOutcome outcome = sheet_.enter(r, c, typed, enterKey);
    if (outcome.editorText) textEdit_->setText(*outcome.editorText);
    hideOverlays();
    refreshRow(r);
    sheet_.Encode_chann(r);
    if (outcome.message) message(outcome.message->in(state().Lang_chn()), outcome.capitalTitle);
    committing_ = false;
}

void ChannelWindow::moveTo(int r, int c) {
    grid_->setCurrentCell(r - 1, c);
    beginEdit(r, c);
}

void ChannelWindow::onOverlayEnter() {
    const int r = editRow_;
    const int c = editCol_;
    if (c == ColName) return;  // the name is taken when the cell is left
    commitOverlay(true);
    if (const auto next = sheet_.afterEnter(r, c)) moveTo(next->first, next->second);
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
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
    }
    if (watched == grid_) {
        if (event->type() == QEvent::FocusOut) {
            const int row = grid_->currentRow() + 1;
            if (row >= 1 && row <= sheet_.rows()) sheet_.Encode_chann(row);
        } else if (isEnterKey(event) || (event->type() == QEvent::KeyPress &&
                                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)) {
            // The keyboard's way to what a click does.
            beginEdit(grid_->currentRow() + 1, grid_->currentColumn());
            return true;
        }
    }
    if (watched == corner_ && event->type() == QEvent::Paint) {
        auto* button = static_cast<QAbstractButton*>(corner_);
        QStyleOptionHeader option;
        option.initFrom(button);
        // The corner is a disabled button (it selects nothing), but its title reads as a
        // header's.
        option.palette = grid_->horizontalHeader()->palette();
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.rect = button->rect();
        option.text = cornerTitle_;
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
    if (refuseIfBusy(BusyButton::Clear)) return;
    hideOverlays();
    resetProgress();
    sheet_.clear();
    refreshAll();
}

namespace {
const FileDialogKind kOpenCsv{"Form_open_csv",     true, ".csv", texts::kOpenCsvTitle,
                              texts::kCsvInvalid, texts::kCsvSuffix};
const FileDialogKind kSaveCsv{"Form_save_csv",     false, ".csv", texts::kSaveCsvTitle,
                              texts::kCsvInvalid, texts::kCsvSuffix};
}  // namespace

void ChannelWindow::importCsvClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    commitOverlay(false);
    openFileDialog(kOpenCsv, [this](const QString& path) { importCsv(path); });
}

void ChannelWindow::exportCsvClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    commitOverlay(false);
    openFileDialog(kSaveCsv, [this](const QString& path) { exportCsv(path); });
}

void ChannelWindow::importCsv(const QString& path) {
    const bool chn = state().Lang_chn();
    applyChannTotal();
    number_file::Error error;
    const auto content = number_file::readFile(path, &error);
    // The editor keeps its channel total: rows past it are left out.
    const auto result =
        content ? channels::importCsv(sheet_, *content, sheet_.rows(), &error) : std::nullopt;
    if (!result) {
        message(error.in(chn) + QLatin1Char('\n') + texts::kNotLoaded.in(chn));
        return;
    }
    hideOverlays();
    refreshAll();
    QString text = texts::kCsvImported.in(chn).arg(result->channels);
    if (!result->skipped.isEmpty()) {
        text += QLatin1Char('\n') + texts::kCsvSkipped.in(chn);
        // A long list would not fit the box: the first rows, then how many more.
        constexpr qsizetype kShown = 20;
        for (qsizetype i = 0; i < std::min(kShown, result->skipped.size()); ++i)
            text += QLatin1Char('\n') + result->skipped[i].in(chn);
        if (result->skipped.size() > kShown)
            text += QLatin1Char('\n') + texts::kCsvMore.in(chn).arg(result->skipped.size() - kShown);
    }
    message(text);
    resetProgress();
}

void ChannelWindow::exportCsv(const QString& path) {
    commitOverlay(false);
    const bool chn = state().Lang_chn();
    applyChannTotal();
    number_file::Error error;
    if (!number_file::writeFile(path, channels::exportCsv(sheet_), &error)) {
        message(error.in(chn));
        return;
    }
    message(texts::kCsvExported.in(chn));
}

}  // namespace corvane
