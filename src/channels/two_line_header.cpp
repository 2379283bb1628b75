/*
 * Draws the channel grid's column titles on up to two lines, choosing the break that makes a title
 * narrowest. shownTitle depends only on a title and font metrics; paintSection applies it to each
 * section's text just for painting, and sizeHint makes the header tall enough for two lines of
 * text.
 */
#include "channels/two_line_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace corvane::channels {

QSize TwoLineHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // Room for two lines of title.
    s.setHeight(std::max(s.height(), 2 * fontMetrics().height() + 8));
    return s;
}

void TwoLineHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    // Only the option's copy of the text changes, so the model's header data keeps the one-line
    // title.
    opt.text = shownTitle(opt.text, fontMetrics());
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

QString TwoLineHeader::shownTitle(const QString& title, const QFontMetrics& fm) {
    // Where a title may break: after a space, "/", "-" or "_", before a capital that starts a
    // word ("BusyLock", "SPUnmute"), and between two Chinese characters.
    const auto lineWidth = [&](const QString& t) {
        int w = 0;
        for (const QString& line : t.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
        return w;
    };
    // The unbroken title is the baseline; a split replaces it only when its wider line is strictly
    // narrower, so a title with no useful break comes back unchanged.
    QString best = title;
    int bestWidth = fm.horizontalAdvance(title);
    for (qsizetype i = 1; i < title.size(); ++i) {
        const QChar before = title.at(i - 1), at = title.at(i);
        QString first = title.left(i), second = title.mid(i);
        const bool han = before.script() == QChar::Script_Han && at.script() == QChar::Script_Han;
        const bool mark = before == QLatin1Char('/') || before == QLatin1Char('-') || before == QLatin1Char('_');
        // A small letter then a capital ("Busy|Lock"), or two capitals where the second starts a
        // word ("SP|Unmute").
        const bool camel = (before.isLower() && at.isUpper()) ||
                           (before.isUpper() && at.isUpper() && i + 1 < title.size() && title.at(i + 1).isLower());
        // A break at a space drops the space itself; a position that is no break of any kind is
        // skipped.
        if (before == QLatin1Char(' ')) first.chop(1);
        else if (!han && !mark && !camel) continue;
        if (first.trimmed().size() < 2 || second.trimmed().size() < 2) continue;  // "W/N" stays whole
        const QString split = first.trimmed() + QLatin1Char('\n') + second.trimmed();
        if (lineWidth(split) < bestWidth) {
            best = split;
            bestWidth = lineWidth(split);
        }
    }
    return best;
}

}  // namespace corvane::channels
