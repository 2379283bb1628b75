#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace corvane {

/// Places a small MDI child as the dialogs of the main window are placed: a third of the
/// client area each way (or `atLeast`, when larger), centred, then 500 twips (about 33
/// pixels) up.
inline void placeSmallWindow(QWidget* w, QSize atLeast = {}) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    const QSize client = area->viewport()->size();
    QSize size(client.width() / 3, client.height() / 3);
    size = size.expandedTo(sub->minimumSizeHint()).expandedTo(atLeast).boundedTo(client);
    sub->resize(size);
    sub->move(std::max(0, (client.width() - size.width()) / 2),
              std::max(0, (client.height() - size.height()) / 2 - 33));
}

}  // namespace corvane
