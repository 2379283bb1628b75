// The channel transfer plan, driven frame by frame against the simulated radio's core.
#include <gtest/gtest.h>

#include "channels/channel_sheet.h"
#include "channels/channel_transfer.h"
#include "channels/channels_area.h"
#include "demo_rows.h"
#include "link/frames.h"
#include "radio_core.h"
#include "core/app_state.h"

using namespace corvane;
using namespace corvane::channels;
using corvane::link::Completion;
using corvane::link::Direction;
using corvane::link::Step;
using corvane::sim::RadioCore;

namespace {

// What one run produced: each frame the plan sent, in order, and the progress and label of every
// step returned after the first, including the finishing one. That is why progress.back() is the
// value that ends the transfer.
struct Played {
    std::vector<QByteArray> frames;
    std::vector<std::optional<int>> progress;
    std::vector<std::optional<QString>> labels;
    Completion completion;
};

/// Plays one transfer: every frame the plan asks for goes to the radio, every answer back
/// to the plan. answer may change what the radio says.
Played play(ChannelTransfer& plan, RadioCore& core, Direction direction,
            const std::function<QByteArray(const QByteArray&)>& answer = nullptr) {
    Played run;
    // The core gets a link request before the plan starts. The plan begins at linked() and never
    // sends that frame itself.
    core.feed(link::Link_request());
    plan.begin(direction);
    Step step = plan.linked();
    // The frame of a finishing step is never sent, so frames can be one shorter than the number of
    // steps taken.
    while (!step.finish) {
        run.frames.push_back(step.frame);
        const QByteArray reply = answer ? answer(step.frame) : core.feed(step.frame);
        // On a write the radio's answer is dropped. writeAcknowledged only learns that the frame
        // went through, while the core's memory still takes the bytes.
        step = direction == Direction::Read ? plan.readReply(reply) : plan.writeAcknowledged();
        run.progress.push_back(step.progress);
        run.labels.push_back(step.label);
    }
    // finish() runs once the loop has stopped. It gives the prompt texts, separate from the last
    // step.
    run.completion = plan.finish();
    return run;
}

// With first set, the frame gets a leading 0x06 byte, as the first frame of a read shows.
QByteArray request(quint16 address, bool first = false) {
    return link::readRequest(address, first);
}

struct TransferTest : ::testing::Test {
    // fillDemo writes the demo channels into the core's memory. demoMemory keeps a copy before any
    // test changes the core.
    TransferTest() {
        ChannelsArea(state).fillDemo(core.memory().data());
        demoMemory = core.memory();
    }
    // The state's channel total and the sheet's row count are set together, so the plan sees both
    // at the same size.
    void setTotal(int n) {
        state.setChannTotal(n);
        sheet.setRows(n);
    }
    // The declaration order is the construction order. The sheet takes the state, and the plan
    // takes both, so these four must stay in this order.
    AppState state;
    ChannelSheet sheet{state};
    ChannelTransfer plan{sheet, state};
    RadioCore core;
    std::array<quint8, RadioCore::kMemorySize> demoMemory{};
};

}  // namespace

TEST_F(TransferTest, ReadOf128Channels) {
    const Played run = play(plan, core, Direction::Read);
    // With 128 channels there are 33 blocks per area. Each block gets one channel request and one
    // name request, which makes 66 frames.
    EXPECT_EQ(plan.lastBlock(), 33);
    ASSERT_EQ(run.frames.size(), 66u);
    for (int k = 1; k <= 33; ++k) {
        // Block k is read at (k-1)*64 in the channel area and at 0x1000 + (k-1)*64 in the name
        // area. Block 33 ends at 0x1800.
        EXPECT_EQ(run.frames[size_t(2 * k - 2)], request(quint16((k - 1) * 64), k == 1)) << k;
        EXPECT_EQ(run.frames[size_t(2 * k - 1)], request(quint16(0x1000 + (k - 1) * 64))) << k;
    }
    EXPECT_EQ(run.frames.front(), QByteArray::fromHex("0653000040"));
    EXPECT_EQ(run.frames.back(), QByteArray::fromHex("53180040"));

    // After the channel reply of block k the name request of block k goes out with block
    // k + 1 announced; after its name reply, the channel request of block k + 1.
    for (size_t i = 0; i + 1 < run.progress.size(); ++i) {
        const int block = int(i / 2) + 2;
        // Progress is block*100/(lastBlock+1). For example, i = 0 gives block 2, and 200/34 is 5.
        EXPECT_EQ(run.progress[i], block * 100 / 34) << i;
        EXPECT_EQ(run.labels[i], QStringLiteral("Reading %1 Data Block").arg(block)) << i;
    }
    // Step 64 announces block 34, and 3400/34 is 100.
    EXPECT_EQ(run.progress[64], 100);
    EXPECT_EQ(run.progress.back(), std::nullopt);  // done

    EXPECT_EQ(run.completion.progress, std::nullopt);  // the bar stays as it is
    EXPECT_EQ(run.completion.label, "Read Channel Data is Ok ！");
    EXPECT_EQ(run.completion.title, "Operate prompt");
    EXPECT_EQ(run.completion.message, "Complete reading data from the transceiver.");

    test::expectDemoRows(sheet, 128);
    // Sheet rows start at 1 for channel 0, so row 7 is channel 6.
    EXPECT_EQ(sheet.text(7, ColRxFreq), "");  // channel 6 is empty on the radio
    EXPECT_EQ(sheet.text(10, ColName), "GMRS1");
    // The file shows what was read.
    for (int r = 1; r <= 128; ++r)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(sheet.writeImage().at(r, i), demoMemory[size_t((r - 1) * 16 + i)]);
}

TEST_F(TransferTest, ReadOfOneChannel) {
    setTotal(1);
    sheet.enterReceive(2, "446", false);  // beyond the grid: ignored
    const Played run = play(plan, core, Direction::Read);
    // Even a single channel reads two blocks from each area, so there are four frames.
    EXPECT_EQ(plan.lastBlock(), 2);
    const std::vector<QByteArray> expected = {
        QByteArray::fromHex("0653000040"), QByteArray::fromHex("53100040"),
        QByteArray::fromHex("53004040"), QByteArray::fromHex("53104040")};
    EXPECT_EQ(run.frames, expected);
    EXPECT_EQ(run.labels[0], "Reading 2 Data Block");
    // Block 2 of lastBlock 2 gives 2*100/3, which is 66.
    EXPECT_EQ(run.progress[0], 66);
    EXPECT_EQ(run.progress[2], 100);
    EXPECT_EQ(sheet.text(1, ColRxFreq), "446.00625");
    EXPECT_EQ(sheet.text(1, ColName), "PMR1");
    EXPECT_EQ(sheet.text(2, ColRxFreq), "");
    // The reply carries further records, but only rows within the channel total are filled.
    EXPECT_EQ(sheet.writeImage().at(2, 0), 0);  // record 2 of the reply is not taken
}

TEST_F(TransferTest, RepliesArePlacedByTheirAddress) {
    setTotal(8);  // three blocks per area
    // The radio answers block 1 with block 2 and the other way round.
    const Played run = play(plan, core, Direction::Read, [&](const QByteArray& frame) {
        QByteArray f = frame;
        // The first frame carries the extra 0x06 byte, so the address bytes shift by one.
        const int at = quint8(f[0]) == 0x06 ? 1 : 0;
        // Only channel-area requests are changed. Flipping 0x40 of the low address byte swaps the
        // requests for blocks 1 and 2, while the names are asked for as usual.
        if (quint8(f[at + 1]) < 0x10) f[at + 2] = char(quint8(f[at + 2]) ^ 0x40);
        return core.feed(f);
    });
    // Three blocks in each of the two areas make six frames.
    EXPECT_EQ(run.frames.size(), 6u);
    test::expectDemoRows(sheet, 8);
}

TEST_F(TransferTest, NameReplyFromOutsideTheNameAreaEndsTheNames) {
    setTotal(8);
    int names = 0;
    play(plan, core, Direction::Read, [&](const QByteArray& frame) {
        QByteArray reply = core.feed(frame);
        // The second name reply covers rows 5 to 8. Byte 2 is overwritten, which moves it out of
        // the name area.
        if (quint8(frame[0]) == 0x53 && quint8(frame[1]) >= 0x10 && ++names == 2)
            reply[2] = char(0xFF);
        return reply;
    });
    EXPECT_EQ(sheet.text(1, ColName), "PMR1");
    EXPECT_EQ(sheet.text(4, ColName), "PMR4");
    EXPECT_EQ(sheet.text(5, ColRxFreq), "438.95000");
    // Row 5 still gets its channel data, but no name after the bad reply.
    EXPECT_EQ(sheet.text(5, ColName), "");
    EXPECT_EQ(sheet.text(8, ColName), "");
}

TEST_F(TransferTest, WriteOf128Channels) {
    play(plan, core, Direction::Read);  // the demo channels into the grid
    // Filling with 0xFF makes every byte that is checked below come from the write itself.
    core.memory().fill(0xFF);
    const Played run = play(plan, core, Direction::Write);
    // Each of the 128 records sends one data frame and one name frame.
    ASSERT_EQ(run.frames.size(), 256u);
    const int used = int(ChannelsArea::demoChannels().size());
    for (int r = 1; r <= 128; ++r) {
        const QByteArray& data = run.frames[size_t(2 * r - 2)];
        const QByteArray& name = run.frames[size_t(2 * r - 1)];
        const quint16 a = quint16((r - 1) * 16);
        // Records past the demo channels count as empty, and so does record 7, which is channel 6.
        const bool empty = r > used || r == 7;
        if (empty && r > 1) {
            EXPECT_EQ(data, link::shortWriteFrame(a)) << r;
        } else {
            // A full frame is a 5-byte header plus 16 record bytes.
            ASSERT_EQ(data.size(), 21) << r;
            EXPECT_EQ(data.left(5),
                      QByteArray::fromHex("0658") + char(a >> 8) + char(a & 0xFF) + '\x10');
        }
        if (empty)
            EXPECT_EQ(name, link::shortWriteFrame(quint16(0x1000 + a))) << r;
        else
            EXPECT_EQ(name.left(5), QByteArray::fromHex("0658") + char(0x10 + (a >> 8)) +
                                        char(a & 0xFF) + '\x10');
    }
    // Record 1 always goes out in full.
    EXPECT_EQ(run.frames.front().size(), 21);

    for (size_t i = 0; i < run.progress.size(); ++i) {
        // Progress only moves after a name frame, once per record. Record block-1 is named as it
        // goes.
        if (i % 2 == 0) {  // after a data frame: the name frame, no display change
            EXPECT_EQ(run.progress[i], std::nullopt) << i;
        } else if (i + 1 < run.progress.size()) {
            const int block = int(i / 2) + 2;
            EXPECT_EQ(run.progress[i], block * 100 / 128) << i;
            EXPECT_EQ(run.labels[i], QStringLiteral("Writeing  %1  Channel").arg(block - 1));
        }
    }
    // Step 253 announces block 128, and 12800/128 is 100. Step 255 is the finish.
    EXPECT_EQ(run.progress[253], 100);
    EXPECT_EQ(run.labels[253], "Writeing  127  Channel");
    EXPECT_EQ(run.completion.label, "Channel Data Writed ！");
    EXPECT_EQ(run.completion.message, "Complete writing the data to transceiver.");
    EXPECT_EQ(run.completion.title, "Operate prompt");

    // Both areas must come back equal to the demo memory, including the records sent in the short
    // form.
    for (int i = 0; i < 0x0800; ++i)
        ASSERT_EQ(core.memory()[size_t(i)], demoMemory[size_t(i)]) << i;
    for (int i = 0x1000; i < 0x1800; ++i)
        ASSERT_EQ(core.memory()[size_t(i)], demoMemory[size_t(i)]) << i;
}

TEST_F(TransferTest, WriteOfOneChannel) {
    setTotal(1);
    sheet.enterReceive(1, "446.00625", false);
    sheet.enterName(1, "AB1");
    const Played run = play(plan, core, Direction::Write);
    // One row gives exactly one data frame and one name frame.
    const std::vector<QByteArray> expected = {
        QByteArray::fromHex("065800001025066044250660440000000000000044"),
        QByteArray::fromHex("0658100010414231ffffffffffffffffffffffffff")};
    EXPECT_EQ(run.frames, expected);
    EXPECT_EQ(run.completion.message, "Complete writing the data to transceiver.");
}

TEST_F(TransferTest, EmptyRowGoesOutInTheShortForm) {
    setTotal(3);
    sheet.enterReceive(1, "446", false);
    sheet.enterReceive(3, "447", false);
    const Played run = play(plan, core, Direction::Write);
    ASSERT_EQ(run.frames.size(), 6u);
    // Row 1 has a frequency but no name, so its name still goes in the short form.
    EXPECT_EQ(run.frames[1], QByteArray::fromHex("0658100001ff"));
    EXPECT_EQ(run.frames[2], QByteArray::fromHex("0658001001ff"));
    EXPECT_EQ(run.frames[3], QByteArray::fromHex("0658101001ff"));
    EXPECT_EQ(run.frames[4].size(), 21);
}

TEST_F(TransferTest, RetryStartsAgainFromTheFirstRecord) {
    setTotal(4);
    sheet.enterReceive(1, "446", false);
    core.feed(link::Link_request());
    plan.begin(Direction::Write);
    const QByteArray first = plan.linked().frame;
    plan.writeAcknowledged();
    plan.writeAcknowledged();
    plan.writeAcknowledged();
    // Calling begin again drops the three steps already taken.
    plan.begin(Direction::Write);
    EXPECT_EQ(plan.linked().frame, first);
    // After the first record's data comes its name frame at 0x1000.
    EXPECT_EQ(plan.writeAcknowledged().frame.left(4), QByteArray::fromHex("06581000"));

    // A read started after a write begins with its own first request.
    plan.begin(Direction::Read);
    EXPECT_EQ(plan.linked().frame, QByteArray::fromHex("0653000040"));
}

TEST_F(TransferTest, EditsDuringAWriteReachTheRadio) {
    setTotal(2);
    sheet.enterReceive(1, "446", false);
    core.feed(link::Link_request());
    plan.begin(Direction::Write);
    plan.linked();
    plan.writeAcknowledged();               // name of record 1
    sheet.enterReceive(2, "447.5", false);  // not sent yet
    // Each frame is built when its step is returned, so the row 2 entered after the first name
    // step is sent.
    const Step s = plan.writeAcknowledged();
    EXPECT_EQ(s.frame.mid(5, 4), QByteArray::fromHex("00007544"));
}
