#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

namespace corvane {

/// Makes the list a combo box drops down at least as wide as its longest entry; that width.
inline int fitPopup(QComboBox* combo) {
    QAbstractItemView* view = combo->view();
    const int width = view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                      view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    view->setMinimumWidth(width);
    return width;
}

}  // namespace corvane
