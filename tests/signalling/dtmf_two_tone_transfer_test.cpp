// The DTMF and 2-tone transfer plans driven by the engine on virtual time, against the
// simulated radio's protocol core.
#include <gtest/gtest.h>

#include "fake_serial_link.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "radio_core.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "signalling/dtmf_area.h"
#include "signalling/two_tone_area.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::link;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;
using corvane::test::FakeSerialLink;
using corvane::test::VirtualClock;

namespace {

/// The engine on a fake line whose far end is the simulated radio's protocol core; what the
/// radio says reaches the line one virtual millisecond later.
struct SimRig {
    // Each reply from the core is held in pending instead of being injected at once, so runUntil
    // delivers it on the next tick. The engine and presenter are built last because they are
    // handed the state, link and clock. Each presenter signal is recorded for later assertions.
    explicit SimRig(TransferProfile profile) {
        state.ports().set(1, "/dev/fake");
        link.now = [this] { return clock.now(); };
        link.responder = [this](const QByteArray& bytes) { pending += radio.feed(bytes); };
        engine = std::make_unique<TransferEngine>(state, link, clock, profile);
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        QObject::connect(presenter.get(), &TransferPresenter::progressChanged,
                         [this](int v) { progress.push_back(v); });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failures; });
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
    }

    // Steps virtual time one millisecond at a time. Each step tests the predicate, delivers
    // whatever the radio said during the previous tick, and then advances the clock, which lets
    // the engine's timers fire. After maxMs steps the predicate gets one final check.
    bool runUntil(const std::function<bool()>& pred, int maxMs = 60000) {
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (!pending.isEmpty()) {
                // pending is copied and cleared before inject. A reply the core produces while
                // inject runs is appended afterwards, so it waits for the next tick instead of
                // being wiped by the clear.
                const QByteArray bytes = pending;
                pending.clear();
                link.inject(bytes);
            }
            clock.advance(1);
        }
        return pred();
    }

    // Keeps the lines of the core's frame log whose first word is kind, such as read, write or
    // link.
    QStringList frames(const QString& kind) const {
        QStringList out;
        for (const QString& line : radio.frameLog())
            if (line.startsWith(kind + u' ')) out << line;
        return out;
    }

    // A link request starts with 0x50 followed by 0xAA. The send time of each such 0x50 marks one
    // attempt, and the retry test measures the spacing between attempts from these times.
    std::vector<int64_t> linkStarts() const {
        std::vector<int64_t> starts;
        for (size_t i = 0; i < link.sent.size(); ++i)
            if (link.sent[i].byte == 0x50 && i + 1 < link.sent.size() &&
                link.sent[i + 1].byte == 0xAA)
                starts.push_back(link.sent[i].at);
        return starts;
    }

    AppState state;
    RecordingPrompt prompt;
    FakeSerialLink link;
    VirtualClock clock;
    RadioCore radio;
    QByteArray pending;
    std::unique_ptr<TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    QStringList labels;
    std::vector<int> progress;
    int failures = 0;
    int finished = 0;
};

// Copies size bytes of the core's memory from offset from, so they can be compared with an encoded
// image.
QByteArray memory(const RadioCore& radio, int from, int size) {
    return QByteArray(reinterpret_cast<const char*>(radio.memory().data()) + from, size);
}

// Writes bytes straight into the core's memory at offset at, before any transfer starts.
void place(RadioCore& radio, int at, const QByteArray& bytes) {
    std::copy(bytes.begin(), bytes.end(), radio.memory().begin() + at);
}

// A model with several fields set and its clock pinned at 0, so that its encoded image is
// reproducible and a lost field would change it.
dtmf::DtmfModel sampleDtmf() {
    dtmf::DtmfModel m;
    m.seconds = [] { return 0; };
    m.encode[2] = QStringLiteral("A*#");
    m.encode[14] = QString();
    m.ani = QStringLiteral("7788");
    m.onTime = 12;
    m.offTime = 195;
    m.pttPress = true;
    m.rxDisable = true;
    m.ctrlOnly = false;
    m.masterRights = {false, true, false, true, true};
    m.groupCode = QStringLiteral("D");
    return m;
}

// A 2-tone model with an encode pair, one decode group, a tone set for row 9 and the four timing
// fields set, for round-trip checks.
two_tone::TwoToneModel sampleTwoTone() {
    two_tone::TwoToneModel m;
    m.encode[5] = {697, 1209};
    m.decode[6][2] = two_tone::DecodeGroup{11, 3, 16};
    m.Tone_set_store(9, {"500.0", "600.0", "700.0", "800.0"});
    m.firstDuration = 17;
    m.secondDuration = 93;
    m.gap = 0;
    m.resetTime = 3;
    return m;
}

}  // namespace

TEST(DtmfTransfer, ReadCoversSevenBlocksFrom0x0B00) {
    SimRig rig(TransferProfile::dtmf());
    const QByteArray source = sampleDtmf().Dtmf_encode();
    place(rig.radio, 0x0B00, source);
    dtmf::DtmfArea area(rig.state);
    area.prepare();
    ASSERT_TRUE(rig.presenter->start(Direction::Read, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));

    const QStringList reads = rig.frames("read");
    // 448 bytes are read in seven requests of 64 bytes, from 0x0B00 up to 0x0C80.
    ASSERT_EQ(reads.size(), 7);
    EXPECT_EQ(reads.first(), "read 06 53 0b 00 40");
    for (int i = 1; i < 7; ++i) {
        // For i = 1 the address is 0x0B40, so the frame must end 53 0b 40 40. For i = 6 the
        // address is 0x0C80.
        const quint16 a = quint16(0x0B00 + 64 * i);
        // The acknowledgement of the previous reply may travel with the request.
        EXPECT_TRUE(reads[i].endsWith(QStringLiteral("53 %1 %2 40")
                                          .arg(a >> 8, 2, 16, QChar('0'))
                                          .arg(a & 0xFF, 2, 16, QChar('0'))))
            << reads[i].toStdString();
    }
    EXPECT_EQ(rig.frames("write").size(), 0);

    // 448 bytes: the read area decodes to the very fields that were encoded.
    area.model().seconds = [] { return 0; };
    // Re-encoding the decoded model must reproduce source byte for byte. seconds was pinned first
    // because it feeds the encoding.
    EXPECT_EQ(area.model().Dtmf_encode(), source);
    EXPECT_EQ(area.model().ani, "7788");
    EXPECT_EQ(area.model().groupCode, "D");

    EXPECT_TRUE(rig.labels.contains("Reading 7 Data Block"));
    EXPECT_EQ(rig.labels.last(), "Read Signal parameters in gear. ");
    EXPECT_EQ(rig.progress.back(), 100);
    // Exactly one message is shown, and it is the completion message, not a failure.
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate Prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Complete reading the data from transceiver.");
    EXPECT_EQ(rig.state.panel(2), "Connect well with radio.");
}

TEST(DtmfTransfer, WriteSends29FramesOf16BytesPacedPerByte) {
    SimRig rig(TransferProfile::dtmf());
    // Memory outside the area keeps 0x77, which shows that the write stopped at both ends.
    rig.radio.memory().fill(0x77);
    dtmf::DtmfArea area(rig.state);
    area.model() = sampleDtmf();
    // seconds returns 41 here, and that value shows up in bytes the encoder derives from it.
    area.model().seconds = [] { return 41; };
    link::TransferPlan& plan = area.plan();
    const QByteArray image = area.model().Dtmf_encode();
    ASSERT_TRUE(rig.presenter->start(Direction::Write, plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));

    const QStringList writes = rig.frames("write");
    // 29 frames of 16 bytes cover 464 bytes. The last frame starts at 0x0B00 + 28 × 16 = 0x0CC0,
    // which is why its address reads 0c c0.
    ASSERT_EQ(writes.size(), 29);
    EXPECT_TRUE(writes.first().startsWith("write 06 58 0b 00 10 "));
    EXPECT_TRUE(writes.last().startsWith("write 06 58 0c c0 10 ff ff"));
    EXPECT_EQ(memory(rig.radio, 0x0B00, 464), image);  // 464 bytes, 0x0B00..0x0CCF
    EXPECT_EQ(quint8(rig.radio.memory()[0x0AFF]), 0x77);
    EXPECT_EQ(quint8(rig.radio.memory()[0x0CD0]), 0x77);
    EXPECT_EQ(quint8(rig.radio.memory()[0x0C00 + 15]), 38);  // 15 × 41 ÷ 16
    EXPECT_EQ(quint8(rig.radio.memory()[0x0C00 + 16 * 7 + 15]), dtmf::fillerByte(15, 23, 41));

    // One byte every 10 ms after the first 15 ms.
    ASSERT_GE(rig.link.sent.size(), 8u);
    EXPECT_EQ(rig.link.sent[0].at, 15);
    // Eight bytes span seven 10 ms gaps, which gives 70.
    EXPECT_EQ(rig.link.sent[7].at - rig.link.sent[0].at, 70);

    EXPECT_TRUE(rig.labels.contains("Writing  28  Data Block"));
    EXPECT_EQ(rig.labels.last(), "Complete writing Signal parameters ");
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
}

TEST(DtmfTransfer, ReadThenWriteKeepsEveryNamedField) {
    SimRig rig(TransferProfile::dtmf());
    const QByteArray source = sampleDtmf().Dtmf_encode();
    place(rig.radio, 0x0B00, source);
    dtmf::DtmfArea area(rig.state);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    // The write re-encodes the model decoded by the read. With the clock pinned to the value used
    // for source, memory must end up identical.
    area.model().seconds = [] { return 0; };
    ASSERT_TRUE(rig.presenter->start(Direction::Write, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 2; }));
    EXPECT_EQ(memory(rig.radio, 0x0B00, 464), source);
}

TEST(DtmfTransfer, ADroppedReplyIsRetriedFromTheLinkRequest) {
    SimRig rig(TransferProfile::dtmf());
    const QByteArray source = sampleDtmf().Dtmf_encode();
    place(rig.radio, 0x0B00, source);
    // With this fault setting the core drops a reply. The read completes only after the engine
    // starts again with a new link request, so two link frames appear in the log. The single
    // message shows that no failure was reported on the way.
    rig.radio.faults.dropReply = 4;
    dtmf::DtmfArea area(rig.state);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    EXPECT_EQ(rig.frames("link").size(), 2);
    area.model().seconds = [] { return 0; };
    EXPECT_EQ(area.model().Dtmf_encode(), source);
    EXPECT_EQ(rig.prompt.entries.size(), 1u);
}

TEST(DtmfTransfer, RepliesForOtherAddressesLeaveTheModelUnchanged) {
    AppState state;
    int decodes = 0;
    // The plan is driven directly, with no engine or line. The callback counts how often the read
    // bytes would be decoded.
    dtmf_two_tone::AreaTransferPlan plan(dtmf::kLayout, state,
                                         [&](const QByteArray&) { ++decodes; });
    plan.begin(Direction::Read);
    Step step = plan.linked();
    for (int n = 1; n <= 7; ++n) {
        // Each reply is 0x06 0x57, then the two address bytes high first, then 0x40, then 64 bytes
        // of data.
        QByteArray reply("\x06\x57", 2);
        // Block 5 should sit at 0x0B00 + 64 × 4 = 0x0C00, but its reply claims 0x0B10.
        const quint16 a = quint16(n == 5 ? 0x0B10 : 0x0B00 + 64 * (n - 1));  // block 5 misplaced
        reply += char(a >> 8);
        reply += char(a & 0xFF);
        reply += char(0x40);
        reply += QByteArray(64, char(n));
        step = plan.readReply(reply);
    }
    // All seven replies still bring the plan to its finish step. The misplaced block shows only in
    // the completion, which skips decoding and reports no progress.
    ASSERT_TRUE(step.finish);
    const Completion c = plan.finish();
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(c.label, "Incomplete data read. ");
    EXPECT_TRUE(c.message.contains("left unchanged"));
    EXPECT_FALSE(c.progress);
}

TEST(TwoToneTransfer, LongIdentificationLinksAndTwelveBlocksAreRead) {
    SimRig rig(TransferProfile::twoTone());
    // The long identification carries a band of 136 to 174, which panel 8 shows after the link.
    rig.radio.identity.form = ReplyForm::Long;
    rig.radio.identity.aLow = 136;
    rig.radio.identity.aHigh = 174;
    const QByteArray source = sampleTwoTone().Two_tone_encode();
    place(rig.radio, 0x2D00, source);
    two_tone::TwoToneArea area(rig.state);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));

    const QStringList reads = rig.frames("read");
    // Twelve blocks of 64 give 768 bytes. The last request addresses 0x2D00 + 64 × 11 = 0x2FC0.
    ASSERT_EQ(reads.size(), 12);
    EXPECT_EQ(reads.first(), "read 06 53 2d 00 40");
    EXPECT_TRUE(reads.last().endsWith("53 2f c0 40"));
    EXPECT_EQ(area.model().Two_tone_encode(), source);
    EXPECT_EQ(area.model().firstDuration, 17);  // the stored durations are selected
    EXPECT_EQ(rig.state.panel(8), " 136-- 174 MHZ");
    EXPECT_EQ(rig.state.panel(2), "ZT-40 ");
    EXPECT_EQ(rig.prompt.lastText(), "Complete reading the data from transceiver.");
}

TEST(TwoToneTransfer, WriteSends48FramesInBursts) {
    SimRig rig(TransferProfile::twoTone());
    rig.radio.identity.form = ReplyForm::Long;
    rig.radio.memory().fill(0x77);
    two_tone::TwoToneArea area(rig.state);
    area.model() = sampleTwoTone();
    ASSERT_TRUE(rig.presenter->start(Direction::Write, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    // 48 frames of 16 bytes also make 768 bytes, ending at 0x2FFF. The 0x77 left at 0x2CFF and at
    // 0x3000 shows nothing outside the area was touched.
    EXPECT_EQ(rig.frames("write").size(), 48);
    EXPECT_EQ(memory(rig.radio, 0x2D00, 768), sampleTwoTone().Two_tone_encode());
    EXPECT_EQ(quint8(rig.radio.memory()[0x2CFF]), 0x77);
    EXPECT_EQ(quint8(rig.radio.memory()[0x3000]), 0x77);
    // The whole link request leaves in one tick.
    EXPECT_EQ(rig.link.sent[0].at, 15);
    EXPECT_EQ(rig.link.sent[7].at, 15);
    EXPECT_EQ(rig.prompt.lastText(), "Complete writing Signal parameters to the transceiver.");
}

TEST(TwoToneTransfer, AnEightByteReplyNeverLinksAndFourAttemptsEndInTheMessage) {
    SimRig rig(TransferProfile::twoTone());
    // The short 8-byte identification reply is rejected each time. The link is attempted four
    // times and no read frame is ever sent.
    rig.radio.identity.form = ReplyForm::Short;
    two_tone::TwoToneArea area(rig.state);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, area.plan()));
    ASSERT_TRUE(rig.runUntil([&] { return rig.failures == 1; }, 30000));
    EXPECT_EQ(rig.frames("link").size(), 4);
    EXPECT_EQ(rig.frames("read").size(), 0);
    const auto starts = rig.linkStarts();
    ASSERT_EQ(starts.size(), 4u);
    // 1000 ms time-out after the burst, then 3000 ms before the next attempt.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 4015);
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].title, "Operate prompt");
    EXPECT_EQ(rig.prompt.entries[0].text, "Fail connect with transceiver.");
    // After the last attempt the presenter sets progress back to 0 and shows the fault label, and
    // the engine is idle again.
    EXPECT_EQ(rig.progress.back(), 0);
    EXPECT_EQ(rig.labels.last(), "Communication fault.");
    EXPECT_FALSE(rig.engine->busy());

    // A wrong identification code does not link either.
    SimRig wrong(TransferProfile::twoTone());
    wrong.radio.identity.form = ReplyForm::Long;
    // The long reply with a wrong identification code fails the same way. The write sends no write
    // frame, because it never links.
    wrong.radio.faults.wrongIdent = true;
    two_tone::TwoToneArea other(wrong.state);
    ASSERT_TRUE(wrong.presenter->start(Direction::Write, other.plan()));
    ASSERT_TRUE(wrong.runUntil([&] { return wrong.failures == 1; }, 30000));
    EXPECT_EQ(wrong.frames("write").size(), 0);
}
