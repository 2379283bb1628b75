#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace corvane {

/// A table of byte cells addressed by row and column, as the editors keep their encoded
/// records. Out-of-range access is ignored on write and reads as 0, so a malformed reply or
/// file can never reach past the table.
class MemoryImage {
public:
    MemoryImage(int rows, int cols, quint8 fill = 0)
        : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols, fill) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    quint8 at(int row, int col) const {
        return inside(row, col) ? cells_[index(row, col)] : 0;
    }
    void set(int row, int col, int value) {
        if (inside(row, col)) cells_[index(row, col)] = static_cast<quint8>(value);
    }
    void fill(quint8 value) { std::fill(cells_.begin(), cells_.end(), value); }
    void fillRow(int row, quint8 value) {
        for (int c = 0; c < cols_; ++c) set(row, c, value);
    }

    bool operator==(const MemoryImage& o) const = default;

private:
    bool inside(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    size_t index(int row, int col) const { return static_cast<size_t>(row) * cols_ + col; }

    int rows_;
    int cols_;
    std::vector<quint8> cells_;
};

/// Shape of the records image each editor encodes into (rows 0..260, columns 0..50).
inline MemoryImage makeWriteImage() { return MemoryImage(261, 51); }
/// Shape of a read-reply image (rows and columns 0..70).
inline MemoryImage makeReadImage() { return MemoryImage(71, 71); }

}  // namespace corvane
