#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <functional>

#include "channels/channel_sheet.h"

namespace corvane::channels {

/// The channel sheet as a table for the grid view: the grid's texts, the channel numbers in
/// the row header, cells changed since the last read, open or write in bold on a tint, and
/// cells the radio cannot hold marked with the reason in their tooltip. The sheet stays the
/// model of record; this table only shows it (the window tells it when the sheet changed).
class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// `titles`: the column titles (a leading "^" centres one); `langChn`: the language of
    /// the moment (for tooltips).
    ChannelTableModel(const ChannelSheet& sheet, QStringList titles, std::function<bool()> langChn,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The sheet changed: rows (1..) first..last, or everything.
    void rowsChanged(int first, int last);
    void allChanged();

    /// What the cells are compared with to mark a change: the sheet as it is now.
    void setBaseline();
    /// The cell differs from the baseline.
    bool changed(int r, int c) const;


private:
    const ChannelSheet& sheet_;
    QStringList titles_;
    QList<bool> centred_;
    std::function<bool()> langChn_;
    int shownRows_ = 0;
    ChannelSheet::Snapshot baseline_;
};

}  // namespace corvane::channels
