#pragma once

#include <functional>

#include <array>

#include "link/transfer_plan.h"
#include "signalling/five_tone_standards.h"

namespace corvane::five_tone {

class FiveToneModel;

/// The 5-tone editor's side of a transfer: a read of the 20 blocks 0x2400..0x28FF (the
/// built-in frequency table is never read back) and a write of the 144 records
/// 0x2000..0x28FF, encoded from the model when the write (or its retry) starts.
class FiveTonePlan : public link::TransferPlan {
  public:
    static constexpr quint16 kReadBase = 0x2400;
    static constexpr int kReadBlocks = 20;
    static constexpr quint16 kWriteBase = 0x2000;
    static constexpr int kWriteFrames = 144;

    /// `langNow`: the language of the moment, which labels and messages take (the lists'
    /// texts keep the language the window opened in).
    FiveTonePlan(FiveToneModel& model, std::function<bool()> langNow)
        : model_(model), langNow_(std::move(langNow)) {}

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

    /// The write frame of record n (1..144) of the image being written.
    QByteArray writeFrameFor(int n) const;

  private:
    FiveToneModel& model_;
    std::function<bool()> langNow_;
    link::Direction direction_ = link::Direction::Read;
    int n_ = 0;
    MemoryImage staged_ =
        makeAreaImage();  // replies of the running read, placed by their addresses
    std::array<bool, kReadBlocks> arrived_{};
    MemoryImage outgoing_ = makeAreaImage();  // the area the running write sends
};

}  // namespace corvane::five_tone
