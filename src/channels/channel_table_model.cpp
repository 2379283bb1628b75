/*
 * Presents a ChannelSheet to a Qt view without owning it: sheet rows count from 1 and model rows
 * from 0, and each data role is worked out from the sheet when the view asks. shownRows_ is the
 * row count the view last heard of; rowsChanged and allChanged compare it with the sheet and send
 * insert, remove or dataChanged signals. baseline_ is a snapshot taken at construction or by
 * setBaseline, and cells whose text differs from it are drawn bold on a tint. Cells the radio
 * cannot hold get a red tint and a tooltip in the current language.
 */
#include "channels/channel_table_model.h"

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
        // The marker is recorded per column and stripped from the shown title.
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
    // Rows outside the array are never marked.
    if (r < 1 || r > kMaxChannels) return false;
    const ChannelSheet::ChannelRow& was = baseline_.row[size_t(r)];
    // A row that held no channel in the baseline compares as empty text.
    const QString before = was.channel ? cellText(*was.channel, c, was.txToneBlank) : QString();
    return before != sheet_.text(r, c);
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model row 0 is sheet row 1.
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
            // A fault tint wins over the changed tint; a changed cell with a fault is still bold.
            if (sheet_.cellFault(r, c)) return QBrush(QColor(255, 205, 205));
            if (changed(r, c)) return QBrush(QColor(255, 244, 196));
            return {};
        case Qt::ToolTipRole:
            // The language is asked for each time, so tooltips follow a language switch without a
            // reset.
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
    if (role != Qt::DisplayRole) return {};
    // Sections count from 0, matching the channel numbers in column 0.
    if (orientation == Qt::Vertical) return QString::number(section);  // the channel number
    return titles_.value(section);
}

void ChannelTableModel::rowsChanged(int first, int last) {
    // A change in row count needs inserts or removes, so allChanged handles it.
    if (sheet_.rows() != shownRows_) {
        allChanged();
        return;
    }
    // Clamping keeps the indexes valid; for example, 0..200 on a 128-row grid becomes 1..128.
    first = qBound(1, first, shownRows_);
    last = qBound(1, last, shownRows_);
    emit dataChanged(index(first - 1, 0), index(last - 1, kColumns - 1));
}

void ChannelTableModel::allChanged() {
    // Rows come and go as such, so the view keeps its selection and current cell.
    const int rows = sheet_.rows();
    if (rows > shownRows_) {
        // Example: going from 10 to 12 rows inserts model rows 10 and 11.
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
    // Every cell is repainted, because any cell's bold or tint may change.
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, kColumns - 1));
}

}  // namespace corvane::channels
