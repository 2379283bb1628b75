#include "shell/editor_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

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
        if (d != link::Direction::Read) return;
        dropEdits();
        showArea();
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

bool EditorWindow::startTransfer(link::Direction direction, link::TransferPlan& plan) {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return false;
    if (ctx_.beforeExchange) ctx_.beforeExchange(engine_->profile().ident);
    return presenter_->start(direction, plan);
}

void EditorWindow::readClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    dropEdits();  // the read replaces what the window holds
    beforeTransfer();
    startTransfer(link::Direction::Read, area_->plan());
}

void EditorWindow::writeClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave)) return;
    // What the in-place editors still hold is part of what the user means to write.
    if (!commitEdits()) return;
    beforeTransfer();
    number_file::Error why;
    if (!area_->canWrite(&why)) {
        warn(why);
        return;
    }
    if (!confirmWrite()) return;
    startTransfer(link::Direction::Write, area_->plan());
}

void EditorWindow::openClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || !commitEdits()) return;
    openFileDialog(*files_.open, [this](const QString& path) { loadFile(path); });
}

void EditorWindow::saveClicked() {
    if (refuseIfBusy(BusyButton::ReadWriteOpenSave) || !commitEdits()) return;
    openFileDialog(*files_.save, [this](const QString& path) { saveFile(path); });
}

void EditorWindow::saveFile(const QString& path) {
    if (!commitEdits()) return;
    beforeTransfer();
    number_file::Error why;
    if (!area_->canSave(&why)) {
        warn(why);
        return;
    }
    if (files_.storing) label_->setText(trNow(*files_.storing));
    if (!number_file::writeFile(path, area_->saveBytes(), &why)) {
        warn(why, files_.capitalTitle);
        resetProgress();
        return;
    }
    if (files_.stored) label_->setText(trNow(*files_.stored));
    warn(files_.saved, files_.capitalTitle);
    resetProgress();
}

void EditorWindow::loadFile(const QString& path) {
    number_file::Error why;
    const auto content = number_file::readFile(path, &why);
    if (!content || !area_->loadBytes(*content, &why)) {
        QString text = why.in(ctx_.state.Lang_chn());
        if (files_.notLoaded) text += QLatin1Char('\n') + trNow(*files_.notLoaded);
        warn(text, files_.capitalTitle);
        return;
    }
    dropEdits();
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
    engine_->abort();
    for (const auto& d : dialogs_)
        if (d) d->close();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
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

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The close box during a transfer warns and keeps the window: closing it would leave the
    // radio half written.
    if (engine_->busy()) {
        refuseIfBusy(BusyButton::CloseBox);
        event->ignore();
        return;
    }
    engine_->abort();
    for (const auto& d : dialogs_)
        if (d) d->close();
    event->accept();
}

bool EditorWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) emit activated();
    return QWidget::event(e);
}

}  // namespace corvane
