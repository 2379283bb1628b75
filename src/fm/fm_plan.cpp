/*
 * Drives an FM transfer one exchange at a time. begin resets the counter and, for a write, takes
 * the 17 records to send. linked sends the first read request or frame. Each reply or
 * acknowledgement advances n_ and sends the next one with a progress value. finish reports the
 * outcome, decoding the stored replies after a read.
 */
#include "fm/fm_plan.h"

#include "fm/fm_model.h"
#include "fm/fm_texts.h"
#include "link/frames.h"
#include "core/app_state.h"

namespace corvane::fm {

quint16 FmTransferPlan::readAddress(int n) {
    // The fifth block would be 0x3100; the band limit record lives elsewhere.
    return n >= kReadBlocks
               ? kBandLimitAddress
               : link::unitAddress(kPresetBase >> 8, kPresetBase & 0xFF, n, link::kReadBlockSize);
}

quint16 FmTransferPlan::writeAddress(int n) {
    return n >= kWriteFrames
               ? kBandLimitAddress
               : link::unitAddress(kPresetBase >> 8, kPresetBase & 0xFF, n, link::kWriteRecordSize);
}

void FmTransferPlan::begin(link::Direction direction) {
    direction_ = direction;
    n_ = 0;
    if (direction == link::Direction::Write) {
        // Every exchange, a retry too, sends the presets as shown at its start.
        model_.encodeAll();
        // records_[i] holds write image row i, so frame n sends records_[n-1] and frame 17 sends
        // the band limit row.
        for (int i = 0; i < kWriteFrames; ++i) records_[i] = model_.writeRecord(i);
    }
}

QByteArray FmTransferPlan::frame(int n) const {
    // Always the full frame: an FM record starting 0xFF is no empty record.
    return link::writeFrame(writeAddress(n), records_[n - 1].data());
}

link::Step FmTransferPlan::linked() {
    n_ = 1;
    if (direction_ == link::Direction::Read)
        return link::Step::send(link::readRequest(readAddress(1), true));
    return link::Step::send(frame(1));
}

link::Step FmTransferPlan::readReply(const QByteArray& reply) {
    MemoryImage& image = model_.readImage();
    // Reply n goes into image row n+1, the row Fm_decode expects it in.
    for (int i = 0; i < reply.size(); ++i) image.set(n_ + 1, i, quint8(reply.at(i)));
    // The fifth reply, the band limit block, ends the read.
    if (n_ >= kReadBlocks) return link::Step::done();
    const int m = n_ + 2;
    ++n_;
    const bool chn = state_.Lang_chn();
    return link::Step::send(link::readRequest(readAddress(n_), false))
        .withProgress(m * 100 / 6, texts::kReading.in(chn).arg(m));
}

link::Step FmTransferPlan::writeAcknowledged() {
    if (n_ >= kWriteFrames) return link::Step::done();
    const int acknowledged = n_;
    ++n_;
    const bool chn = state_.Lang_chn();
    // After frame 8 is acknowledged, progress is 8·100/16 = 50.
    return link::Step::send(frame(n_)).withProgress(acknowledged * 100 / 16,
                                                    texts::kWriting.in(chn).arg(acknowledged - 1));
}

link::Completion FmTransferPlan::finish() {
    const bool chn = state_.Lang_chn();
    const QString title = kOperatePromptCap.in(chn);
    if (direction_ == link::Direction::Write)
        return {100, texts::kWriteDone.in(chn), title, texts::kWriteComplete.in(chn)};
    // If the replies lack a record, the completion carries no percentage and the result is false.
    if (!model_.Fm_decode())
        return {std::nullopt, texts::kReadFault.in(chn), kOperatePrompt.in(chn),
                texts::kReadIncomplete.in(chn), false};
    return {100, texts::kReadDone.in(chn), title, texts::kReadComplete.in(chn)};
}

}  // namespace corvane::fm
