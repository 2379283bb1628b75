// corvane-cli in-process, against the simulated radio on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli/cli.h"
#include "pty_radio.h"

using namespace corvane;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;

namespace {

struct Result {
    int status;
    QString out;
    QString err;
};

Result runCli(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = cli::run(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

}  // namespace

TEST(Cli, IdentifyPrintsWhatEachReplyFormReports) {
    struct Case {
        ReplyForm form;
        const char* reply;
        QStringList expected;
    } cases[] = {
        {ReplyForm::Short, "short", {"A band: 136-174 MHz", "B band: 136-174 MHz"}},
        {ReplyForm::Long, "long", {"B band: 400-470 MHz", "Panel 6: 10.21.3.4"}},
        {ReplyForm::Factory, "factory", {"Panel 2: ZT-40", "Channels: 16"}},
    };
    for (const Case& c : cases) {
        PtyRadio radio;
        ASSERT_TRUE(radio.open());
        radio.withCore([&](RadioCore& core) {
            core.identity.form = c.form;
            core.identity.aLow = 136;
            core.identity.aHigh = 174;
            core.identity.bLow = c.form == ReplyForm::Short ? 136 : 400;
            core.identity.bHigh = c.form == ReplyForm::Short ? 174 : 470;
            core.identity.channels = 16;
        });
        radio.start();
        const Result r = runCli({"identify", "--device", radio.devicePath(), "--reply", c.reply});
        EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
        for (const QString& line : c.expected) EXPECT_TRUE(r.out.contains(line)) << r.out.toStdString();
        radio.stop();
    }
}

TEST(Cli, TraceRecordsEveryByteRunWithATimeStamp) {
    PtyRadio radio;
    ASSERT_TRUE(radio.open());
    radio.start();
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    const Result r = runCli({"identify", "--device", radio.devicePath(), "--trace", trace});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].trimmed().endsWith("TX 50 AA BB 47 52 41 4D 02")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" RX 06 AA")) << lines[1].toStdString();
    radio.stop();
}

TEST(Cli, ExitStatusesForUsagePortAndSilence) {
    EXPECT_EQ(runCli({}).status, cli::kUsage);
    EXPECT_EQ(runCli({"frobnicate"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"identify"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"identify", "--device", "/x", "--reply", "medium"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"read", "nosuch", "--device", "/x", "--out", "/tmp/x.chann"}).status, cli::kUsage);
    const Result help = runCli({"--help"});
    EXPECT_EQ(help.status, cli::kOk);
    EXPECT_TRUE(help.out.contains("corvane-cli write AREA"));
    EXPECT_EQ(runCli({"--version"}).out, QStringLiteral("corvane-cli %1\n").arg(CORVANE_VERSION));

    const Result missing = runCli({"identify", "--device", "/dev/corvane-none"});
    EXPECT_EQ(missing.status, cli::kPortError);
    EXPECT_TRUE(missing.err.contains("does not exist")) << missing.err.toStdString();

    PtyRadio radio;
    ASSERT_TRUE(radio.open());
    radio.withCore([](RadioCore& c) { c.faults.silent = true; });
    radio.start();
    const Result silent = runCli({"identify", "--device", radio.devicePath()});
    EXPECT_EQ(silent.status, cli::kTransferFailed);
    EXPECT_TRUE(silent.err.contains("Communication fault.")) << silent.err.toStdString();
    radio.stop();
}
