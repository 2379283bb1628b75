/*
 * Drives one settings transfer for the link engine. begin resets the counter, linked sends the
 * first request or frame, and each readReply or writeAcknowledged sends the next one until done;
 * finish then builds the completion. blockNo_ counts what has been sent, so on a read it is one
 * past the request whose reply is awaited. A write sends image_, which armWrite takes from the
 * model and begin never re-encodes. A read keeps the raw replies and decodes them into the model
 * only in finish.
 */
#include "options/options_plan.h"

#include "link/frames.h"
#include "options/options_texts.h"
#include "core/app_state.h"

namespace corvane::options {

using link::Step;

namespace {

// Request 1 reads 0x0E20 and each later one starts 64 bytes further on: 0x0E60, 0x0EA0, 0x0EE0,
// 0x0F20. Request 4 therefore covers 0x0EE0..0x0F1F, and its last 32 bytes are the VFO A record at
// 0x0F00.
quint16 readAddress(int request) {
    return quint16(kSettingsAddress + (request - 1) * 64);
}

}  // namespace

OptionsPlan::OptionsPlan(OptionsModel& model, AppState& state) : model_(model), state_(state) {
    // image_ holds the controls as they were at construction, and a write keeps sending that image
    // until armWrite is called again.
    armWrite();
}

// Frames 0..5 carry image rows 0..5 to 0x0E20..0x0E70, frames 6..9 carry rows 6..9 to
// 0x0F00..0x0F30, and frame 10 carries row 10 to 0x0EC0. Row 11 is never sent.
quint16 OptionsPlan::frameAddress(int k) {
    if (k < 6) return quint16(kSettingsAddress + 16 * k);
    if (k < 10) return quint16(kVfoAAddress + 16 * (k - 6));
    return kZeroRecordAddress;
}

void OptionsPlan::begin(link::Direction direction) {
    direction_ = direction;
    blockNo_ = 0;
    // A write only resets the counter, so a retried write sends the image it already holds.
    if (direction == link::Direction::Read) {
        replies_ = {};
        outcome_ = {};
    }
}

Step OptionsPlan::frame(int k) const {
    quint8 record[16];
    for (int c = 0; c < 16; ++c) record[c] = image_.at(k, c);
    return Step::send(link::writeFrame(frameAddress(k), record));
}

Step OptionsPlan::linked() {
    if (direction_ == link::Direction::Read) {
        // Request 1 goes out here, so setting blockNo_ to 2 makes readReply file the first reply
        // as request 1.
        blockNo_ = 2;
        return Step::send(link::readRequest(readAddress(1), true));
    }
    blockNo_ = 1;
    return frame(0);
}

Step OptionsPlan::readReply(const QByteArray& reply) {
    // The engine hands over only the answer to the request just sent.
    const int request = blockNo_ - 1;
    replies_[size_t(request - 1)] = reply;
    // Each reply sends request blockNo_ and reports progress from the counter after it is
    // incremented; after reply 1 that is 3*100/6 = 50. The counter is 6 when reply 5 arrives, so
    // that reply lands in replies_[4] and the read ends.
    if (blockNo_ > kReadBlocks) return Step::done();
    const quint16 address = readAddress(blockNo_);
    ++blockNo_;
    const bool chn = state_.Lang_chn();
    return Step::send(link::readRequest(address, false))
        .withProgress(blockNo_ * 100 / 6, texts::kReadingBlock.in(chn).arg(blockNo_));
}

Step OptionsPlan::writeAcknowledged() {
    // linked sent frame 0 with blockNo_ at 1, and each acknowledgement sends the next frame. The
    // acknowledgement of frame 10 finds blockNo_ at 11 and ends the write.
    if (blockNo_ >= kWriteFrames) return Step::done();
    const bool chn = state_.Lang_chn();
    Step step = frame(blockNo_);
    step.withProgress(blockNo_ * 100 / 10, texts::kWritingBlock.in(chn).arg(blockNo_ - 1));
    ++blockNo_;
    return step;
}

link::Completion OptionsPlan::finish() {
    const bool chn = state_.Lang_chn();
    if (direction_ == link::Direction::Write)
        return {std::nullopt, texts::kWriteDone.in(chn), kOperatePromptCap.in(chn),
                texts::kWriteMessage.in(chn)};

    // Reply data starts at byte 5. Reply 1 is the settings area, the last 32 bytes of reply 4
    // are band A (0x0F00), the first 32 of reply 5 band B (0x0F20).
    auto data = [this](int reply, int k) { return quint8(replies_[size_t(reply)].at(5 + k)); };
    OptionBytes bytes;
    for (int k = 0; k < 64; ++k) bytes.settings[size_t(k)] = data(0, k);
    for (int k = 0; k < 32; ++k) {
        bytes.vfoA[size_t(k)] = data(3, 32 + k);
        bytes.vfoB[size_t(k)] = data(4, k);
    }
    // outcome_ keeps what the decode asked the window to show, and decodeOutcome returns it.
    outcome_ = model_.decode(bytes);
    return {100, texts::kReadDone.in(chn), kOperatePromptCap.in(chn), texts::kReadMessage.in(chn)};
}

}  // namespace corvane::options
