/*
 * Drives one memory area through a transfer. begin() picks the direction, linked() sends unit 1,
 * and each readReply() or writeAcknowledged() sends the next unit until the layout's count is
 * reached. finish() then reports the result and hands a complete read to the decoder. The two file
 * helpers turn area bytes into lines of 16 numbers and back.
 */
#include "signalling/dtmf_two_tone_area.h"

#include "link/frames.h"
#include "core/app_state.h"
#include "signalling/dtmf_two_tone_texts.h"

namespace corvane::dtmf_two_tone {

// Reads start zeroed with no block marked. The write image starts as 0xFF bytes until
// setWriteImage() replaces it.
AreaTransferPlan::AreaTransferPlan(AreaLayout layout, const AppState& state, Decoder decode)
    : layout_(layout),
      state_(state),
      decode_(std::move(decode)),
      read_(layout.readBytes(), char(0)),
      arrived_(size_t(layout.readBlocks), false),
      write_(layout.writeBytes(), char(0xFF)) {}

void AreaTransferPlan::setWriteImage(const QByteArray& bytes) {
    // Cut or padded with 0xFF to exactly writeBytes(). For the DTMF layout of 29 frames that is
    // 464 bytes.
    write_ = bytes.left(layout_.writeBytes());
    if (write_.size() < layout_.writeBytes())
        write_.append(QByteArray(layout_.writeBytes() - write_.size(), char(0xFF)));
}

quint16 AreaTransferPlan::address(int n, int unitSize) const {
    return link::unitAddress(quint8(layout_.base >> 8), quint8(layout_.base & 0xFF), n, unitSize);
}

void AreaTransferPlan::begin(link::Direction direction) {
    direction_ = direction;
    n_ = 0;
    // Only a read clears the marks, so a block from an earlier read cannot count. read_ keeps its
    // old bytes until they are replaced.
    if (direction == link::Direction::Read) std::fill(arrived_.begin(), arrived_.end(), false);
}

link::Step AreaTransferPlan::readStep() const {
    const bool chn = state_.Lang_chn();
    // n_ counts from 1, and the percentage leaves room for the finish. With 7 blocks, block 1
    // shows 12 % and block 7 shows 87 %.
    return link::Step::send(link::readRequest(address(n_, link::kReadBlockSize), n_ == 1))
        .withProgress(n_ * 100 / (layout_.readBlocks + 1), texts::kReading.in(chn).arg(n_));
}

link::Step AreaTransferPlan::writeStep() const {
    const auto* record =
        reinterpret_cast<const quint8*>(write_.constData()) + (n_ - 1) * link::kWriteRecordSize;
    link::Step step =
        link::Step::send(link::writeFrame(address(n_, link::kWriteRecordSize), record));
    // The first frame shows no progress. Frame n reports the n − 1 frames already sent, so with 29
    // frames, frame 2 shows 3 %.
    if (n_ > 1)
        step.withProgress((n_ - 1) * 100 / layout_.writeFrames,
                          texts::kWriting.in(state_.Lang_chn()).arg(n_ - 1));
    return step;
}

link::Step AreaTransferPlan::linked() {
    n_ = 1;
    return direction_ == link::Direction::Read ? readStep() : writeStep();
}

link::Step AreaTransferPlan::readReply(const QByteArray& reply) {
    // Each reply goes where its own address says; one that names no block of this area is
    // dropped, and finish() then notices the block that never came.
    if (reply.size() >= link::kReadReplyLength) {
        const int offset = int(link::replyAddress(reply)) - int(layout_.base);
        if (offset >= 0 && offset % link::kReadBlockSize == 0 && offset < layout_.readBytes()) {
            // The payload follows a 5-byte header. The block index is the offset divided by the
            // block size, so address base + 0x80 fills block 2.
            read_.replace(offset, link::kReadBlockSize, reply.mid(5, link::kReadBlockSize));
            arrived_[size_t(offset / link::kReadBlockSize)] = true;
        }
    }
    // The counter advances whether or not the reply was taken, so a dropped block is not asked for
    // again in this run.
    if (n_ >= layout_.readBlocks) return link::Step::done();
    ++n_;
    return readStep();
}

link::Step AreaTransferPlan::writeAcknowledged() {
    if (n_ >= layout_.writeFrames) return link::Step::done();
    ++n_;
    return writeStep();
}

link::Completion AreaTransferPlan::finish() {
    const bool chn = state_.Lang_chn();
    if (direction_ == link::Direction::Write)
        return {100, texts::kWriteLabel.in(chn), kOperatePromptCap.in(chn),
                texts::kWriteDone.in(chn)};
    // A missing block fails the read without calling the decoder, so the editor keeps its values.
    for (bool got : arrived_) {
        if (!got)
            return {std::nullopt, texts::kReadIncompleteLabel.in(chn), kOperatePromptCap.in(chn),
                    texts::kReadIncomplete.in(chn), false};
    }
    if (decode_) decode_(read_);
    return {100, texts::kReadLabel.in(chn), kOperatePromptCap.in(chn), texts::kReadDone.in(chn)};
}

QByteArray areaFileBytes(const QByteArray& area) {
    std::vector<std::vector<int>> rows;
    // Rows of 16; a size that is not a multiple of 16 ends with a shorter row.
    for (qsizetype at = 0; at < area.size(); at += 16) {
        std::vector<int> row;
        for (qsizetype i = at; i < at + 16 && i < area.size(); ++i)
            row.push_back(quint8(area.at(i)));
        rows.push_back(std::move(row));
    }
    return number_file::format(rows);
}

std::optional<QByteArray> parseAreaFile(const QByteArray& content, int bytes,
                                        number_file::Error* error) {
    const auto numbers = number_file::parseExactly(content, bytes, error);
    if (!numbers) return std::nullopt;
    QByteArray area;
    area.reserve(bytes);
    // Each number, 0 to 255 by the parser's check, becomes one byte.
    for (int v : *numbers) area.append(char(v));
    return area;
}

}  // namespace corvane::dtmf_two_tone
