// The transfer engine on virtual time and a fake line.
#include <gtest/gtest.h>

#include "fake_serial_link.h"
#include "link/frames.h"
#include "link/transfer_engine.h"
#include "shell/transfer_presenter.h"
#include "core/app_state.h"
#include "core/prompt.h"
#include "simple_plan.h"
#include "virtual_time.h"

using namespace corvane;
using namespace corvane::link;
using corvane::test::FakeSerialLink;
using corvane::test::SimplePlan;
using corvane::test::VirtualClock;

namespace {

// The identification reply the fake radio gives to every link request. It has one leading byte,
// which the short form tolerates as a single stray byte. Then come the same eight bytes the
// ShortReply tests parse to 136 and 174, ending in 0xBB.
const QByteArray kShortReply("\x06\xAA\x01\x03\x06\x01\x07\x04\xBB", 9);

// Builds the fake radio's answer to a read of one block, 69 bytes in all: two lead bytes, the
// address high byte first, 0x40 for the 64 data bytes that follow, then data counting up from the
// address's low byte. For 0x0E60 the data runs 0x60, 0x61 and wraps past 0xFF, so every block's
// content depends on its address.
QByteArray readReplyFor(quint16 address) {
    QByteArray r("\x06\x57", 2);
    r += char(address >> 8);
    r += char(address & 0xFF);
    r += char(0x40);
    for (int i = 0; i < 64; ++i) r += char((address + i) & 0xFF);
    return r;
}

// Test harness around one engine and presenter on a fake line and a virtual clock. COM port 1 is
// mapped to /dev/fake, which the port-error texts later name. The presenter's labels, progress
// values, failures and finishes are recorded for the assertions.
struct Rig {
    explicit Rig(TransferProfile profile = TransferProfile::options()) {
        state.ports().set(1, "/dev/fake");
        // Gives the fake line the virtual clock as its time source; the captured this ties the
        // lambda to this Rig object, so a Rig must not be copied or moved.
        link.now = [this] { return clock.now(); };
        // The presenter is built on *engine, so the engine must exist first; both are heap-held so
        // they can be made here once state, link and clock are ready.
        engine = std::make_unique<TransferEngine>(state, link, clock, profile);
        presenter = std::make_unique<TransferPresenter>(state, prompt, *engine);
        QObject::connect(presenter.get(), &TransferPresenter::labelChanged,
                         [this](const QString& t) { labels << t; });
        QObject::connect(presenter.get(), &TransferPresenter::progressChanged,
                         [this](int v) { progress.push_back(v); });
        QObject::connect(presenter.get(), &TransferPresenter::failed, [this] { ++failures; });
        QObject::connect(presenter.get(), &TransferPresenter::finished, [this] { ++finished; });
    }

    /// Plays the radio: answers every complete frame written so far.
    void answer() {
        // Consumes the engine's written bytes from the front, one complete frame per pass,
        // answering as a radio would; an incomplete frame falls to the last branch and waits for
        // more bytes on a later call.
        QByteArray& w = link.written;
        for (;;) {
            // An acknowledgement followed by the first byte of a link request: only the
            // acknowledgement is dropped, so the next pass sees the link request at the front.
            if (w.size() >= 2 && quint8(w[0]) == 0x06 && quint8(w[1]) == 0x50) {
                w.remove(0, 1);  // the last read acknowledgement before a new exchange
            } else if (w.startsWith(Link_request())) {
                w.remove(0, 8);
                link.inject(kShortReply);
            } else if (w.size() >= 5 && w.startsWith("\x06\x53")) {
                const quint16 a = quint16((quint8(w[2]) << 8) | quint8(w[3]));
                w.remove(0, 5);
                link.inject(readReplyFor(a));
            } else if (w.size() >= 4 && quint8(w[0]) == 0x53) {
                const quint16 a = quint16((quint8(w[1]) << 8) | quint8(w[2]));
                w.remove(0, 4);
                link.inject(readReplyFor(a));
            } else if (w.size() >= 21 && w.startsWith("\x06\x58")) {
                w.remove(0, 21);
                if (++acksSent != dropAck) link.inject(QByteArray("\x15\x06", 2));
            } else {
                return;
            }
        }
    }

    /// Runs virtual time with the radio answering, until pred holds.
    template <typename P>
    bool runUntil(P pred, int maxMs = 60000) {
        // Each virtual millisecond: test the predicate, let the radio answer what has been
        // written, then advance one tick. The final pred() makes a late success count, so false
        // means maxMs ran out.
        for (int t = 0; t < maxMs; ++t) {
            if (pred()) return true;
            if (radioOn) answer();
            clock.advance(1);
        }
        return pred();
    }

    AppState state;
    RecordingPrompt prompt;
    FakeSerialLink link;
    VirtualClock clock;
    std::unique_ptr<TransferEngine> engine;
    std::unique_ptr<TransferPresenter> presenter;
    QStringList labels;
    std::vector<int> progress;
    int failures = 0;
    int finished = 0;
    // When false, answer() is never called and the engine meets silence.
    bool radioOn = false;
    // Counts write frames across all attempts, so a dropAck of 3 loses only the third frame
    // overall and never its resend. The default 0 drops nothing, because the count starts at 1.
    int acksSent = 0;
    int dropAck = 0;
};

// Returns the virtual time of the first byte of each Link_request found in the sent log. Its size
// counts link attempts and its gaps give the retry timing.
std::vector<int64_t> linkRequestStarts(const FakeSerialLink& link) {
    std::vector<int64_t> starts;
    const QByteArray req = Link_request();
    for (size_t i = 0; i + 8 <= link.sent.size(); ++i) {
        bool match = true;
        for (int k = 0; k < 8 && match; ++k) match = link.sent[i + k].byte == quint8(req[k]);
        if (match) starts.push_back(link.sent[i].at);
    }
    return starts;
}

}  // namespace

// With radioOn false nothing answers. The engine must make four link attempts, report one failure
// with the fault panel, close the port and show no prompt box.
TEST(Engine, SilentRadioGetsFourAttemptsThenTheFaultReport) {
    Rig rig;
    SimplePlan plan(0x0E20, 5, 0);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    EXPECT_EQ(rig.labels.value(0), "Connecting with transceiver. ");
    EXPECT_EQ(rig.progress, std::vector<int>{0});

    // 20 s covers all four attempts: the fourth begins at 15 + 3 × 2585 = 7770 ms.
    rig.clock.advance(20000);
    const auto starts = linkRequestStarts(rig.link);
    ASSERT_EQ(starts.size(), 4u);
    // 15 ms to the first byte, 7 bytes at 10 ms, 1000 ms time-out, 1500 ms retry delay.
    EXPECT_EQ(starts[0], 15);
    // 2585 = 70 for the remaining seven bytes + 1000 + 1500 + 15 before the next attempt's first
    // byte.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 2585);
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
    EXPECT_EQ(rig.failures, 1);
    EXPECT_FALSE(rig.engine->busy());
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_TRUE(rig.prompt.entries.empty());
    // A new transfer can start.
    EXPECT_TRUE(rig.presenter->start(Direction::Read, plan));
}

// One link request per profile with no radio. The first byte leaves at 15 ms in each case, and
// later bytes are spaced by the profile's gap. With twoTone's 0, all eight bytes carry 15 ms.
TEST(Engine, BytesArePacedPerProfile) {
    struct Case {
        TransferProfile profile;
        int64_t gap;
    } cases[] = {{TransferProfile::channels(), 5}, {TransferProfile::options(), 10},
                 {TransferProfile::twoTone(), 0}};
    for (const Case& c : cases) {
        Rig rig(c.profile);
        SimplePlan plan(0, 1, 0);
        rig.presenter->start(Direction::Read, plan);
        rig.clock.advance(200);
        // By 200 ms even the 10 ms pacing has sent all eight bytes, the last at 85 ms.
        ASSERT_GE(rig.link.sent.size(), 8u);
        EXPECT_EQ(rig.link.sent[0].at, 15);
        for (int i = 1; i < 8; ++i) EXPECT_EQ(rig.link.sent[i].at - rig.link.sent[i - 1].at, c.gap);
    }
}

// Three reads from 0x0E20 against the answering radio. Blocks step by 0x40, so the third reply
// carries 0x0E20 + 2 × 0x40 = 0x0EA0.
TEST(Engine, ReadExchangeAcknowledgesEveryReplyAndFinishes) {
    Rig rig;
    rig.radioOn = true;
    SimplePlan plan(0x0E20, 3, 0);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    ASSERT_EQ(plan.replies.size(), 3u);
    EXPECT_EQ(replyAddress(plan.replies[2]), 0x0EA0);
    EXPECT_FALSE(rig.engine->busy());
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_EQ(rig.prompt.lastText(), "Complete.");
    EXPECT_EQ(rig.labels.last(), "done");
    EXPECT_EQ(rig.progress.back(), 100);
    EXPECT_EQ(rig.state.panel(2), "Connect well with radio.");
    // 175 is one above the 174 upper bound carried in kShortReply, the same stored limit the
    // ShortReply test checks.
    EXPECT_EQ(rig.state.Freq_high(), 175);
    // On the wire: request, link, first request with the ack in front, then ack + request.
    QByteArray wire;
    for (auto s : rig.link.sent) wire += char(s.byte);
    // The trailing 06 acknowledges the last reply, with no request after it.
    EXPECT_EQ(wire, Link_request() + QByteArray::fromHex("06530E2040" "06530E6040" "06530EA040" "06"));
}

TEST(Engine, WriteIgnoresJunkBeforeAcksAndARetryRestartsAtTheLinkRequestAndRecordOne) {
    Rig rig;
    rig.radioOn = true;
    rig.dropAck = 3;  // the radio never acknowledges record 3 the first time
    SimplePlan plan(0x0000, 0, 4);
    ASSERT_TRUE(rig.presenter->start(Direction::Write, plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.finished == 1; }));
    // The plan is begun twice, fitting one failed attempt and one retry; after the retry the later
    // 0x15 bytes ahead of acks must not cause another.
    EXPECT_EQ(plan.begins, 2);
    const auto starts = linkRequestStarts(rig.link);
    ASSERT_EQ(starts.size(), 2u);
    // After the second link request, record 1 goes out again.
    QByteArray wire;
    for (auto s : rig.link.sent) wire += char(s.byte);
    const int second = int(wire.lastIndexOf(Link_request()));
    // plan.frame(1) is record 1's 21-byte frame, expected right after the second link request's
    // eight bytes rather than record 3.
    EXPECT_EQ(wire.mid(second + 8, 21), plan.frame(1));
    EXPECT_EQ(rig.failures, 0);
    // One retry spent leaves 2, consistent with the four attempts the silent-radio test sees.
    EXPECT_EQ(rig.engine->retriesLeft(), 2);
}

// A start while busy must not touch the running read: no bytes sent, no plan begun, only the busy
// prompt.
TEST(Engine, BusyRefusalChangesNothing) {
    Rig rig;
    SimplePlan plan(0, 2, 0), other(0, 0, 2);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    // At 40 ms the link request is mid-send, with bytes at 15, 25 and 35 ms.
    rig.clock.advance(40);
    const auto sentBefore = rig.link.sent.size();
    EXPECT_FALSE(rig.presenter->start(Direction::Write, other));
    EXPECT_EQ(rig.prompt.lastText(), "Read-write operating with transceiver .");
    EXPECT_EQ(rig.prompt.entries.back().title, "Operate prompt");
    EXPECT_TRUE(rig.engine->reading());
    EXPECT_EQ(other.begins, 0);
    EXPECT_EQ(rig.link.sent.size(), sentBefore);
    // refuseIfBusy returns true while a transfer runs, and shows a text chosen by the button.
    EXPECT_TRUE(rig.presenter->refuseIfBusy(BusyButton::Clear));
    EXPECT_EQ(rig.prompt.lastText(), "Read-write operating，don't clear operate .,");
    // After setLanguage(true) the same kind of refusal uses the other language's text.
    rig.state.setLanguage(true);
    EXPECT_TRUE(rig.presenter->refuseIfBusy(BusyButton::Close));
    EXPECT_EQ(rig.prompt.lastText(), QString::fromUtf8("正在进行读写操作,请勿关窗口 ！,"));
}

// The prompt title and first line differ per profile, while the reason text follows the failure
// kind. The port is named as COM1 with its path.
TEST(Engine, PortThatWillNotOpenSaysWhyAndStartsNothing) {
    struct Case {
        TransferProfile profile;
        OpenFailure failure;
        const char* title;
        const char* first;
        const char* reason;
    } cases[] = {
        {TransferProfile::mainWindow(), OpenFailure::Permission, "Operate Prompt",
         "Communication Port Open Error ！", "dialout"},
        {TransferProfile::channels(), OpenFailure::NotFound, "Operate prompt",
         "Communication port is error, please setting right communication port . ！",
         "does not exist"},
    };
    for (const Case& c : cases) {
        Rig rig(c.profile);
        rig.link.openable = false;
        rig.link.failureKind = c.failure;
        SimplePlan plan(0, 1, 0);
        EXPECT_FALSE(rig.presenter->start(Direction::Read, plan));
        EXPECT_TRUE(rig.state.Port_error());
        ASSERT_EQ(rig.prompt.entries.size(), 1u);
        EXPECT_EQ(rig.prompt.entries[0].title, QString::fromUtf8(c.title));
        const QString text = rig.prompt.entries[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.first))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains("COM1 (/dev/fake)"));
        EXPECT_TRUE(rig.labels.isEmpty());
        EXPECT_FALSE(rig.engine->busy());
        rig.clock.advance(10000);
        // Nothing is sent even after 10 s, so a failed first open schedules no retries.
        EXPECT_TRUE(rig.link.sent.empty());
    }
}

// Here the port fails to reopen during the retries, yet, unlike a failed first open, no prompt box
// appears; the engine still ends in the single fault report.
TEST(Engine, CableThatVanishesMidTransferEndsInTheFaultReportWithoutPortMessages) {
    Rig rig;
    rig.radioOn = true;
    SimplePlan plan(0, 0, 4);
    ASSERT_TRUE(rig.presenter->start(Direction::Write, plan));
    ASSERT_TRUE(rig.runUntil([&] { return plan.acks == 2; }));
    rig.radioOn = false;
    rig.link.close();  // the device is gone
    rig.link.openable = false;
    rig.clock.advance(20000);
    EXPECT_EQ(rig.failures, 1);
    EXPECT_EQ(rig.state.panel(2), "Communication fault.");
    EXPECT_TRUE(rig.prompt.entries.empty());
    EXPECT_FALSE(rig.engine->busy());
    // Four opens, one per attempt: the first that succeeded and three retries that each reopened
    // the port.
    EXPECT_EQ(rig.link.opens, 4);
}

// The twoTone profile rejects the 9-byte short answer, so all four attempts run. A box then shows
// the failure and progress drops back to 0.
TEST(Engine, LongFormWindowsReportFailureInABoxAndResetTheBar) {
    Rig rig(TransferProfile::twoTone());
    rig.radioOn = true;  // answers with the 8-byte reply, which these windows never accept
    SimplePlan plan(0x2D00, 2, 0);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    ASSERT_TRUE(rig.runUntil([&] { return rig.failures == 1; }, 30000));
    ASSERT_EQ(rig.prompt.entries.size(), 1u);
    EXPECT_EQ(rig.prompt.entries[0].text, "Fail connect with transceiver.");
    EXPECT_EQ(rig.progress.back(), 0);
    EXPECT_EQ(rig.labels.last(), "Communication fault.");
    EXPECT_TRUE(plan.replies.empty());
    EXPECT_EQ(linkRequestStarts(rig.link).size(), 4u);
}

// 5003 bytes arrive at 100 ms while the engine waits for the link reply; the test expects only the
// ordinary outcome, one failure and no reply passed to the plan.
TEST(Engine, FloodLargerThanTheReceiveBufferIsHarmless) {
    Rig rig;
    SimplePlan plan(0, 1, 0);
    ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
    rig.clock.advance(100);
    rig.link.inject(QByteArray(5000, char(0xAA)));
    rig.link.inject(QByteArray(3, char(0x00)));
    rig.clock.advance(20000);
    EXPECT_EQ(rig.failures, 1);
    EXPECT_TRUE(plan.replies.empty());
}

// A second Read or Write while the first waits between two attempts is refused with the busy
// text; the first still makes its four attempts and reports once.
TEST(Engine, ATransferStaysBusyThroughThePausesBetweenAttempts) {
    // The first attempt's last byte goes out at 85 ms, so its 1000 ms time-out ends at 1085, and
    // the second attempt starts at 2600. That attempt times out at 3670 and waits until 5185. 1600
    // and 2100 fall in the first pause, 4000 in the second.
    for (const int secondAtMs : {1600, 2100, 4000}) {
        SCOPED_TRACE(secondAtMs);
        Rig rig;
        SimplePlan plan(0x0E20, 5, 0), other(0x0E20, 5, 0);
        ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
        rig.clock.advance(secondAtMs);
        EXPECT_TRUE(rig.engine->busy());
        EXPECT_FALSE(rig.presenter->start(Direction::Read, other));
        EXPECT_EQ(rig.prompt.lastText(), "Read-write operating with transceiver .");
        // CloseBox is refused like the other buttons while the read waits between attempts.
        EXPECT_TRUE(rig.presenter->refuseIfBusy(BusyButton::CloseBox));
        EXPECT_EQ(other.begins, 0);
        rig.clock.advance(20000);
        EXPECT_EQ(linkRequestStarts(rig.link).size(), 4u);
        EXPECT_EQ(rig.failures, 1);
        EXPECT_EQ(rig.state.panel(2), "Communication fault.");
        EXPECT_FALSE(rig.engine->busy());
        EXPECT_FALSE(rig.link.isOpen());
    }
}

// Identification replies as they arrive on the line: the bare 8-byte reply, one stray byte,
// and a factory reply with stray bytes in front delivered one byte a millisecond.
TEST(Engine, IdentificationRepliesAreJudgedWhenWhole) {
    // The 8-byte short reply with no lead byte.
    const QByteArray bare("\xAA\x01\x03\x06\x01\x07\x04\xBB", 8);
    // Laid out like factoryReply in the identification tests, after two stray bytes. Counted from
    // 0xAA, the channel total 16 sits at 29, the variant 2 at 30 and the closing 0x55 at 51.
    QByteArray factory = QByteArray("\x11\x11", 2) + char(0xAA) +
                         QByteArray("\x04\x00\x00\x04\x07\x00\x04\x00\x00\x04\x07\x00", 12) +
                         "TRVL" + QByteArray(12, '0') + char(16) + char(2) + QByteArray(20, '\0') +
                         char(0x55) + QByteArray(2, '\0');
    ASSERT_EQ(factory.size(), 56);
    struct Case {
        const char* name;
        TransferProfile profile;
        QByteArray reply;
        bool links;
    } cases[] = {
        {"bare short reply", TransferProfile::options(), bare, true},
        {"one byte before", TransferProfile::options(), QByteArray(1, '\x06') + bare, true},
        {"two bytes before", TransferProfile::options(), QByteArray(2, '\x11') + bare, false},
        {"factory reply, two bytes before", TransferProfile::alignment(), factory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.profile);
        SimplePlan plan(0x3C00, 2, 0);
        QByteArray line;  // what the radio still has to say, one byte a millisecond
        bool answered = false;
        // Stands in for the radio. It queues the identification reply once, for the first link
        // request only, and a block reply whenever the written bytes end in a read request. The
        // loop below hands the queue out one byte per millisecond.
        rig.link.responder = [&](const QByteArray&) {
            if (rig.link.written.endsWith(Link_request()) && !answered) {
                answered = true;
                line += c.reply;
            }
            const QByteArray& w = rig.link.written;
            // Matching on the tail's 0x53 and 0x40 catches read requests with or without the
            // leading acknowledgement.
            if (w.size() >= 4 && quint8(w.at(w.size() - 1)) == 0x40 &&
                quint8(w.at(w.size() - 4)) == 0x53) {
                line += readReplyFor(quint16((quint8(w.at(w.size() - 3)) << 8) |
                                             quint8(w.at(w.size() - 2))));
            }
        };
        ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
        // Only the first attempt is answered: a refused reply shows as no reply at all.
        for (int t = 0; t < 2500 && rig.finished + rig.failures == 0; ++t) {
            if (!line.isEmpty()) {
                rig.link.inject(line.left(1));
                line.remove(0, 1);
            }
            rig.clock.advance(1);
        }
        if (c.links) {
            EXPECT_EQ(plan.replies.size(), 2u);
            EXPECT_EQ(rig.finished, 1);
            EXPECT_EQ(linkRequestStarts(rig.link).size(), 1u);
        } else {
            EXPECT_TRUE(plan.replies.empty());
        }
    }
}

// A read reply carrying another block's address is a failed attempt: once, and the read
// recovers whole; always, and the read fails after its four attempts.
TEST(Engine, AReplyForAnotherBlockIsAFailedAttempt) {
    // In the once case only the second read overall gets a wrong reply, because reads counts
    // across attempts; in the always case every read does.
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "once");
        Rig rig;
        SimplePlan plan(0x0E20, 3, 0);
        int reads = 0;
        std::optional<Failure> why;
        QObject::connect(rig.engine.get(), &TransferEngine::failed,
                         [&](Direction, Failure f) { why = f; });
        QByteArray answer;  // said a millisecond after the request
        rig.link.responder = [&](const QByteArray&) {
            QByteArray& w = rig.link.written;
            if (w.endsWith(Link_request())) {
                // Clearing written after each match keeps the tail checks from matching an old
                // request again.
                w.clear();
                answer = kShortReply;
            } else if (w.endsWith(char(0x40)) && w.size() >= 4) {
                const quint16 a = quint16((quint8(w.at(w.size() - 3)) << 8) |
                                          quint8(w.at(w.size() - 2)));
                w.clear();
                ++reads;
                // a + 0x40 is the next block's address, e.g. 0x0E60 for a read of 0x0E20.
                answer = readReplyFor(always || reads == 2 ? quint16(a + 0x40) : a);
            }
        };
        ASSERT_TRUE(rig.presenter->start(Direction::Read, plan));
        for (int t = 0; t < 20000; ++t) {
            // The queued answer goes out whole on the next loop pass; std::exchange leaves it
            // empty so each answer is injected once.
            if (!answer.isEmpty()) rig.link.inject(std::exchange(answer, QByteArray()));
            rig.clock.advance(1);
        }
        if (always) {
            EXPECT_EQ(rig.failures, 1);
            EXPECT_EQ(why, Failure::WrongAddress);
            EXPECT_EQ(rig.finished, 0);
            EXPECT_EQ(linkRequestStarts(rig.link).size(), 4u);
            EXPECT_TRUE(plan.replies.empty());
            EXPECT_EQ(rig.state.panel(2), "Communication fault.");
        } else {
            EXPECT_EQ(rig.finished, 1);
            EXPECT_EQ(linkRequestStarts(rig.link).size(), 2u);
            // The first attempt's one good reply, then all three again.
            ASSERT_EQ(plan.replies.size(), 4u);
            // The failed attempt kept its good 0x0E20 reply, and the retry adds 0x0E20, 0x0E60 and
            // 0x0EA0. Index 1 is therefore 0x0E20 again and index 3 is 0x0EA0.
            EXPECT_EQ(replyAddress(plan.replies[1]), 0x0E20);
            EXPECT_EQ(replyAddress(plan.replies[3]), 0x0EA0);
        }
    }
}
