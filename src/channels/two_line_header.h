#pragma once

#include <QFontMetrics>
#include <QHeaderView>

namespace corvane::channels {

/// The column header of the channel grid: each title shown on two lines where a break makes
/// the column narrower, while the model's display text stays the title itself.
class TwoLineHeader : public QHeaderView {
public:
    explicit TwoLineHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override;
    /// A title as the header shows it: on two lines where a break (a space, "/", "-", "_", a
    /// capital after a small letter, two Chinese characters) makes it narrower.
    static QString shownTitle(const QString& title, const QFontMetrics& fm);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace corvane::channels
