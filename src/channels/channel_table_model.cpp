#include "channels/channel_table_model.h"

#include "channels/two_line_header.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace corvane::channels {

ChannelTableModel::ChannelTableModel(const ChannelSheet& sheet, QStringList titles,
                                     std::function<bool()> langChn, QObject* parent)
    : QAbstractTableModel(parent),
      sheet_(sheet),
      langChn_(std::move(langChn)),
      shownRows_(sheet.rows()),
      baseline_(sheet.snapshot()) {
    // A leading "^" centres a column's title.
    for (QString title : titles) {
        centred_ << title.startsWith(QLatin1Char('^'));
        if (centred_.last()) title.remove(0, 1);
        titles_ << title;
    }
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

bool ChannelTableModel::changed(int r, int c) const {
    if (r < 1 || r > kMaxChannels) return false;
    const std::optional<Channel>& was = baseline_.channels[size_t(r)];
    const QString before = was ? cellText(*was, c, baseline_.txToneBlank[size_t(r)]) : QString();
    return before != sheet_.text(r, c);
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + 1, c = index.column();
    switch (role) {
        case Qt::DisplayRole: return sheet_.text(r, c);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::FontRole:
            if (changed(r, c)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            if (sheet_.cellFault(r, c)) return QBrush(QColor(255, 205, 205));
            if (changed(r, c)) return QBrush(QColor(255, 244, 196));
            return {};
        case Qt::ToolTipRole:
            if (const auto fault = sheet_.cellFault(r, c)) return fault->in(langChn_());
            return {};
        default: return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole)
        return orientation == Qt::Horizontal && !centred_.value(section, true)
                   ? int(Qt::AlignLeft | Qt::AlignVCenter)
                   : int(Qt::AlignCenter);
    if (orientation == Qt::Horizontal && role == TwoLineHeader::kTitleLinesRole)
        return shownTitle(titles_.value(section), QFontMetrics(headerFont_));
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return QString::number(section);  // the channel number
    return titles_.value(section);
}

QString ChannelTableModel::shownTitle(const QString& title, const QFontMetrics& fm) {
    // Where a title may break: after a space, "/", "-" or "_", before a capital that starts a
    // word ("BusyLock", "SPUnmute"), and between two Chinese characters.
    const auto lineWidth = [&](const QString& t) {
        int w = 0;
        for (const QString& line : t.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
        return w;
    };
    QString best = title;
    int bestWidth = fm.horizontalAdvance(title);
    for (qsizetype i = 1; i < title.size(); ++i) {
        const QChar before = title.at(i - 1), at = title.at(i);
        QString first = title.left(i), second = title.mid(i);
        const bool han = before.script() == QChar::Script_Han && at.script() == QChar::Script_Han;
        const bool mark = before == QLatin1Char('/') || before == QLatin1Char('-') || before == QLatin1Char('_');
        const bool camel = (before.isLower() && at.isUpper()) ||
                           (before.isUpper() && at.isUpper() && i + 1 < title.size() && title.at(i + 1).isLower());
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

void ChannelTableModel::rowsChanged(int first, int last) {
    if (sheet_.rows() != shownRows_) {
        allChanged();
        return;
    }
    first = qBound(1, first, shownRows_);
    last = qBound(1, last, shownRows_);
    emit dataChanged(index(first - 1, 0), index(last - 1, kColumns - 1));
}

void ChannelTableModel::allChanged() {
    // Rows come and go as such, so the view keeps its selection and current cell.
    const int rows = sheet_.rows();
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, kColumns - 1));
}

void ChannelTableModel::setBaseline() {
    baseline_ = sheet_.snapshot();
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, kColumns - 1));
}

}  // namespace corvane::channels
