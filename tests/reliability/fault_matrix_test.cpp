// Every area's read and write through the real engine, QSerialPort and a pseudo-terminal,
// against a simulated radio that puts one fault on the line: the transfer either recovers
// with exact data or fails the window's way and leaves the editor's content as it was.
//
// The editor's identification goes through on a healthy line first; the fault is switched on
// after it, so it hits the area's own exchange (which starts again with a link request and
// the identification of the area's form). The cases of one area run side by side, each on a
// thread of its own with its own radio, so the retry delays (up to 3 s) add up only once.
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "area_session.h"
#include "signalling/dtmf_area.h"
#include "app/area_registry.h"

using namespace corvane;
using corvane::link::Direction;
using corvane::link::FailureReport;
using corvane::link::IdentForm;
using corvane::sim::Faults;
using corvane::test::AreaSession;
using Memory = AreaSession::Memory;

namespace {

/// Channels the channel editor shows in these runs: enough for every demo channel and some
/// empty ones, and a write that stays within seconds at the 5 ms pace.
constexpr int kChannels = 20;

enum class Expect {
    Completes,          ///< completes at the first attempt
    Recovers,           ///< completes after a retry
    Fails,              ///< reported after the last retry
    FailsUnlessFactory  ///< the factory reply takes it, the short and long ones refuse
};

struct FaultCase {
    const char* name;
    Faults faults;
    bool read;
    bool write;
    Expect expect;
    bool cableOut = false;  ///< the radio hangs up: afterwards a healthy radio is plugged in
};

// Frames the radio counts: 1 the editor's identification, 2 the area's link request, then the
// area's requests. Replies it counts: only those to read requests and write frames, so reply
// 3 is the third block or acknowledgement of the area.
const FaultCase kFaults[] = {
    {"no answer", Faults{.silent = true}, true, true, Expect::Fails},
    // The factory reply is searched for its 0xAA among the first 11 bytes; the short form
    // takes nine bytes and the long form fifty from the very first.
    {"two stray bytes before the identification", Faults{.strayBytes = 2}, true, true,
     Expect::FailsUnlessFactory},
    {"wrong identification code", Faults{.wrongIdent = true}, true, true, Expect::Fails},
    {"identification without its closing byte", Faults{.missingClose = true}, true, true,
     Expect::Fails},
    {"third reply dropped", Faults{.dropReply = 3}, true, true, Expect::Recovers},
    // An acknowledgement is one byte: cut short it is dropped, as in the row above.
    {"third reply cut short", Faults{.truncateReply = 3}, true, false, Expect::Recovers},
    {"junk before every acknowledgement", Faults{.junkBeforeAck = 3}, false, true,
     Expect::Completes},
    {"line closed after five frames", Faults{.closeAfterFrames = 5}, true, true, Expect::Fails,
     true},
    {"third reply for the next block", Faults{.misaddressReply = 3}, true, false,
     Expect::Recovers},
    {"every reply for the next block", Faults{.misaddressAll = true}, true, false, Expect::Fails},
    // The short reply is judged on its eight bytes when nothing goes ahead of it.
    {"identification with nothing ahead of it", Faults{.bareShortReply = true}, true, true,
     Expect::Completes},
};

const Faults kHealthy{};

/// What one run left behind, taken on its own thread and checked on the main one.
struct Attempt {
    Attempt(QString what, Direction d, const FaultCase* f = nullptr)
        : name(std::move(what)), direction(d), fault(f) {}

    QString name;
    Direction direction;
    const FaultCase* fault;  // nullptr: a clean run

    QString setupError;
    bool completed = false;
    bool hung = false;
    QByteArray before, after;  // the area's file before and after the transfer
    Memory memory{};           // the radio memory afterwards
    int linkRequests = 0;
    QString panel2;
    QStringList prompts;
    int progress = -1;
    QString label;
    bool portOpen = false;
    // Cable out: the same transfer afterwards, with a healthy radio on the line.
    bool laterCompleted = false;
    QByteArray laterFile;
    Memory laterMemory{};
};

/// The DTMF area fills its unused blocks with bytes derived from the clock's seconds; holding
/// the clock still lets files and memories of different moments compare.
void holdClock(RadioArea& area) {
    if (auto* dtmf = dynamic_cast<dtmf::DtmfArea*>(&area)) dtmf->model().seconds = [] { return 30; };
}

/// Where two files first differ, by line; empty when they are the same.
std::string fileDifference(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> a = expected.split('\n'), b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ": expected \"" + a.value(i).trimmed().toStdString() +
                   "\", got \"" + b.value(i).trimmed().toStdString() + "\"";
    }
    return {};
}

Memory demoMemory(const QString& area) {
    Memory m;
    m.fill(0xFF);
    AppState state;
    makeArea(area, state)->fillDemo(m.data());
    return m;
}

Memory blankMemory() {
    Memory m;
    m.fill(0xFF);
    return m;
}

/// Runs one transfer as the tool does: identification, the area set up, the file loaded for
/// a write, the fault switched on, the transfer. Reads start from a demo radio, writes put
/// `file` on a blank one.
void perform(const QString& areaName, const QByteArray& file, Attempt& r) {
    const bool write = r.direction == Direction::Write;
    const Memory start = write ? blankMemory() : demoMemory(areaName);
    AreaSession s(areaName);
    holdClock(*s.area);
    s.state.setChannTotal(kChannels);
    const auto setUp = [&] {
        // The radio paces its bytes as the line does, so replies arrive in pieces as they
        // do from a real radio.
        if (!s.plugRadio(start, true)) return QStringLiteral("no pseudo-terminal");
        if (!s.identify()) {
            QStringList heard;
            s.radio->withCore([&](sim::RadioCore& c) { heard = c.frameLog(); });
            return QStringLiteral("the identification on a healthy line failed (panel 2: %1; "
                                  "hung: %2; the radio heard: %3)")
                .arg(s.state.panel(2))
                .arg(s.hung)
                .arg(heard.join(QStringLiteral(" | ")));
        }
        return QString();
    };
    r.setupError = setUp();
    if (!r.setupError.isEmpty()) return;
    s.area->prepare();
    number_file::Error e;
    if (write && !s.area->loadBytes(file, &e)) {
        r.setupError = QStringLiteral("file refused: ") + e.eng;
        return;
    }
    if (write && !s.area->canWrite(&e)) {
        r.setupError = QStringLiteral("write refused: ") + e.eng;
        return;
    }
    r.before = s.area->saveBytes();
    s.radio->withCore([&](sim::RadioCore& c) { c.faults = r.fault ? r.fault->faults : kHealthy; });

    r.completed = s.transfer(r.direction);
    r.hung = s.hung;
    r.after = s.area->saveBytes();
    r.panel2 = s.state.panel(2);
    for (const auto& entry : s.prompt.entries) r.prompts << entry.text;
    r.progress = s.lastProgress;
    r.label = s.lastLabel;
    r.portOpen = s.serial.isOpen();
    s.radio->withCore([&](sim::RadioCore& c) {
        r.memory = c.memory();
        const QStringList& log = c.frameLog();
        r.linkRequests = int(std::count_if(log.begin(), log.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("link "));
        }));
    });

    if (r.fault && r.fault->cableOut) {
        if (!s.plugRadio(start, true) || !s.identify()) return;
        r.laterCompleted = s.transfer(r.direction);
        r.laterFile = s.area->saveBytes();
        s.radio->withCore([&](sim::RadioCore& c) { r.laterMemory = c.memory(); });
    }
}

/// Index of the first byte where two memories differ, or -1.
int firstDifference(const Memory& a, const Memory& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return int(i);
    return -1;
}

Expect expectation(const FaultCase& f, IdentForm form) {
    if (f.expect != Expect::FailsUnlessFactory) return f.expect;
    return form == IdentForm::Factory ? Expect::Completes : Expect::Fails;
}

/// The window's own report of a transfer that failed after its last retry.
void expectFailureReport(FailureReport how, const Attempt& r) {
    const QString fault = QStringLiteral("Communication fault.");
    switch (how) {
        case FailureReport::StatusPanel:
            EXPECT_EQ(r.panel2, fault);
            EXPECT_TRUE(r.prompts.isEmpty()) << r.prompts.join(" | ").toStdString();
            break;
        case FailureReport::MessageBox:
            EXPECT_EQ(r.prompts, QStringList{QStringLiteral("Fail connect with transceiver.")});
            EXPECT_EQ(r.progress, 0);
            EXPECT_EQ(r.label, fault);
            break;
        case FailureReport::PanelAndZeroBar:
            EXPECT_EQ(r.panel2, fault);
            EXPECT_EQ(r.progress, 0);
            EXPECT_TRUE(r.prompts.isEmpty()) << r.prompts.join(" | ").toStdString();
            break;
    }
}

class FaultMatrix : public ::testing::TestWithParam<QString> {};

TEST_P(FaultMatrix, EveryFaultRecoversExactlyOrFailsWithoutChangingTheEditor) {
    const QString areaName = GetParam();
    AppState scratch;
    const auto probe = makeArea(areaName, scratch);
    holdClock(*probe);
    const link::TransferProfile profile = probe->profile();
    probe->prepare();
    const QByteArray prepared = probe->saveBytes();

    // The reference: a clean read of the demo radio, the file every write then sends.
    Attempt clean(QStringLiteral("clean read"), Direction::Read);
    perform(areaName, {}, clean);
    ASSERT_TRUE(clean.setupError.isEmpty()) << clean.setupError.toStdString();
    ASSERT_TRUE(clean.completed);
    const QByteArray file = clean.after;
    ASSERT_NE(file, prepared) << "the demo radio must hold something the editor does not";

    std::vector<Attempt> runs;
    runs.emplace_back(QStringLiteral("clean write"), Direction::Write);
    for (const FaultCase& f : kFaults) {
        if (f.read) runs.emplace_back(QString::fromLatin1(f.name), Direction::Read, &f);
        if (f.write) runs.emplace_back(QString::fromLatin1(f.name), Direction::Write, &f);
    }
    std::vector<std::unique_ptr<QThread>> threads;
    for (Attempt& r : runs) {
        threads.emplace_back(QThread::create([&areaName, &file, &r] { perform(areaName, file, r); }));
        threads.back()->start();
    }
    for (auto& t : threads) t->wait();

    const Attempt& cleanWrite = runs.front();
    ASSERT_TRUE(cleanWrite.setupError.isEmpty()) << cleanWrite.setupError.toStdString();
    ASSERT_TRUE(cleanWrite.completed);
    ASSERT_NE(firstDifference(cleanWrite.memory, blankMemory()), -1) << "the write changed nothing";
    const Memory written = cleanWrite.memory;

    for (const Attempt& r : runs) {
        if (!r.fault) continue;
        const bool write = r.direction == Direction::Write;
        SCOPED_TRACE((areaName + QStringLiteral(" ") + (write ? "write" : "read") +
                      QStringLiteral(", ") + r.name)
                         .toStdString());
        ASSERT_TRUE(r.setupError.isEmpty()) << r.setupError.toStdString();
        EXPECT_FALSE(r.hung);
        EXPECT_FALSE(r.portOpen);
        // What the editor holds changes only through a completed read.
        const Expect expect = expectation(*r.fault, profile.ident);
        if (write || expect == Expect::Fails) {
            EXPECT_EQ(fileDifference(r.before, r.after), "");
        }

        switch (expect) {
            case Expect::Completes:
            case Expect::Recovers:
                EXPECT_TRUE(r.completed);
                // The editor's identification and the area's link request, no retry.
                if (expect == Expect::Completes) {
                    EXPECT_EQ(r.linkRequests, 2);
                }
                if (write) {
                    EXPECT_EQ(firstDifference(r.memory, written), -1);
                } else {
                    EXPECT_EQ(fileDifference(file, r.after), "");
                }
                // The editor's identification, the area's link request, and one more per retry
                // (a machine under heavy load may need a retry even on a healthy line).
                if (expect == Expect::Recovers) {
                    EXPECT_GT(r.linkRequests, 2);
                }
                break;
            case Expect::Fails:
                EXPECT_FALSE(r.completed);
                expectFailureReport(profile.failure, r);
                // Refused identifications: the first attempt and every retry asked again.
                if (!r.fault->cableOut) {
                    EXPECT_EQ(r.linkRequests, 2 + link::TransferProfile::kRetries);
                }
                break;
            case Expect::FailsUnlessFactory: break;
        }
        if (r.fault->cableOut) {
            EXPECT_TRUE(r.laterCompleted) << "no transfer after the cable came back";
            if (write) {
                EXPECT_EQ(firstDifference(r.laterMemory, written), -1);
            } else {
                EXPECT_EQ(fileDifference(file, r.laterFile), "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, FaultMatrix, ::testing::ValuesIn(areaNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return "area_" + info.param.toStdString();
                         });

}  // namespace
