/*
 * Builds the About window: a painted picture, the title, version, description and disclaimer in a
 * grid, and an OK button and a system-information button. The texts come from aboutTexts for the
 * state's language. OK closes the MDI subwindow that holds the box if there is one, and otherwise
 * the box itself. placeInParent sizes the box to the MDI viewport, and startSysInfo tries a fixed
 * list of tools in order, with a prompt if none of them starts.
 */
#include "about/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "about/about_texts.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "shell/small_window.h"
#include "shell/ui_context.h"

namespace corvane {

namespace {

/// A handheld radio drawn in a few strokes.
QPixmap radioPicture() {
    // The picture is 64 x 96 on a transparent fill: a rounded body, a thin bar above it, a green
    // panel, then a 3 x 3 grid of 6-pixel dots spaced 8 across and 10 down.
    QPixmap pix(64, 96);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(QRectF(14, 22, 36, 70), 6, 6);
    p.drawRect(QRectF(20, 2, 6, 24));
    p.setBrush(QColor(120, 200, 160));
    p.drawRect(QRectF(20, 30, 24, 14));
    p.setBrush(QColor(90, 90, 100));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawEllipse(QRectF(21 + c * 8, 54 + r * 10, 6, 6));
    return pix;
}

}  // namespace

AboutBox::AboutBox(UiContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    const AboutTexts t = aboutTexts(ctx.state.Lang_chn());
    setObjectName("frmAbout");
    // Closing the box deletes it, so no pointer to it may be kept past close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t.title);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    auto* icon = new QLabel(this);
    icon->setObjectName("picIcon");
    icon->setPixmap(radioPicture());
    auto* title = label("lblTitle", t.title);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    auto* ok = new QPushButton(t.ok, this);
    ok->setObjectName("cmdOk");
    auto* sys = new QPushButton(t.sysInfo, this);
    sys->setObjectName("cmdSysInfo");

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(label("lblVersion", t.version), 1, 1);
    grid->addWidget(label("lblDescription", t.description), 2, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(label("lblDisclaimer", t.disclaimer), 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(sys);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the subwindow, and closing it removes the frame along
        // with the box.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
    connect(sys, &QPushButton::clicked, this, &AboutBox::startSysInfo);
}

void AboutBox::placeInParent() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Without a subwindow in an MDI area, the box takes the default small-window placement.
    if (!sub || !sub->mdiArea()) return placeSmallWindow(this);
    // The text needs more room than a third of the screen: a readable width, and the height
    // the wrapped text takes at that width, with the frame around it.
    const QSize client = sub->mdiArea()->viewport()->size();
    // The frame is the subwindow's size hint minus the box's own, which covers its borders and
    // title bar.
    const QSize frame = sub->sizeHint() - sizeHint();
    // The width is a third of the viewport but at least 560, capped at the viewport width: 1500
    // gives 560, 2400 gives 800, and 400 gives 400.
    const int width = std::min(std::max(client.width() / 3, 560), client.width());
    const int inner = width - frame.width();
    // The height follows the wrapped text at the inner width when the layout supports
    // height-for-width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(inner) : sizeHint().height();
    placeSmallWindow(this, QSize(width, height + frame.height()));
}

QStringList AboutBox::sysInfoTools() {
    return {QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("xfce4-taskmanager"),
            QStringLiteral("lxtask")};
}

bool AboutBox::startSysInfo() {
    // The tools are tried in list order; the first one found on the search path that starts
    // detached ends the search.
    for (const QString& tool : sysInfoTools()) {
        const QString path = QStandardPaths::findExecutable(tool);
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
    }
    // This is reached only when no tool started, and the prompt reuses the About title.
    ctx_.prompt.show(aboutTexts(ctx_.state.Lang_chn()).title, sysInfoUnavailable(), PromptIcon::None);
    return false;
}

}  // namespace corvane
