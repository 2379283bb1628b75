/*
 * Runs a whole-radio backup or restore from a modal window. The Browse button opens a window-modal
 * FileChooser, whose chosen signal feeds setFile. For a restore, setFile reads and parses the file
 * at once and enables one check box per section it holds. Start hands over to runBackup or
 * runRestore. Each of these gets a RadioSession from begin, calls whole_radio::backup or restore
 * with a progress callback that drives the bar and the status line, then clears the busy state and
 * reports. The busy_ flag blocks browsing, choosing, starting and closing while a run is in
 * progress.
 */
#include "app/whole_radio_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/area_registry.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "dialogs/file_chooser.h"
#include "platform/qt_serial_link.h"
#include "shell/ui_context.h"

namespace corvane {

namespace {

// The chooser kinds for a restore (opening a file) and a backup (saving one). Both are bound to
// the whole-radio suffix and carry their titles and the messages shown for a bad name or a wrong
// suffix.
const FileDialogKind kOpenRadio{"Form_open_radio", true, whole_radio::kSuffix, {"打开整机文件", "Open Whole-Radio File"},
                                {"整机文件名无效 ", "The file name is not valid "},
                                {"无效的整机文件后缀名！", "A whole-radio file ends in .corvane."}};
const FileDialogKind kSaveRadio{"Form_save_radio", false, whole_radio::kSuffix, {"保存整机文件", "Save Whole-Radio File"},
                                {"整机文件名无效 ", "The file name is not valid "},
                                {"无效的整机文件后缀名！", "A whole-radio file ends in .corvane."}};

/// The areas in the user's words.
QString areaCaption(const QString& name, bool chn) {
    // Looked up linearly by the area's internal name.
    static const std::pair<const char*, Tr> kNames[] = {
        {"channels", {"信道", "Channels"}},          {"options", {"可选参数", "Options"}},
        {"dtmf", {"DTMF", "DTMF"}},                   {"2tone", {"2 TONE", "2-tone"}},
        {"5tone", {"5 TONE", "5-tone"}},              {"fm", {"FM 频道", "FM radio"}},
        {"alignment", {"调整参数", "Alignment"}},
    };
    for (const auto& [n, tr] : kNames)
        if (name == QLatin1String(n)) return tr.in(chn);
    // A name missing from the table is shown as it stands rather than dropped.
    return name;
}

// Joins the captions with the Chinese enumeration comma or with ", ", so the list reads naturally
// in either language.
QString captions(const QStringList& names, bool chn) {
    QStringList out;
    for (const QString& n : names) out << areaCaption(n, chn);
    return out.join(chn ? QStringLiteral("、") : QStringLiteral(", "));
}

}  // namespace

// The language is fixed once, from the application state, when the window is built. A restore gets
// the area boxes and the verify box. A backup gets only the alignment box, so verify_ stays null
// in one mode and alignment_ in the other.
WholeRadioDialog::WholeRadioDialog(UiContext& ctx, bool restore, QWidget* parent)
    : QDialog(parent), ctx_(ctx), restore_(restore), chn_(ctx.state.Lang_chn()) {
    setObjectName("Form_whole_radio");
    setWindowTitle(restore ? text("整机恢复", "Restore whole radio") : text("整机备份", "Back up whole radio"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* fileLabel = new QLabel(text("文件：", "File:"), this);
    fileLabel->setObjectName("Label_radio_file");
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName("Text_radio_file");
    fileName_->setReadOnly(true);
    fileName_->setMinimumWidth(320);
    browse_ = new QPushButton(text("浏览...", "Browse..."), this);
    browse_->setObjectName("Command_browse");
    connect(browse_, &QPushButton::clicked, this, &WholeRadioDialog::browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse_);

    fileInfo_ = new QLabel(this);
    fileInfo_->setObjectName("Label_radio_info");
    fileInfo_->setWordWrap(true);
    fileInfo_->setMinimumHeight(fileInfo_->fontMetrics().lineSpacing() * 2 + 4);
    fileInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(fileInfo_);
    if (restore) {
        auto* group = new QGroupBox(text("写入的区域", "Areas to write"), this);
        group->setObjectName("Frame_areas");
        auto* grid = new QGridLayout(group);
        const QStringList names = areaNames();
        // Four boxes per row: the area at index 5 goes to row 1, column 1.
        for (int i = 0; i < names.size(); ++i) {
            auto* box = new QCheckBox(areaCaption(names[i], chn_), group);
            box->setObjectName(QStringLiteral("Check_area_") + names[i]);
            // Disabled until a checked file shows that it holds this area.
            box->setEnabled(false);
            areas_[names[i]] = box;
            grid->addWidget(box, i / 4, i % 4);
        }
        layout->addWidget(group);
        verify_ = new QCheckBox(text("写入后读回校验", "Verify after writing"), this);
        verify_->setObjectName("Check_verify");
        // Read-back verification is on unless the user clears it.
        verify_->setChecked(true);
        layout->addWidget(verify_);
    } else {
        alignment_ = new QCheckBox(text("同时读取出厂调整参数（需要工厂应答）",
                                        "Include the factory alignment (a radio answering the factory reply)"),
                                   this);
        alignment_->setObjectName("Check_alignment");
        // Hidden unless every editor is enabled. It stays unchecked, so a hidden box always means
        // a backup without the alignment.
        alignment_->setVisible(ctx.allEditors);
        layout->addWidget(alignment_);
    }

    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar_whole");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName("Label_whole_status");
    status_->setWordWrap(true);
    // Room for two lines, so a longer outcome does not squeeze the window's rows.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2 + 4);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(bar_);
    layout->addWidget(status_);

    start_ = new QPushButton(restore ? text("写入", "Write") : text("读取", "Read"), this);
    start_->setObjectName("Command_start");
    start_->setDefault(true);
    close_ = new QPushButton(text("关闭", "Close"), this);
    close_->setObjectName("Command_close");
    connect(start_, &QPushButton::clicked, this, &WholeRadioDialog::start);
    connect(close_, &QPushButton::clicked, this, &WholeRadioDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
}

// Picks the text for the window's language and decodes it as UTF-8, so the Chinese literals
// survive.
QString WholeRadioDialog::text(const char* chn, const char* eng) const {
    return QString::fromUtf8(chn_ ? chn : eng);
}

void WholeRadioDialog::say(const QString& message) {
    ctx_.prompt.show(kOperatePrompt.in(chn_), message);
}

// The chooser is window-modal to this dialog, and its answer arrives through the chosen signal.
void WholeRadioDialog::browse() {
    if (busy_) return;
    auto* chooser = new FileChooser(restore_ ? kOpenRadio : kSaveRadio, chn_, ctx_.prompt, this);
    chooser->setWindowFlag(Qt::Window);
    chooser->setWindowModality(Qt::WindowModal);
    connect(chooser, &FileChooser::chosen, this, &WholeRadioDialog::setFile);
    chooser->show();
}

// Ignored while busy, so the file cannot change under a run. A backup only records the path;
// nothing is read or checked here.
void WholeRadioDialog::setFile(const QString& path) {
    if (busy_) return;
    if (!restore_) {
        path_ = path;
        fileName_->setText(path);
        return;
    }
    number_file::Error e;
    const auto content = number_file::readFile(path, &e);
    // A read failure and a parse failure both leave their message in e. parse is skipped when
    // nothing could be read.
    auto file = content ? whole_radio::parse(*content, &e) : std::nullopt;
    if (!file) {
        // On refusal, path_, file_ and the boxes keep whatever was held before.
        say(path + QStringLiteral("\n") + (chn_ ? e.chn : e.eng));
        return;
    }
    path_ = path;
    fileName_->setText(path);
    QStringList held;
    for (const auto& [name, section] : file->sections) held << name;
    fileInfo_->setText(
        (chn_ ? QStringLiteral("保存于 %1；对讲机频段 %2；包含：%3")
              : QStringLiteral("Saved %1 from a radio of %2; holds: %3"))
            .arg(QString(file->saved).replace(QLatin1Char('T'), QLatin1Char(' ')), whole_radio::bandsText(file->radio),
                 captions(held, chn_)));
    // Only areas present in the file can be ticked; the others are disabled and unticked.
    for (auto it = areas_.begin(); it != areas_.end(); ++it) {
        const bool inFile = held.contains(it.key());
        it.value()->setEnabled(inFile);
        // The factory alignment is only written when the user ticks it.
        it.value()->setChecked(inFile && it.key() != QLatin1String("alignment"));
    }
    // file_ is replaced only after a successful parse, so a restore with a path always has a file.
    file_ = std::move(file);
    status_->clear();
    bar_->setValue(0);
}

void WholeRadioDialog::start() {
    if (busy_) return;
    // For a restore, path_ is set only together with a parsed file_, so this check also guarantees
    // that file_ is present.
    if (path_.isEmpty()) {
        say(text("请先选择文件。", "Choose a file first."));
        return;
    }
    if (restore_) runRestore();
    else runBackup();
}

void WholeRadioDialog::setBusy(bool busy) {
    busy_ = busy;
    // Close is disabled too, alongside the closeEvent and reject guards.
    for (QWidget* w : std::initializer_list<QWidget*>{browse_, start_, close_}) w->setEnabled(!busy);
    // After a run, the area boxes come back enabled only for sections the held file contains. In a
    // backup, areas_ is empty.
    for (QCheckBox* box : areas_) box->setEnabled(!busy && file_ && file_->section(areas_.key(box)));
    if (verify_) verify_->setEnabled(!busy);
    if (alignment_) alignment_->setEnabled(!busy);
}

whole_radio::Progress WholeRadioDialog::progress(const char* chn, const char* eng) {
    const QString doing = text(chn, eng);
    // The localized pattern is captured by value, so the callback does not depend on the caller's
    // string. An empty area moves only the bar; otherwise the caption fills %1, as in "Reading
    // Channels...".
    return [this, doing](const QString& area, int percent) {
        bar_->setValue(percent);
        if (!area.isEmpty()) status_->setText(doing.arg(areaCaption(area, chn_)));
    };
}

// The caller owns the returned session, which ends when the run function returns. The window stays
// busy until the caller calls setBusy(false).
std::unique_ptr<RadioSession> WholeRadioDialog::begin() {
    setBusy(true);
    bar_->setValue(0);
    status_->setText(text("正在与对讲机进行连接...", "Connecting with transceiver... "));
    // The port chosen in the main window, in the window's language.
    std::unique_ptr<link::SerialLink> line =
        ctx_.makeLink ? ctx_.makeLink() : std::make_unique<platform::QtSerialLink>();
    // The port path comes from the shared application state. The session then takes the window's
    // language and the context's before-exchange hook.
    auto session = std::make_unique<RadioSession>(ctx_.state.portPath(), std::move(line), ctx_.timers);
    session->state.setLanguage(chn_);
    session->beforeExchange = ctx_.beforeExchange;
    return session;
}

void WholeRadioDialog::runBackup() {
    auto session = begin();
    whole_radio::RadioFile file;
    const StepResult r = whole_radio::backup(*session, alignment_ && alignment_->isChecked(), &file,
                                             progress("正在读取%1...", "Reading %1..."));
    number_file::Error e;
    // The file is written only when the whole backup succeeded, so a failed read leaves any
    // existing file untouched.
    if (r.ok() && !number_file::writeFile(path_, whole_radio::format(file), &e)) {
        // Busy is cleared before the message appears, so the window is usable again once it is
        // dismissed.
        setBusy(false);
        status_->setText(text("整机备份未能保存。", "The backup could not be saved."));
        say(chn_ ? e.chn : e.eng);
        return;
    }
    setBusy(false);
    if (!r.ok()) {
        bar_->setValue(0);
        status_->setText(text("整机备份失败。", "The backup failed."));
        say(r.text(chn_));
        return;
    }
    QStringList read;
    for (const auto& [name, section] : file.sections) read << name;
    QString done = (chn_ ? QStringLiteral("整机备份完成：%1。") : QStringLiteral("Backed up: %1.")).arg(captions(read, chn_));
    // Areas the radio's reply form does not offer are named after the list of those read.
    if (!file.notOffered.isEmpty())
        done += (chn_ ? QStringLiteral("此对讲机不提供：%1。") : QStringLiteral(" Not offered by this radio: %1."))
                    .arg(captions(file.notOffered, chn_));
    status_->setText(done);
}

void WholeRadioDialog::runRestore() {
    whole_radio::RestoreOptions options;
    for (auto it = areas_.begin(); it != areas_.end(); ++it)
        if (it.value()->isChecked()) options.areas << it.key();
    // Refused before any connection is made.
    if (options.areas.isEmpty()) {
        say(text("请选择要写入的区域。", "Choose the areas to write."));
        return;
    }
    // verify_ always exists here, because runRestore runs only in a restore window.
    options.verify = verify_->isChecked();
    // force is left false, so restore asks through this callback before writing to a radio of
    // other bands or writing the alignment. The user's answer is returned as the consent.
    options.confirm = [this](const QString& eng, const QString& chn) {
        return ctx_.prompt.ask(kOperatePrompt.in(chn_), chn_ ? chn + QStringLiteral("\n仍然写入吗？")
                                                              : eng + QStringLiteral("\nWrite anyway?"));
    };
    auto session = begin();
    QStringList written;
    const StepResult r =
        whole_radio::restore(*session, *file_, options, &written, progress("正在写入%1...", "Writing %1..."));
    // Busy is cleared before either outcome is reported.
    setBusy(false);
    if (!r.ok()) {
        bar_->setValue(0);
        status_->setText(text("整机恢复失败。", "The restore failed."));
        say(r.text(chn_));
        return;
    }
    status_->setText((chn_ ? QStringLiteral("整机恢复完成：%1。") : QStringLiteral("Restored: %1."))
                         .arg(captions(written, chn_)));
}

void WholeRadioDialog::closeEvent(QCloseEvent* event) {
    // The radio is half written or half read while a run goes on.
    if (busy_) event->ignore();
    else QDialog::closeEvent(event);
}

// Escape reaches reject rather than closeEvent, so it needs its own busy guard.
void WholeRadioDialog::reject() {
    if (!busy_) QDialog::reject();
}

}  // namespace corvane
