#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "channels/channel_grid.h"
#include "channels/channel_record.h"
#include "core/memory_image.h"
#include "core/number_file.h"
#include "core/texts.h"

namespace corvane {
class AppState;
}

namespace corvane::channels {

/// What the window does after an entry: the message to show, if any, and the text its
/// text box should hold afterwards, if that changes.
struct EntryOutcome {
    std::optional<Tr> message;
    bool capitalTitle = false;  ///< the name message is titled "Operate Prompt"
    std::optional<QString> editorText;
};

/// Which overlay editing a cell opens.
enum class Overlay { None, Text, List };

/// The channel editor's model: up to 128 channels (rows counted from 1) as typed records, the
/// editor's own record images, the entry rules of every column, and the channel file. The
/// window only shows what this holds and forwards what the user types.
class ChannelSheet {
public:
    explicit ChannelSheet(AppState& state);

    // --- Grid -------------------------------------------------------------------------
    /// Channel rows the grid shows.
    int rows() const { return shown_.rows; }
    /// Sets the grid to n channel rows (1..128); channels of rows that go away are gone.
    void setRows(int n);
    /// The channel of row r (1..rows); none for an empty row or outside the grid.
    const std::optional<Channel>& channel(int r) const;
    /// Text of row r (1..rows), column c (0..16), in the grid's words; empty outside the grid.
    QString text(int r, int c) const;
    /// The texts of row r (column 0 holds the channel number).
    RowTexts row(int r) const;
    /// A row whose receive frequency is empty holds no channel.
    bool isEmptyChannel(int r) const { return !channel(r); }

    /// Puts a channel (or none) into row r.
    void setChannel(int r, const std::optional<Channel>& channel);
    /// Sets columns 1 to 16 of row r from texts in the grid's words (a channel taken from
    /// elsewhere); an empty receive text empties the row.
    void setChannel(int r, const RowTexts& texts);
    /// True when a frequency (10 Hz units) lies within the shared frequency limits.
    bool withinLimits(qint64 units) const;
    /// True when a typed frequency text is one the frequency cells take.
    bool acceptsFrequency(const QString& text) const { return typedFrequency(text).has_value(); }

    /// A row of the grid: its channel, and whether its transmit tone cell shows nothing
    /// although the tone is none (a channel entered with Enter, or whose transmit frequency
    /// was deleted).
    struct ChannelRow {
        std::optional<Channel> channel;
        bool txToneBlank = false;
        bool operator==(const ChannelRow&) const = default;
    };
    /// Everything the grid shows, as a value: what an undo puts back.
    struct Snapshot {
        int rows = kMaxChannels;
        std::array<ChannelRow, kMaxChannels + 1> row;  // index 0 unused
        bool operator==(const Snapshot&) const = default;
    };
    const Snapshot& snapshot() const { return shown_; }
    /// Puts a snapshot back (its row count included).
    void restore(const Snapshot& snapshot);

    /// What the radio cannot hold of a cell as it stands (a frequency outside the limits in
    /// effect, a name with characters the radio does not store); empty when it can.
    std::optional<Tr> cellFault(int r, int c) const;

    /// As the window loads: record images fresh, every channel cell empty.
    void reset();
    /// The Clear button: reply images back to 0xFF, every channel cell empty. The records
    /// image is left alone.
    void clear();

    // --- Entry rules ------------------------------------------------------------------
    /// The overlay a click (or an Enter that moved here) opens on a cell.
    Overlay overlayFor(int r, int c) const;
    /// The cell an Enter in the overlay on (r, c) moves to after the entry, if any.
    std::optional<std::pair<int, int>> afterEnter(int r, int c) const;
    /// Column 1 left (or Enter, which also empties the transmit tone of a defaulted row).
    EntryOutcome enterReceive(int r, const QString& typed, bool enter);
    /// Column 2 left or Enter.
    EntryOutcome enterTransmit(int r, const QString& typed);
    /// Column 16 left.
    EntryOutcome enterName(int r, const QString& typed);
    /// Columns 3 to 15 left: the list's text becomes the cell's.
    void enterChoice(int r, int c, const QString& text);
    /// Routes the text of an overlay on (r, c) to the rule of its column.
    EntryOutcome enter(int r, int c, const QString& typed, bool enterKey);

    // --- Records ----------------------------------------------------------------------
    /// Row r of the records image from grid row r: the record and the six name codes.
    void Encode_chann(int r);
    /// Row r of the records image overwritten with the radio name record of grid row r.
    void Encode_name(int r);
    /// Grid row r from row r of the records image.
    void Decode_chann(int r);
    /// Grid row r from the records image, its name from the stored name codes.
    void Decode_file_name(int r);
    /// Sets the name of row r's channel from a radio name record (its first six bytes).
    void Decode_name(int r, const quint8* six);
    /// The 16 record bytes held in row r of the records image.
    Record imageRecord(int r) const;

    MemoryImage& writeImage() { return write_; }
    const MemoryImage& writeImage() const { return write_; }
    MemoryImage& readImage() { return read_; }
    MemoryImage& nameImage() { return name_; }

    /// Values of the record last encoded, as the record label shows them.
    QString Label_chann() const { return label_; }
    /// Called whenever a record was encoded, with the new label text.
    std::function<void(const QString&)> onEncoded;

    // --- Channel file -----------------------------------------------------------------
    /// The channel file of the grid as shown: every row encoded first.
    QByteArray fileBytes();
    /// Loads a channel file: checks all of it first and changes nothing (grid, images,
    /// channel total) when it is refused. Sets the shared channel total.
    bool loadFile(const QByteArray& content, number_file::Error* error);

private:
    bool inGrid(int r) const { return r >= 1 && r <= shown_.rows; }
    std::optional<qint64> typedFrequency(const QString& t) const;
    qint64 lowerLimit() const;
    void resetReplyImages();
    void encoded(const Record& record);
    /// Why a channel record of a file cannot be taken (frequency bytes that are no decimal
    /// digits, or a frequency outside the limits in effect); nullopt when it can.
    std::optional<number_file::Error> channelFault(const Record& record) const;

    AppState& state_;
    Snapshot shown_;
    MemoryImage write_ = makeWriteImage();
    MemoryImage read_ = makeReadImage();
    MemoryImage name_ = makeReadImage();
    QString label_;
};

}  // namespace corvane::channels
