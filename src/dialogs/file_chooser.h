#pragma once

#include <QDialog>
#include <QDir>

#include "dialogs/file_kinds.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class Prompt;

/// The open or save dialog of one file kind. It never reads or writes a file: it checks the
/// name, and hands the chosen path to the editor that opened it (chosen()). Modeless; it is
/// deleted when it closes, so every use starts afresh.
class FileChooser : public QDialog {
    Q_OBJECT
public:
    FileChooser(const FileDialogKind& kind, bool langChn, Prompt& prompt,
                QWidget* parent = nullptr);

    const FileDialogKind& kind() const { return kind_; }
    /// The directory the lists show.
    QString directory() const { return dir_.absolutePath(); }
    void setDirectory(const QString& path);

signals:
    /// The user confirmed a valid name: the directory shown joined with the trimmed name.
    void chosen(const QString& path);

private:
    void confirm();
    void fillDrives();
    void refresh();

    const FileDialogKind& kind_;
    bool chn_;
    Prompt& prompt_;
    QDir dir_;
    QComboBox* drives_;
    QLabel* path_;
    QListWidget* dirs_;
    QListWidget* files_;
    QLineEdit* name_;
};

}  // namespace corvane
