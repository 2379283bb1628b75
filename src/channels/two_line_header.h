#pragma once

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace corvane::channels {

/// The column header of the channel grid: each title as the model's kTitleLinesRole gives it
/// (on two lines where a break makes the column narrower), while the display text stays the
/// title itself.
class TwoLineHeader : public QHeaderView {
public:
    static constexpr int kTitleLinesRole = Qt::UserRole + 1;

    explicit TwoLineHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // Room for two lines of title.
        s.setHeight(std::max(s.height(), 2 * fontMetrics().height() + 8));
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        if (model()) {
            const QVariant lines = model()->headerData(logicalIndex, orientation(), kTitleLinesRole);
            if (lines.isValid()) opt.text = lines.toString();
        }
        painter->save();
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }
};

}  // namespace corvane::channels
