/*
 * A scripted TransferPlan for engine tests. begin() resets the record counter `n`, linked() sends
 * the first read request or write frame, and each readReply() or writeAcknowledged() sends the
 * next one until the block or record count is reached, then reports done. The begins, acks and
 * finishes counters and the stored replies let a test check how often and in what order the engine
 * called the plan.
 */
#pragma once

#include <QByteArray>
#include <vector>

#include "link/frames.h"
#include "link/transfer_plan.h"

namespace corvane::test {

/// A minimal editor plan: reads `blocks` 64-byte blocks from base, or writes `records` 16-byte
/// records of the given data to base. Records what it was handed.
class SimplePlan : public link::TransferPlan {
public:
    SimplePlan(quint16 base, int blocks, int records) : base_(base), blocks_(blocks), records_(records) {}

    void begin(link::Direction d) override {
        direction = d;
        n = 0;
        ++begins;
    }
    link::Step linked() override {
        n = 1;
        if (direction == link::Direction::Read)
            return link::Step::send(link::readRequest(base_, true));
        return link::Step::send(frame(1));
    }
    link::Step readReply(const QByteArray& reply) override {
        replies.push_back(reply);
        // With blocks_ 3, the reply after the first request makes n 2, sends base+64 at 2*100/4 =
        // 50 percent, then base+128 at 75, and the third reply ends it, so read progress stays
        // below finish()'s 100.
        if (n >= blocks_) return link::Step::done();
        ++n;
        return link::Step::send(link::readRequest(quint16(base_ + (n - 1) * 64), false))
            .withProgress(n * 100 / (blocks_ + 1), QStringLiteral("Reading %1").arg(n));
    }
    link::Step writeAcknowledged() override {
        ++acks;
        // With zero records the first acknowledgement already ends the transfer, so the division
        // below never sees a zero records_.
        if (n >= records_) return link::Step::done();
        ++n;
        return link::Step::send(frame(n)).withProgress(n * 100 / records_,
                                                       QStringLiteral("Writing %1").arg(n));
    }
    link::Completion finish() override {
        ++finishes;
        return {100, QStringLiteral("done"), QStringLiteral("Operate prompt"),
                QStringLiteral("Complete.")};
    }

    // Record 2 holds bytes 32 to 47 at base+16; the byte values wrap past 255 from record 16 on.
    QByteArray frame(int record) const {
        quint8 data[16];
        for (int i = 0; i < 16; ++i) data[i] = quint8(record * 16 + i);
        return link::writeFrame(quint16(base_ + (record - 1) * 16), data);
    }

    link::Direction direction = link::Direction::Read;
    int n = 0;
    int begins = 0;
    int acks = 0;
    int finishes = 0;
    std::vector<QByteArray> replies;

private:
    quint16 base_;
    int blocks_;
    int records_;
};

}  // namespace corvane::test
