#pragma once

#include "link/transfer_plan.h"

namespace corvane {
class AppState;
}

namespace corvane::channels {

class ChannelSheet;

/// Reads and writes the channels of a sheet: channel records at 0x0000 and name records at
/// 0x1000, one channel block then its name block in turn. Replies are put back by the
/// address they carry; records are encoded just before each is sent, so an edit made
/// during a write reaches the radio while its record has not gone out yet.
class ChannelTransfer : public link::TransferPlan {
public:
    ChannelTransfer(ChannelSheet& sheet, const AppState& state);

    /// Blocks of 64 bytes a read fetches in each area for a channel total (33 for 128).
    static int readLastBlock(int total) { return (10 * total + 36) / 40 + 1; }

    void begin(link::Direction direction) override;
    link::Step linked() override;
    link::Step readReply(const QByteArray& reply) override;
    link::Step writeAcknowledged() override;
    link::Completion finish() override;

    /// Copies the channel replies into the records image by their addresses, and decodes
    /// every row.
    void Unpack_blocks();
    /// Sets the names from the name replies, by their addresses.
    void Unpack_names();

    int lastBlock() const { return lastBlock_; }

private:
    QByteArray recordFrame(quint16 address, int row, bool alwaysLong) const;

    ChannelSheet& sheet_;
    const AppState& state_;
    link::Direction direction_ = link::Direction::Read;
    int total_ = 0;
    int lastBlock_ = 0;
    int blockNo_ = 0;
    bool nameStep_ = false;  ///< the next frame concerns the name area
};

}  // namespace corvane::channels
