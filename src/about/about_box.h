#pragma once

#include <QStringList>
#include <QWidget>

namespace corvane {

struct UiContext;

/// `frmAbout`: title, rights notice, designer line and legal warning, with a button that
/// starts the desktop's system information tool.
class AboutBox : public QWidget {
    Q_OBJECT
public:
    explicit AboutBox(UiContext& ctx, QWidget* parent = nullptr);
    void placeInParent();
    /// Starts the first system information tool found; shows the message when none starts.
    bool startSysInfo();

    /// Programs tried, in order, on PATH.
    static QStringList sysInfoTools();

private:
    UiContext& ctx_;
};

}  // namespace corvane
