/*
 * Drives one read or write of the 5-tone area as a chain of link steps: begin prepares the image,
 * linked sends the first frame, each read reply or write acknowledgement sends the next, and
 * finish reports the result. A read gathers replies in a staged image and hands it to the model
 * only if every block arrived. n_ counts the frames sent so far.
 */
#include "signalling/five_tone_transfer.h"

#include <algorithm>

#include "link/frames.h"
#include "signalling/five_tone_model.h"
#include "signalling/five_tone_texts.h"

namespace corvane::five_tone {

using link::Completion;
using link::Direction;
using link::Step;

void FiveTonePlan::begin(Direction direction) {
    direction_ = direction;
    n_ = 0;
    if (direction == Direction::Read) {
        // A retry starts from nothing: a half-finished attempt must not fill the gaps.
        staged_ = makeAreaImage();
        arrived_.fill(false);
    } else {
        // Encoded once here, so edits made while the write runs do not reach its frames.
        outgoing_ = model_.Five_tone_encode();
    }
}

Step FiveTonePlan::linked() {
    n_ = 1;
    if (direction_ == Direction::Read) return Step::send(link::readRequest(kReadBase, true));
    return Step::send(writeFrameFor(1));
}

Step FiveTonePlan::readReply(const QByteArray& reply) {
    // The reply says where its bytes belong; one that names no block of this read is not
    // taken, so a confused radio cannot shift the tables.
    if (reply.size() >= link::kReadReplyLength) {
        const int offset = link::replyAddress(reply) - kReadBase;
        if (offset >= 0 && offset % link::kReadBlockSize == 0 &&
            offset / link::kReadBlockSize < kReadBlocks) {
            // Area row of the block's first byte; reply byte 5 + i lands in that row plus i / 16,
            // column i % 16.
            const int firstRow = areaRow(kReadBase) + offset / kRowBytes;
            for (int i = 0; i < link::kReadBlockSize; ++i)
                staged_.set(firstRow + i / kRowBytes, i % kRowBytes, quint8(reply.at(5 + i)));
            arrived_[offset / link::kReadBlockSize] = true;
        }
    }
    // linked asked for block 0 and each reply asks for block n_ - 1, so once n_ is 20 the read is
    // over. Progress is n_ × 100 / 21, e.g. 9 as the second request goes out.
    if (n_ >= kReadBlocks) return Step::done();
    ++n_;
    const bool chn = langNow_();
    return Step::send(
               link::readRequest(quint16(kReadBase + (n_ - 1) * link::kReadBlockSize), false))
        .withProgress(n_ * 100 / (kReadBlocks + 1), texts::readingBlock(n_, chn));
}

Step FiveTonePlan::writeAcknowledged() {
    if (n_ >= kWriteFrames) return Step::done();
    // Progress counts acknowledged frames: after 72 it shows 50.
    const int done = n_;
    ++n_;
    return Step::send(writeFrameFor(n_))
        .withProgress(done * 100 / kWriteFrames, texts::writingBlock(done, langNow_()));
}

Completion FiveTonePlan::finish() {
    const bool chn = langNow_();
    const QString title = kOperatePromptCap.in(chn);
    if (direction_ == Direction::Write)
        return {std::nullopt, texts::kWriteLabel.in(chn), title, texts::kWriteDone.in(chn)};
    if (!std::all_of(arrived_.begin(), arrived_.end(), [](bool b) { return b; }))
        return {0, QString(), title, texts::kReadIncomplete.in(chn), false};
    model_.takeRead(staged_);
    return {100, texts::kReadLabel.in(chn), title, texts::kReadDone.in(chn)};
}

QByteArray FiveTonePlan::writeFrameFor(int n) const {
    quint8 record[kRowBytes];
    // Record n is row n - 1 of the outgoing image.
    for (int b = 0; b < kRowBytes; ++b) record[b] = outgoing_.at(n - 1, b);
    return link::writeFrame(
        link::unitAddress(kWriteBase >> 8, kWriteBase & 0xFF, n, link::kWriteRecordSize), record);
}

}  // namespace corvane::five_tone
