#pragma once

#include <array>

#include "fm/fm_codec.h"
#include "link/transfer_plan.h"

namespace corvane {
class AppState;
}

namespace corvane::fm {

class FmModel;

/// The FM editor's side of a transfer: reads the four preset blocks and the band limit block,
/// writes the 16 preset records and the band limit record, with the editor's progress texts.
class FmTransferPlan : public link::TransferPlan {
public:
    /// Blocks of a read and frames of a write.
    static constexpr int kReadBlocks = 5;
    static constexpr int kWriteFrames = 17;

    FmTransferPlan(FmModel& model, const AppState& state) : model_(model), state_(state) {}

    /// Address of read request n (1..5): the four preset blocks, then the band limit block.
    static quint16 readAddress(int n);
    /// Address of write frame n (1..17): the 16 presets, then the band limit record.
    static quint16 writeAddress(int n);

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

private:
    QByteArray frame(int n) const;

    FmModel& model_;
    const AppState& state_;
    link::Direction direction_ = link::Direction::Read;
    int n_ = 0;
    // What this write sends, taken when the exchange starts: the grid may change meanwhile.
    std::array<Record, kWriteFrames> records_{};
};

}  // namespace corvane::fm
