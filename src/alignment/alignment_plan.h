#pragma once

#include <QByteArray>
#include <vector>

#include "alignment/alignment_model.h"
#include "link/transfer_plan.h"

namespace corvane {
class AppState;
}

namespace corvane::alignment {

/// The alignment editor's side of a transfer: a read of the 12 blocks 0x3C00..0x3EFF taken
/// into the model by address once the last one is in, and a write of records 1..32 and the
/// settings record (the 33rd frame goes to 0x3E40), with the editor's progress texts.
class AlignmentPlan : public link::TransferPlan {
  public:
    AlignmentPlan(AppState& state, AlignmentModel& model) : state_(state), model_(model) {}

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

    /// Address of write frame n (1..33).
    static quint16 writeAddress(int n);
    /// Address of read request n (1..12).
    static quint16 readAddress(int n);

  private:
    QByteArray writeFrameFor(int n) const;

    AppState& state_;
    AlignmentModel& model_;
    link::Direction direction_ = link::Direction::Read;
    int n_ = 0;
    std::vector<QByteArray> replies_;
    std::optional<MemoryImage> records_;  // what this write sends, encoded at its start
};

}  // namespace corvane::alignment
