#pragma once

#include <QDialog>
#include <QMap>
#include <memory>
#include <optional>

#include "app/whole_radio.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace corvane {

struct UiContext;

/// Backs the whole radio up into one file, or restores one, over the main window: the file,
/// what to include, one progress bar over all areas. The rules are the command-line tool's;
/// what needs the user's word (other bands, the factory alignment) is asked. Modal; it cannot
/// be closed while the radio is worked on.
class WholeRadioDialog : public QDialog {
    Q_OBJECT
public:
    WholeRadioDialog(UiContext& ctx, bool restore, QWidget* parent = nullptr);

    /// Takes a file as the file chooser hands it over; a restore reads and checks it at once
    /// (refused: said, and the file held before stays).
    void setFile(const QString& path);
    void start();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QString text(const char* chn, const char* eng) const;
    void say(const QString& message);
    void browse();
    void setBusy(bool busy);
    /// Marks the window busy and makes the session a run works through.
    std::unique_ptr<RadioSession> begin();
    void runBackup();
    void runRestore();
    /// The progress callback: the bar and "Reading channels..." in the status line.
    whole_radio::Progress progress(const char* chn, const char* eng);

    UiContext& ctx_;
    const bool restore_;
    const bool chn_;
    bool busy_ = false;
    QString path_;
    std::optional<whole_radio::RadioFile> file_;  // a restore's, once checked
    QLineEdit* fileName_;
    QLabel* fileInfo_;
    QCheckBox* alignment_ = nullptr;
    QCheckBox* verify_ = nullptr;
    QMap<QString, QCheckBox*> areas_;
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* browse_;
    QPushButton* start_;
    QPushButton* close_;
};

}  // namespace corvane
