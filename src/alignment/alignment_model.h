#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/memory_image.h"
#include "core/number_file.h"

namespace corvane {
class AppState;
}

namespace corvane::alignment {

/// Alignment items shown in the grid (rows 1..22), values per alignment point.
inline constexpr int kItems = 22;
/// Alignment points a record holds (one byte each).
inline constexpr int kMaxPoints = 16;
/// Records 23..32: carried to the radio as last read or loaded, never shown.
inline constexpr int kFirstHidden = 23;
inline constexpr int kHiddenRecords = 10;
/// The seven settings lists.
inline constexpr int kLists = 7;

/// Radio memory of the area: record r at kBase + 16*(r-1).
inline constexpr quint16 kBase = 0x3C00;
inline constexpr quint16 kSettingsAddress = 0x3E40;
inline constexpr int kSettingsRecord = 37;  ///< record number of 0x3E40
inline constexpr int kAreaRecords = 48;     ///< 0x3C00..0x3EFF
inline constexpr int kReadBlocks = 12;
inline constexpr int kWriteFrames = 33;  ///< records 1..32 and the settings record

/// The .adj file: 33 lines of 22 numbers.
inline constexpr int kFileRows = 33;
inline constexpr int kFileCols = 22;

using Record = std::array<quint8, 16>;

/// One alignment item: its grid name, the highest value its list offers, its default.
struct ItemInfo {
    const char* name;
    int max;
    int defaultValue;
};
/// Item k (1..22).
const ItemInfo& itemInfo(int k);

/// One of the seven settings lists, in the order of the settings record (bytes 9..15).
struct ListInfo {
    const char* objectName;  ///< "Combo_A_tg"
    const char* label;       ///< caption beside the list
    int max;
    int defaultValue;
};
const std::array<ListInfo, kLists>& listInfos();

/// The alignment points (whole MHz) for an A band from low to top (top = reported upper
/// limit + 1): low, low+s, ... up to top with s = Int((top-low)/16 + 0.9). At most 16 points
/// (the first 16 when the formula gives more); a step of 0 is taken as 1; no points when top
/// is not above low.
std::vector<int> alignmentPoints(int low, int top);
/// The points for the A band the radio reported; while none is known (no identification yet,
/// or limits that make no band), for the frequency range of the selected model.
std::vector<int> alignmentPoints(const AppState& state);

/// The grid header format: the item column title, then "|^<point>MHZ" for every point.
QString headerFormat(const std::vector<int>& points);

/// The alignment editor's data without any widget: the grid cells (as the user sees them),
/// the seven lists, the radio's records 23..32 from the last read or file load, and the
/// codec between them and the radio's alignment area and the .adj file.
class AlignmentModel {
  public:
    AlignmentModel();

    const std::vector<int>& points() const { return points_; }
    int pointCount() const { return int(points_.size()); }
    /// A value column (1..16) has an alignment point, so it has a header and can be edited.
    bool editable(int column) const { return column >= 1 && column <= pointCount(); }

    /// Text of grid cell (item 1..22, column 1..16), as shown.
    QString cell(int item, int column) const;
    /// The user picked a value from the cell's list: the cell shows it (no leading space).
    /// Refused (false) for a column without a point or a value the item's list lacks.
    bool pickValue(int item, int column, const QString& text);

    /// Selected index of list i (0..6, settings record order).
    int list(int i) const;
    /// Selects an entry; an index beyond the list selects the last entry, no selection the
    /// first.
    void setList(int i, int index);

    /// `Adj_default`: the points given, item defaults at every point, list defaults. Columns
    /// without a point are emptied.
    void setDefaults(const std::vector<int>& points);
    /// `Command_clear`: every value cell empty, every list at its first entry.
    void clear();

    /// Records 23..32 are known (from a read or a file load).
    bool recordsKnown() const { return hidden_.has_value(); }
    const std::optional<std::array<Record, kHiddenRecords>>& hiddenRecords() const {
        return hidden_;
    }

    /// Why a write would be refused now, or nothing. The message for an empty first value
    /// has no English text: in English nothing is shown.
    std::optional<number_file::Error> writeRefusal() const;
    /// Why a save would be refused now, or nothing (same rules as a write).
    std::optional<number_file::Error> saveRefusal() const;

    /// How the records a write would send differ from those last read from the radio.
    struct Changes {
        int items = 0;     ///< alignment items with any value changed
        int points = 0;    ///< alignment points with a value changed in any item
        int settings = 0;  ///< settings list values changed
        int records = 0;   ///< records 23..32 changed (from a file)
        bool any() const { return items + settings + records > 0; }
    };
    /// The changes against the last read; nothing when no read has been taken (or a write
    /// would be refused).
    std::optional<Changes> changesSinceRead() const;

    /// Item k's record: the value at each point, bytes past the last point repeating it.
    /// An empty cell takes the value to its left. Only valid when no refusal stands.
    Record itemRecord(int k) const;
    /// The settings record: nine zeros, then the seven list values.
    Record settingsRecord() const;
    /// `Adj_encode`: rows 0..21 the items, 22..31 records 23..32, 32 the settings record;
    /// columns 16..21 are 255. Nothing when a write would be refused.
    std::optional<MemoryImage> encode() const;

    /// The .adj file now, or nothing (with the reason) when a save would be refused.
    std::optional<QByteArray> saveBytes(number_file::Error* error) const;
    /// Loads an .adj file; the points are those of the current A band. The whole content is
    /// checked first; on refusal nothing changes.
    bool loadBytes(const QByteArray& content, const std::vector<int>& points,
                   number_file::Error* error);

    /// Takes a completed read: each 69-byte reply is placed by the address it carries; the
    /// points are those of the radio just read. Refused (nothing changes) when the replies do
    /// not cover records 1..32 and the settings record.
    bool applyRead(const std::vector<QByteArray>& replies, const std::vector<int>& points,
                   number_file::Error* error);

  private:
    void setPoints(const std::vector<int>& points);
    void showRecord(int item, const quint8* bytes);
    void selectFromSettings(const quint8* settings);

    std::vector<int> points_;
    std::array<std::array<QString, kMaxPoints>, kItems> cells_;
    std::array<int, kLists> lists_{};
    std::optional<std::array<Record, kHiddenRecords>> hidden_;
    std::optional<MemoryImage> lastRead_;  // what the last read would write back
};

}  // namespace corvane::alignment
