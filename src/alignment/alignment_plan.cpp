#include "alignment/alignment_plan.h"

#include "alignment/alignment_texts.h"
#include "link/frames.h"
#include "core/app_state.h"

namespace corvane::alignment {

quint16 AlignmentPlan::writeAddress(int n) {
    // Frame 33 carries the settings record, which lives at 0x3E40, not at 0x3E00.
    return n == kWriteFrames ? kSettingsAddress : quint16(kBase + 16 * (n - 1));
}

quint16 AlignmentPlan::readAddress(int n) {
    return quint16(kBase + 64 * (n - 1));
}

void AlignmentPlan::begin(link::Direction direction) {
    direction_ = direction;
    n_ = 0;
    replies_.clear();
    // Every attempt sends what the editor holds when it starts; a refused encoding (which
    // the editor checks before starting) leaves nothing to send.
    if (direction == link::Direction::Write) records_ = model_.encode();
}

QByteArray AlignmentPlan::writeFrameFor(int n) const {
    quint8 record[16];
    for (int b = 0; b < 16; ++b) record[b] = records_->at(n - 1, b);
    return link::writeFrame(writeAddress(n), record);
}

link::Step AlignmentPlan::linked() {
    n_ = 1;
    if (direction_ == link::Direction::Read) {
        link::Step s = link::Step::send(link::readRequest(readAddress(1), true));
        s.clearInput = true;
        return s;
    }
    if (!records_) return link::Step::done();
    return link::Step::send(writeFrameFor(1));
}

link::Step AlignmentPlan::readReply(const QByteArray& reply) {
    replies_.push_back(reply);
    if (n_ >= kReadBlocks) return link::Step::done();
    const int done = n_++;
    const int shownBlock = done + 2;
    return link::Step::send(link::readRequest(readAddress(n_), false))
        .withProgress(shownBlock * 100 / 13, texts::kReading.in(state_.Lang_chn()).arg(shownBlock));
}

link::Step AlignmentPlan::writeAcknowledged() {
    if (!records_ || n_ >= kWriteFrames) return link::Step::done();
    const int acked = n_++;
    return link::Step::send(writeFrameFor(n_))
        .withProgress(acked * 100 / kWriteFrames,
                      texts::kWriting.in(state_.Lang_chn()).arg(acked - 1));
}

link::Completion AlignmentPlan::finish() {
    const bool chn = state_.Lang_chn();
    const QString title = kOperatePromptCap.in(chn);
    if (direction_ == link::Direction::Write) {
        if (!records_)
            return {0, QString(), kOperatePrompt.in(chn), texts::kWriteStopped.in(chn), false};
        return {std::nullopt, texts::kWriteDone.in(chn), title, texts::kWriteDoneMessage.in(chn)};
    }
    // A band that gives no alignment points (upper below lower) leaves nothing to show
    // the values at: the read is refused rather than kept with no points.
    const std::vector<int> points = alignmentPoints(state_);
    if (points.empty())
        return {0, QString(), title,
                texts::kNoPoints.in(chn).arg(state_.BandA_low()).arg(state_.BandA_high() - 1), false};
    number_file::Error why;
    if (!model_.applyRead(replies_, points, &why)) return {0, QString(), title, why.in(chn), false};
    return {100, texts::kReadDone.in(chn), title, texts::kReadDoneMessage.in(chn)};
}

}  // namespace corvane::alignment
