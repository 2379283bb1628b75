#pragma once

#include <QByteArray>
#include <array>

#include "link/transfer_plan.h"
#include "options/options_model.h"
#include "core/memory_image.h"

namespace corvane {
class AppState;
}

namespace corvane::options {

/// The settings editor's side of a transfer: five 64-byte reads from 0x0E20 (settings area
/// and both VFO records), or eleven 16-byte writes of the settings image including a zero
/// record to 0x0EC0. A read is decoded into the model only after its last reply.
class OptionsPlan : public link::TransferPlan {
public:
    static constexpr int kReadBlocks = 5;
    static constexpr int kWriteFrames = 11;

    OptionsPlan(OptionsModel& model, AppState& state);

    /// Takes the controls as they are now for the next write; a retry sends the same bytes.
    void armWrite() { image_ = model_.encode(); }
    /// The image the next write sends.
    const MemoryImage& writeImage() const { return image_; }
    /// Address of write frame k (0..10).
    static quint16 frameAddress(int k);

    /// What the decode after the last read asked to show (the channel total check).
    const Outcome& decodeOutcome() const { return outcome_; }

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

private:
    link::Step frame(int k) const;

    OptionsModel& model_;
    AppState& state_;
    link::Direction direction_ = link::Direction::Read;
    int blockNo_ = 0;
    std::array<QByteArray, kReadBlocks> replies_;
    MemoryImage image_{kImageRows, kImageCols};
    Outcome outcome_;
};

}  // namespace corvane::options
