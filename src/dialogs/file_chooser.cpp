/*
 * Builds a modeless dialog that browses the file system for one file kind and emits chosen with an
 * absolute path once the typed name passes checkFileName. dir_ is the shared state: setDirectory
 * canonicalizes and changes it, refresh redraws both lists from it, and fillDrives selects the
 * volume that holds it. A refused name is reported through the Prompt and leaves the dialog open
 * for another try.
 */
#include "dialogs/file_chooser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "core/prompt.h"

namespace corvane {

FileChooser::FileChooser(const FileDialogKind& kind, bool langChn, Prompt& prompt, QWidget* parent)
    : QDialog(parent), kind_(kind), chn_(langChn), prompt_(prompt), dir_(QDir::current()) {
    setObjectName(QLatin1String(kind.objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(kind.title.in(chn_));

    auto* labelDrive = new QLabel(Tr{"驱动器：", "Drive:"}.in(chn_));
    labelDrive->setObjectName("Label_drive");
    drives_ = new QComboBox;
    drives_->setObjectName("Drive1");
    path_ = new QLabel;
    path_->setObjectName("Label_path");
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dirs_ = new QListWidget;
    dirs_->setObjectName("Dir1");
    files_ = new QListWidget;
    files_->setObjectName("File1");
    auto* labelName = new QLabel(kind.open ? Tr{"打开文件名：", "Open File:"}.in(chn_)
                                           : Tr{"保存文件名：", "Save File:"}.in(chn_));
    labelName->setObjectName(QLatin1String(kind.nameLabel));
    // Starts as the pattern, for example "*.chann"; confirming it unchanged is refused because of
    // the '*'.
    name_ = new QLineEdit(kind.pattern());
    name_->setObjectName("Text1");
    auto* enter = new QPushButton(Tr{"确  定", "Confirm"}.in(chn_));
    enter->setObjectName("Command_enter");
    enter->setDefault(true);
    auto* cancel = new QPushButton(Tr{"取  消", "Cancel"}.in(chn_));
    cancel->setObjectName("Command_close");

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelDrive, 0, 0);
    grid->addWidget(drives_, 0, 1);
    grid->addWidget(path_, 1, 0, 1, 2);
    grid->addWidget(dirs_, 2, 0);
    grid->addWidget(files_, 2, 1);
    grid->addWidget(labelName, 3, 0);
    grid->addWidget(name_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(enter);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    resize(560, 380);

    connect(enter, &QPushButton::clicked, this, &FileChooser::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(drives_, &QComboBox::activated, this, [this](int i) {
        // The root comes from the item data, since the shown text may carry the volume name.
        const QString root = drives_->itemData(i).toString();
        if (QDir(root).isReadable()) setDirectory(root);
        else fillDrives();  // a volume that went away: show what is there now
    });
    connect(dirs_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The item data holds the entry name or "..", which setDirectory resolves through its
        // canonical path.
        setDirectory(dir_.absoluteFilePath(item->data(Qt::UserRole).toString()));
    });
    // A single click only copies the name; activation copies it and confirms at once.
    connect(files_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { name_->setText(item->text()); });
    connect(files_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        name_->setText(item->text());
        confirm();
    });

    // Fills the drives before the lists, so the combo shows the volume of the starting directory.
    fillDrives();
    refresh();
}

void FileChooser::fillDrives() {
    drives_->clear();
    const QString current = dir_.absolutePath();
    int best = -1, bestLength = -1;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = v.rootPath();
        // Mounts under these prefixes are skipped as system areas, not places for files.
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        drives_->addItem(v.name().isEmpty() ? root : QStringLiteral("%1  [%2]").arg(root, v.name()),
                         root);
        // The longest matching root wins: in /home/u with volumes "/" and "/home", "/home" is
        // chosen. Adding '/' keeps "/home" from matching "/homework".
        if ((current == root || current.startsWith(root.endsWith('/') ? root : root + '/')) &&
            root.size() > bestLength) {
            best = drives_->count() - 1;
            bestLength = int(root.size());
        }
    }
    // With no usable volume, "/" is offered so the combo is never empty.
    if (drives_->count() == 0) drives_->addItem(QStringLiteral("/"), QStringLiteral("/"));
    drives_->setCurrentIndex(best < 0 ? 0 : best);
}

void FileChooser::setDirectory(const QString& path) {
    QDir d(path);
    // A missing or unreadable directory is ignored silently and the view stays where it was.
    if (!d.exists() || !d.isReadable()) return;
    // The canonical path resolves ".." and links, so the path label shows a real location.
    dir_ = QDir(d.canonicalPath());
    refresh();
}

void FileChooser::refresh() {
    path_->setText(dir_.absolutePath());
    dirs_->clear();
    // No ".." entry at the root, where there is nothing above.
    if (!dir_.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), dirs_);
        up->setData(Qt::UserRole, QStringLiteral(".."));
    }
    for (const QString& d : dir_.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(d, dirs_);
        item->setData(Qt::UserRole, d);
    }
    files_->clear();
    // The list matches the pattern in any letter case; confirming still needs the exact
    // lower or upper case suffix.
    files_->addItems(dir_.entryList({kind_.pattern()}, QDir::Files, QDir::Name));
}

void FileChooser::confirm() {
    const QString name = name_->text().trimmed();
    const QString title = kOperatePrompt.in(chn_);
    // Each refusal shows the kind's own message and returns without closing.
    switch (checkFileName(name, QLatin1String(kind_.suffix))) {
        case NameCheck::InvalidName: prompt_.show(title, kind_.invalidName.in(chn_)); return;
        case NameCheck::BadSuffix: prompt_.show(title, kind_.badSuffix.in(chn_)); return;
        case NameCheck::Ok: break;
    }
    // Joined with the trimmed name, the same text checkFileName tested.
    const QString path = dir_.absoluteFilePath(name);
    accept();
    emit chosen(path);
}

}  // namespace corvane
