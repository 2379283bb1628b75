#pragma once

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace corvane {

/// A one-line label of a fixed width that shows as much of its text as fits, ending in "…"
/// when it is cut, and then carries the whole text in its tooltip (ahead of any tip of its
/// own). text() is always the whole text.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    /// A tip of the label's own, shown whether or not the text is cut.
    void setOwnTip(const QString& tip) {
        ownTip_ = tip;
        updateTip();
    }

    void setText(const QString& text) {
        QLabel::setText(text);
        updateTip();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(margin() + indent_(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                              foregroundRole());
    }
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        updateTip();
    }

private:
    int indent_() const { return indent() > 0 ? indent() : 0; }
    bool elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin() - indent_(); }
    void updateTip() {
        QStringList parts;
        if (!text().isEmpty() && elided()) parts << text();
        if (!ownTip_.isEmpty()) parts << ownTip_;
        setToolTip(parts.join(QLatin1Char('\n')));
    }
    QString ownTip_;
};

}  // namespace corvane
