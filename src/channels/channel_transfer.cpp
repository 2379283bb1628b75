/*
 * Drives a channel read or write with the radio one frame at a time, switching between the channel
 * area at address 0 and the name area at kNameArea. begin fixes the direction and the block count,
 * and linked sends the first frame. After that, each readReply or writeAcknowledged sends the next
 * frame until blockNo_ passes lastBlock_, and finish unpacks a read into the sheet. Reads store
 * each reply in the sheet's read or name image. Writes send one 16-byte record per channel and
 * encode each one just before it goes out.
 */
#include "channels/channel_transfer.h"

#include "channels/channel_sheet.h"
#include "channels/channel_texts.h"
#include "link/frames.h"
#include "core/app_state.h"

namespace corvane::channels {

namespace {

constexpr quint16 kNameArea = 0x1000;
// Each channel record and each name record takes 16 bytes of a block.
constexpr int kChannelsPerBlock = link::kReadBlockSize / 16;
constexpr int kReplyData = 5;  // first data byte of a read reply

}  // namespace

ChannelTransfer::ChannelTransfer(ChannelSheet& sheet, const AppState& state)
    : sheet_(sheet), state_(state) {}

void ChannelTransfer::begin(link::Direction direction) {
    direction_ = direction;
    total_ = sheet_.rows();
    // A read counts its request blocks with readLastBlock. A write sends one channel record and
    // one name record per row, so its count is the row total.
    lastBlock_ = direction == link::Direction::Read ? readLastBlock(total_) : total_;
    blockNo_ = 0;
    nameStep_ = false;
}

QByteArray ChannelTransfer::recordFrame(quint16 address, int row, bool alwaysLong) const {
    const Record rec = sheet_.imageRecord(row);
    return alwaysLong ? link::writeFrame(address, rec.data())
                      : link::writeFrameOrShort(address, rec.data());
}

link::Step ChannelTransfer::linked() {
    blockNo_ = 1;
    nameStep_ = false;
    if (direction_ == link::Direction::Read) {
        // The first request is asked for differently from the ones that follow, and pending input
        // is cleared before it is sent.
        link::Step s = link::Step::send(link::readRequest(0x0000, true));
        s.clearInput = true;
        return s;
    }
    sheet_.Encode_chann(1);
    return link::Step::send(recordFrame(0x0000, 1, true));
}

link::Step ChannelTransfer::readReply(const QByteArray& reply) {
    // A reply lands in row blockNo_ of the image for the area just asked. blockNo_ is raised after
    // the channel reply, so channel block n fills read row n and its name block fills name row n +
    // 1. That is why Unpack_names starts at 2.
    MemoryImage& image = nameStep_ ? sheet_.nameImage() : sheet_.readImage();
    for (int i = 0; i < reply.size() && i < link::kReadReplyLength; ++i)
        image.set(blockNo_, i, quint8(reply.at(i)));

    QByteArray request;
    if (!nameStep_) {
        request =
            link::readRequest(quint16(kNameArea + (blockNo_ - 1) * link::kReadBlockSize), false);
        ++blockNo_;
        nameStep_ = true;
    } else {
        nameStep_ = false;
        // With 128 channels lastBlock_ is 33, so this is reached after the name reply of block 33,
        // when blockNo_ is already 34.
        if (blockNo_ > lastBlock_) return link::Step::done();
        request = link::readRequest(quint16((blockNo_ - 1) * link::kReadBlockSize), false);
    }
    const bool chn = state_.Lang_chn();
    // For 128 channels this shows 2*100/34 = 5 at block 2 and 33*100/34 = 97 at the last block.
    return link::Step::send(request).withProgress(
        blockNo_ * 100 / (lastBlock_ + 1),
        texts::kReading.in(chn) + QString::number(blockNo_) + texts::kDataBlock.in(chn));
}

link::Step ChannelTransfer::writeAcknowledged() {
    if (!nameStep_) {
        // The name record goes once its channel record is acknowledged, at 16 bytes per row inside
        // the name area.
        sheet_.Encode_name(blockNo_);
        const QByteArray frame =
            recordFrame(quint16(kNameArea + (blockNo_ - 1) * 16), blockNo_, false);
        ++blockNo_;
        nameStep_ = true;
        return link::Step::send(frame);
    }
    nameStep_ = false;
    if (blockNo_ > lastBlock_) return link::Step::done();
    const bool chn = state_.Lang_chn();
    // With 128 rows, row 2 shows 2*100/128 = 1.
    const int value = blockNo_ * 100 / lastBlock_;
    const QString label =
        texts::kWriting.in(chn) + QString::number(blockNo_ - 1) + texts::kChannel.in(chn);
    sheet_.Encode_chann(blockNo_);
    return link::Step::send(recordFrame(quint16((blockNo_ - 1) * 16), blockNo_, false))
        .withProgress(value, label);
}

link::Completion ChannelTransfer::finish() {
    const bool chn = state_.Lang_chn();
    if (direction_ == link::Direction::Read) {
        // Channels are decoded before the names are set from their own replies.
        Unpack_blocks();
        Unpack_names();
        return {std::nullopt, texts::kReadDoneLabel.in(chn), kOperatePrompt.in(chn),
                texts::kReadDone.in(chn)};
    }
    return {std::nullopt, texts::kWriteDoneLabel.in(chn), kOperatePrompt.in(chn),
            texts::kWriteDone.in(chn)};
}

void ChannelTransfer::Unpack_blocks() {
    MemoryImage& read = sheet_.readImage();
    MemoryImage& write = sheet_.writeImage();
    for (int k = 1; k <= lastBlock_ + 1; ++k) {
        // The address the reply carries decides where its records go; rows no reply filled
        // hold 0xFF and so point far beyond any channel.
        const int r = read.at(k, 2) * 16 + read.at(k, 3) / 16 + 1;
        for (int j = 0; j < kChannelsPerBlock; ++j) {
            // For a reply row past lastBlock_, only its first record is taken.
            if (j > 0 && k > lastBlock_) break;
            if (r + j > total_) continue;
            for (int i = 0; i < 16; ++i) write.set(r + j, i, read.at(k, kReplyData + 16 * j + i));
        }
    }
    // Every row is decoded, including rows that no reply covered.
    for (int r = 1; r <= total_; ++r) sheet_.Decode_chann(r);
}

void ChannelTransfer::Unpack_names() {
    MemoryImage& names = sheet_.nameImage();
    for (int k = 2; k <= lastBlock_ + 2; ++k) {
        // Subtracting kNameArea's high byte turns a name address back into a channel-area one. For
        // example, 0x1040 gives a = 0 and row 5.
        const int a = names.at(k, 2) - (kNameArea >> 8);
        if (a < 0 || a > 31) break;  // not a reply from the name area
        const int r = a * 16 + names.at(k, 3) / 16 + 1;
        for (int j = 0; j < kChannelsPerBlock; ++j) {
            if (j > 0 && k > lastBlock_ + 1) break;
            if (r + j > total_) continue;
            // Only the first kNameLength bytes of each 16-byte name record are passed on.
            quint8 six[kNameLength];
            for (int i = 0; i < kNameLength; ++i) six[i] = names.at(k, kReplyData + 16 * j + i);
            sheet_.Decode_name(r + j, six);
        }
    }
}

}  // namespace corvane::channels
