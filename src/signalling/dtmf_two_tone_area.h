#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "link/transfer_plan.h"
#include "core/number_file.h"
#include "core/texts.h"

namespace corvane {
class AppState;
}

// What the DTMF and 2-tone editors share: the shape of an entry rule's answer, the transfer
// plan of a contiguous memory area, and the area file.
namespace corvane::dtmf_two_tone {

/// A message an entry rule asks the window to show.
struct RuleMessage {
    Tr title;
    Tr text;
};

/// What an entry rule made of a typed text: the text the box or cell holds now, the message
/// to show first, and whether the box takes the focus back.
struct EntryOutcome {
    QString text;
    std::optional<RuleMessage> message;
    bool keepFocus = false;
};

/// Where an editor's area lies in the radio memory and how it moves: read in 64-byte blocks,
/// written in 16-byte frames, both from the base address.
struct AreaLayout {
    quint16 base;
    int readBlocks;
    int writeFrames;

    int readBytes() const { return readBlocks * 64; }
    int writeBytes() const { return writeFrames * 16; }
};

/// The transfer plan of a signalling editor: reads the blocks of its area, hands them to the
/// editor's decoder once every block has arrived with the address it belongs to, and writes
/// the encoded area frame by frame.
class AreaTransferPlan : public link::TransferPlan {
  public:
    using Decoder = std::function<void(const QByteArray&)>;

    AreaTransferPlan(AreaLayout layout, const AppState& state, Decoder decode);

    const AreaLayout& layout() const { return layout_; }

    /// The bytes the next write sends (resized to the write area). Set once per write click,
    /// so a retry sends exactly what was encoded when the user asked.
    void setWriteImage(const QByteArray& bytes);
    const QByteArray& writeImage() const { return write_; }
    /// The bytes of the last read, as far as they arrived.
    const QByteArray& readImage() const { return read_; }

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

  private:
    quint16 address(int n, int unitSize) const;
    link::Step readStep() const;
    link::Step writeStep() const;

    AreaLayout layout_;
    const AppState& state_;
    Decoder decode_;
    link::Direction direction_ = link::Direction::Read;
    int n_ = 0;
    QByteArray read_;
    std::vector<bool> arrived_;
    QByteArray write_;
};

/// The area file: the encoded area as lines of 16 numbers.
QByteArray areaFileBytes(const QByteArray& area);

/// Parses an area file holding exactly `bytes` numbers from 0 to 255; nullopt with the reason
/// otherwise.
std::optional<QByteArray> parseAreaFile(const QByteArray& content, int bytes,
                                        number_file::Error* error);

}  // namespace corvane::dtmf_two_tone
