#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

#include "fm/fm_codec.h"
#include "fm/fm_texts.h"
#include "core/memory_image.h"
#include "core/number_file.h"

namespace corvane {
class AppState;
}

namespace corvane::fm {

/// The four band limit boxes, in the order of the band limit record.
enum class BandBox { ALow = 0, AHigh = 1, BLow = 2, BHigh = 3 };

/// The FM preset editor without its window: the 16 presets and the four band limit boxes as
/// texts, the rules that check what is typed, the record images it encodes into and decodes
/// from, and its file.
class FmModel {
public:
    /// Row of the write image that holds the band limit record.
    static constexpr int kBandRow = 16;
    /// Numbers in an FM file: the count 16, then 16 lines of 22.
    static constexpr int kFileNumbers = 1 + kPresetCount * 22;

    explicit FmModel(const AppState& state);

    /// The state of a freshly opened editor: default presets, the band limits the radio
    /// reported, reply image at 255, nothing read yet.
    void load();
    /// Empties the presets and the band limit boxes; the write image keeps its bytes.
    void clear();

    /// Preset of grid row 1..16.
    const Preset& preset(int row) const { return presets_[index(row)]; }
    void setPreset(int row, const Preset& preset) { presets_[index(row)] = preset; }

    const QString& bandBox(BandBox box) const { return boxes_[int(box)]; }
    const std::array<QString, 4>& bandBoxes() const { return boxes_; }
    /// The box's text as typed, before any check.
    void setBandBox(BandBox box, const QString& text) { boxes_[int(box)] = text; }

    /// Texts of the fixed FM receive range boxes.
    static QString fmLowText() { return QStringLiteral("87.50000"); }
    static QString fmHighText() { return QStringLiteral("108.00000"); }

    /// Takes the text typed over a frequency cell (the cell is being left): a frequency in
    /// 87.5..108 MHz in its five-decimal form, a range message and "87.50000", or, when nothing
    /// was typed, an empty channel. The row is encoded.
    std::optional<FmMessage> commitFrequency(int row, const QString& typed);
    /// Takes the text typed over a name cell: trimmed, cut to 6, upper case, and dropped when
    /// the row has no frequency. A character that no name byte can hold refuses the whole
    /// text and the name stays as it was. The row is encoded.
    std::optional<FmMessage> commitName(int row, const QString& typed);

    /// Check on every change of a band limit box: a text over 9 characters shows the band's
    /// range.
    std::optional<FmMessage> bandBoxChanged(BandBox box) const;
    /// Check when a band limit box is left: out of the band or out of order resets it to the
    /// band's limit; the text is then rewritten in the whole-MHz form.
    std::optional<FmMessage> bandBoxLeft(BandBox box);
    /// Why the band limit boxes cannot be written or saved as they stand (a box empty, not a
    /// whole limit in the band the radio reported, or a lower limit above its upper one);
    /// nullopt when they can. Written as they stand, such boxes would send limits of 0 MHz.
    std::optional<FmMessage> bandBoxesRefusal() const;
    /// The band's lower and upper limit as the radio reported them.
    int bandLow(BandBox box) const;
    int bandHigh(BandBox box) const;

    /// Encodes grid row 1..16 into its write image row, and the band limit record with it.
    void Fm_encode(int row);
    /// Encodes every row, as before a write or a save.
    void encodeAll();
    const MemoryImage& writeImage() const { return write_; }
    /// The 16 bytes of write image row 0..16.
    Record writeRecord(int imageRow) const;

    /// Shows a record in grid row 1..16.
    void Fm_decode_record(const quint8* record, int row);
    /// Decodes the five stored replies of a finished read (rows 2..6 of the reply image),
    /// placing each record by the address its reply carries. When the replies do not hold
    /// all 16 presets and the band limit record, nothing changes and the result is false.
    bool Fm_decode();
    /// Where the read replies are stored: reply n (1..5) in row n+1, all 69 bytes.
    MemoryImage& readImage() { return read_; }
    const MemoryImage& readImage() const { return read_; }

    /// Bytes 12..15 of the band limit record: as last read from the radio, 0xFF before.
    const std::array<quint8, 4>& bandTail() const { return tail_; }

    /// The FM file of the presets as shown now (every row encoded first).
    QByteArray fileBytes();
    /// Loads an FM file: the whole content is checked first; on refusal nothing changes and
    /// error says why. The band limit boxes keep their values.
    bool loadFile(const QByteArray& content, number_file::Error* error);

private:
    static int index(int row) { return std::clamp(row, 1, kPresetCount) - 1; }
    const QString& otherBox(BandBox box) const;

    const AppState& state_;
    std::array<Preset, kPresetCount> presets_;
    std::array<QString, 4> boxes_;
    std::array<quint8, 4> tail_{0xFF, 0xFF, 0xFF, 0xFF};
    MemoryImage write_ = makeWriteImage();
    MemoryImage read_ = makeReadImage();
};

}  // namespace corvane::fm
