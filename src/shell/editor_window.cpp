#include "shell/editor_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "dialogs/file_chooser.h"
#include "core/prompt.h"
#include "platform/qt_serial_link.h"
#include "core/app_state.h"
#include "core/prompt.h"

namespace corvane {

EditorWindow::EditorWindow(UiContext& ctx, std::unique_ptr<RadioArea> area, FileRoutine files,
                           QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      chn_(ctx.state.Lang_chn()),
      area_(std::move(area)),
      files_(std::move(files)) {
    link_ = ctx.makeLink ? ctx.makeLink() : std::make_unique<platform::QtSerialLink>();
    engine_ = std::make_unique<link::TransferEngine>(ctx.state, *link_, ctx.timers,
                                                     area_->profile());
    presenter_ = std::make_unique<TransferPresenter>(ctx.state, ctx.prompt, *engine_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // The bar's row keeps its place while the bar hides, so the buttons never move under the
    // pointer when a transfer starts or ends.
    QSizePolicy keep = progress_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keep);
    progress_->setVisible(false);
    label_ = new QLabel(this);
    label_->setObjectName("Label_tr_count");
    connect(presenter_.get(), &TransferPresenter::progressChanged, this, [this](int v) {
        progress_->setVisible(true);
        if (progress_->value() != v) progress_->setValue(v);
    });
    connect(presenter_.get(), &TransferPresenter::labelChanged, label_, &QLabel::setText);
    // A finished read has put the radio's content into the area: an edit begun before it
    // belongs to the old content.
    connect(presenter_.get(), &TransferPresenter::finished, this, [this](link::Direction d) {
        // What the radio holds now is what the window holds.
        markClean();
        if (d == link::Direction::Read) {
            dropEdits();
            showArea();
        }
        radioMatches();
    });
    area_->prepare();
}

EditorWindow::~EditorWindow() {
    for (const auto& d : dialogs_)
        if (d) d->close();
    engine_->abort();
}

void EditorWindow::warn(const QString& text, bool capitalPrompt) {
    if (text.isEmpty()) return;
    ctx_.prompt.show(trNow(capitalPrompt ? kOperatePromptCap : kOperatePrompt), text);
}

void EditorWindow::warn(const number_file::Error& error, bool capitalPrompt) {
    warn(error.in(ctx_.state.Lang_chn()), capitalPrompt);
}

QPushButton* EditorWindow::makeButton(const char* objectName, const Tr& caption) {
    auto* b = new QPushButton(caption.in(chn_), this);
    b->setObjectName(QLatin1String(objectName));
    return b;
}

bool EditorWindow::startTransfer(link::Direction direction) {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return false;
    if (ctx_.beforeExchange) ctx_.beforeExchange(engine_->profile().ident);
    return presenter_->start(direction, area_->plan());
}

bool EditorWindow::refuseWithoutRadio() {
    if (!ctx_.state.preparingWithoutRadio()) return false;
    warn(Tr{"没有对讲机应答。读取和写入需要连接对讲机：请连接对讲机，再在“端口设置”中选择端口重新识别。",
            "No radio has answered. Read and Write need the radio: connect it, then choose its "
            "port again in Communication > Port Setup... to identify it."});
    return true;
}

void EditorWindow::readClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || refuseWithoutRadio()) return;
    guardUnsaved([this] {
        dropEdits();  // the read replaces what the window holds
        beforeTransfer();
        aboutToReplace();
        startTransfer(link::Direction::Read);
    });
}

void EditorWindow::writeClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || refuseWithoutRadio()) return;
    // What the in-place editors still hold is part of what the user means to write.
    if (!commitEdits()) return;
    beforeTransfer();
    number_file::Error why;
    if (!area_->canWrite(&why)) {
        warn(why);
        return;
    }
    if (!confirmWrite()) return;
    startTransfer(link::Direction::Write);
}

void EditorWindow::openClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || !commitEdits()) return;
    guardUnsaved([this] {
        openFileDialog(*files_.open, [this](const QString& path) { loadFile(path); });
    });
}

void EditorWindow::saveClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || !commitEdits()) return;
    openFileDialog(*files_.save, [this](const QString& path) { saveFile(path); });
}

bool EditorWindow::saveFile(const QString& path) {
    if (!commitEdits()) return false;
    beforeTransfer();
    number_file::Error why;
    if (!area_->canSave(&why)) {
        warn(why);
        return false;
    }
    if (files_.storing) label_->setText(trNow(*files_.storing));
    if (!number_file::writeFile(path, area_->saveBytes(), &why)) {
        warn(why, files_.capitalTitle);
        resetProgress();
        return false;
    }
    markClean();
    if (files_.stored) label_->setText(trNow(*files_.stored));
    warn(files_.saved, files_.capitalTitle);
    resetProgress();
    return true;
}

void EditorWindow::loadFile(const QString& path) {
    number_file::Error why;
    const auto content = number_file::readFile(path, &why);
    if (content) aboutToReplace();
    if (!content || !area_->loadBytes(*content, &why)) {
        QString text = why.in(ctx_.state.Lang_chn());
        if (files_.notLoaded) text += QLatin1Char('\n') + trNow(*files_.notLoaded);
        warn(text, files_.capitalTitle);
        return;
    }
    dropEdits();
    markClean();
    showArea();
    warn(files_.loaded, files_.capitalTitle);
    resetProgress();
}

void EditorWindow::openFileDialog(const FileDialogKind& kind,
                                  std::function<void(const QString&)> onChosen) {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    // One dialog of a kind at a time per window: a second click brings the first forward.
    for (const auto& d : dialogs_) {
        if (d && &d->kind() == &kind) {
            d->raise();
            d->activateWindow();
            return;
        }
    }
    auto* dialog = new FileChooser(kind, ctx_.state.Lang_chn(), ctx_.prompt, this);
    dialog->setWindowFlag(Qt::Window);
    connect(dialog, &FileChooser::chosen, this, [this, onChosen](const QString& path) {
        // A dialog confirmed while a transfer runs must not change what is being sent.
        if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
        onChosen(path);
    });
    dialogs_.removeAll(nullptr);
    dialogs_.append(dialog);
    dialog->show();
}

void EditorWindow::closeWindow() {
    if (refuseIfBusy(BusyButton::Close)) return;
    // The close event asks about unsaved edits and closes the dialogs, as for the close box.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

bool EditorWindow::unsaved() {
    return baseline_ && area_->contentKey() != *baseline_;
}

void EditorWindow::markClean() {
    baseline_ = area_->contentKey();
}

std::optional<SaveChoice> EditorWindow::askUnsaved() {
    if (!unsaved()) return std::nullopt;
    if (!commitEdits()) return SaveChoice::Cancel;  // an edit the model refuses keeps its editor
    if (!unsaved()) return std::nullopt;
    const bool chn = ctx_.state.Lang_chn();
    return ctx_.prompt.askSave(
        kOperatePrompt.in(chn),
        Tr{"窗口中有尚未写入对讲机、也未保存到文件的修改。是否先保存？",
           "This window holds changes that were neither written to the transceiver nor "
           "saved. Save them first?"}
            .in(chn));
}

void EditorWindow::saveThen(std::function<void()> proceed) {
    // Through the editor's own save dialog; what was asked goes on once it is saved.
    openFileDialog(*files_.save, [this, proceed](const QString& path) {
        if (saveFile(path)) proceed();
    });
}

void EditorWindow::guardUnsaved(std::function<void()> proceed) {
    switch (askUnsaved().value_or(SaveChoice::Discard)) {
        case SaveChoice::Discard: proceed(); break;
        case SaveChoice::Cancel: break;
        case SaveChoice::Save: saveThen(std::move(proceed)); break;
    }
}

void EditorWindow::resetProgress() {
    progress_->setValue(0);
    label_->clear();
    progress_->setVisible(false);
}

void EditorWindow::placeInParent(double widthFraction, double heightFraction) {
    QWidget* frame = parentWidget() ? parentWidget() : this;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    const QSize client = area->viewport()->size();
    const QSize size(int(client.width() * widthFraction), int(client.height() * heightFraction));
    frame->resize(size.expandedTo(frame->minimumSizeHint()).boundedTo(client));
    frame->move(std::max(0, (client.width() - frame->width()) / 2),
                std::max(0, (client.height() - frame->height()) / 2));
}

void EditorWindow::growToShowRows(QTableView* grid) {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || !grid->model()) return;
    int rows = 0;
    for (int r = 0; r < grid->model()->rowCount(); ++r) rows += grid->rowHeight(r);
    // The rows below the viewport, and what the header needs beyond its height.
    growBy(rows - grid->viewport()->height() + grid->horizontalHeader()->sizeHint().height() -
           grid->horizontalHeader()->height());
}

void EditorWindow::growBy(int pixels) {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || pixels <= 0) return;
    const QSize client = area->viewport()->size();
    const int height = std::min(client.height(), sub->height() + pixels);
    sub->resize(sub->width(), height);
    sub->move(sub->x(), std::max(0, std::min(sub->y(), (client.height() - height) / 2)));
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The close box during a transfer warns and keeps the window: closing it would leave the
    // radio half written.
    if (engine_->busy()) {
        refuseIfBusy(BusyButton::CloseBox);
        event->ignore();
        return;
    }
    // Close, the close box and the main window's Exit ask here; a save goes through the
    // dialog, and the window closes once it is saved.
    switch (askUnsaved().value_or(SaveChoice::Discard)) {
        case SaveChoice::Discard: break;
        case SaveChoice::Cancel:
            event->ignore();
            return;
        case SaveChoice::Save:
            event->ignore();
            saveThen([this] { closeWindow(); });
            return;
    }
    engine_->abort();
    for (const auto& d : dialogs_)
        if (d) d->close();
    event->accept();
}

void EditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What the window shows when the user first sees it is nothing unsaved.
    if (!baseline_) markClean();
    if (!placed_) {
        placed_ = true;
        placeFirstTime();
    }
}

bool EditorWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) emit activated();
    return QWidget::event(e);
}

}  // namespace corvane
