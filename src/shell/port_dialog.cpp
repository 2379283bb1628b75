/*
 * Builds the port setup window: eight radio buttons COM1..COM8, each beside a label naming the
 * device path the shared state maps that port to. Confirm stores the chosen port, clears the
 * identification panels and opens the port through the main window's presenter. Only when the port
 * opens does it start identification and close. Cancel just closes. Both close the hosting MDI
 * subwindow when there is one, and WA_DeleteOnClose then frees the dialog.
 */
#include "shell/port_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "shell/main_window.h"
#include "shell/small_window.h"
#include "core/texts.h"

namespace corvane {

namespace {

/// What a user knows the device by: "/dev/ttyUSB0 (FTDI FT232R USB UART)".
QString describe(const QString& path, bool chn) {
    if (path.isEmpty()) return Tr{"（无设备）", "(no device)"}.in(chn);
    QString text = path;
    // canonicalFilePath resolves symbolic links, so a link path still matches the port's real
    // system location; it is empty when the path does not exist, and then only the path itself can
    // match.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.systemLocation() != path && info.systemLocation() != target) continue;
        QStringList parts;
        if (!info.manufacturer().isEmpty()) parts << info.manufacturer();
        if (!info.description().isEmpty()) parts << info.description();
        // Every matching port adds its own bracketed text; a port with neither manufacturer nor
        // description adds nothing.
        if (!parts.isEmpty()) text += QStringLiteral(" (%1)").arg(parts.join(QLatin1Char(' ')));
    }
    if (!QFileInfo::exists(path)) text += Tr{" — 不存在", " — not present"}.in(chn);
    return text;
}

}  // namespace

PortDialog::PortDialog(MainWindow& main, QWidget* parent) : QWidget(parent), main_(main) {
    AppState& s = main.context().state;
    const bool chn = s.Lang_chn();
    setObjectName("Form_setup");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr{"通讯端口设置", "Communication Port Setup"}.in(chn));

    auto* frame = new QGroupBox(Tr{"端口设置", "Port Setup"}.in(chn), this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    // Slots 1..8 of options_ are filled and slot 0 stays null, so the port number indexes the
    // array directly.
    for (int n = 1; n <= 8; ++n) {
        auto* o = new QRadioButton(QStringLiteral("COM%1").arg(n), frame);
        o->setObjectName(QStringLiteral("Option%1").arg(n));
        auto* dev = new QLabel(describe(s.ports().path(n), chn), frame);
        dev->setObjectName(QStringLiteral("Label_dev%1").arg(n));
        // A port whose device file is missing is shown greyed out, but its radio button can still
        // be chosen.
        dev->setEnabled(QFileInfo::exists(s.ports().path(n)));
        grid->addWidget(o, n - 1, 0);
        grid->addWidget(dev, n - 1, 1);
        options_[n] = o;
    }
    // All cleared, then the current port selected.
    if (s.Comm_port() >= 1 && s.Comm_port() <= 8) options_[s.Comm_port()]->setChecked(true);

    auto* ok = new QPushButton(Tr{"确 定", "Confirm"}.in(chn), this);
    ok->setObjectName("Command_ok");
    auto* cancel = new QPushButton(Tr{"取 消", "Cancel"}.in(chn), this);
    cancel->setObjectName("Command1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &PortDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}

void PortDialog::placeInParent() { placeSmallWindow(this); }

bool PortDialog::confirm() {
    AppState& s = main_.context().state;
    for (int n = 1; n <= 8; ++n)
        if (options_[n]->isChecked()) s.setCommPort(n);
    // Old identification panels are cleared before the attempt, and the new port stays stored even
    // when it then fails to open.
    for (int n : {2, 4, 6, 8, 10}) s.setPanel(n, QString());
    s.setPanel(3, QStringLiteral("COM%1").arg(s.Comm_port()));
    if (!main_.presenter().openPort()) return false;  // the dialog stays for another choice
    main_.identify();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
    return true;
}

}  // namespace corvane
