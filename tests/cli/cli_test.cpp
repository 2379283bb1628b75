// corvane-cli in-process, against the simulated radio on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <array>
#include <map>

#include "cli_support.h"
#include "dtmf_filler.h"
#include "frame_log.h"
#include "pty_radio.h"
#include "core/app_state.h"
#include "app/area_registry.h"

using namespace corvane;
using namespace corvane::test::cli;
using corvane::sim::PtyRadio;
using corvane::sim::RadioCore;
using corvane::sim::ReplyForm;
using corvane::test::writtenBytes;

// Runs identify once per reply form against a fresh simulated radio, checking that the printed
// summary carries the fields that form reports. The expected lines follow from the identity set
// below: only the Short case keeps B at 136-174, and all three report 16 channels.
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
            // Only the Short form gets a B band equal to A; the Long case expects "B band: 400-470
            // MHz", so the other forms get 400-470 here.
            core.identity.bLow = c.form == ReplyForm::Short ? 136 : 400;
            core.identity.bHigh = c.form == ReplyForm::Short ? 174 : 470;
            core.identity.channels = 16;
        });
        radio.start();
        // --reply names the form the tool is to expect, so each case passes the word matching the
        // simulator's form.
        const Result r = runCli({"identify", "--device", radio.devicePath(), "--reply", c.reply});
        EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
        for (const QString& line : c.expected) EXPECT_TRUE(r.out.contains(line)) << r.out.toStdString();
        // Stopped inside the loop so each case's radio is shut down before the next one is opened.
        radio.stop();
    }
}

// Checks the --trace file written during a plain identify.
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
    // An identify exchange is one transmitted run and one received run, so exactly two non-empty
    // lines are expected. Any extra run, such as a retry, would fail here.
    ASSERT_EQ(lines.size(), 2);
    // Only the end of the line is compared, since the line begins with a time stamp that changes
    // on each run.
    EXPECT_TRUE(lines[0].trimmed().endsWith("TX 50 AA BB 47 52 41 4D 02")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" RX 06 AA")) << lines[1].toStdString();
    radio.stop();
}

TEST(Cli, ExitStatusesForUsagePortAndSilence) {
    // Each of these expects the usage status, not a port error, even where the device path "/x"
    // does not exist.
    EXPECT_EQ(runCli({}).status, cli::kUsage);
    EXPECT_EQ(runCli({"frobnicate"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"identify"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"identify", "--device", "/x", "--reply", "medium"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"read", "nosuch", "--device", "/x", "--out", "/tmp/x.chann"}).status, cli::kUsage);
    const Result help = runCli({"--help"});
    EXPECT_EQ(help.status, cli::kOk);
    EXPECT_TRUE(help.out.contains("corvane-cli write AREA"));
    // The version line must be exactly the tool name, the build's version and a newline.
    EXPECT_EQ(runCli({"--version"}).out, QStringLiteral("corvane-cli %1\n").arg(CORVANE_VERSION));

    // A device path that does not exist is a port error, not a usage error, and the message says
    // so.
    const Result missing = runCli({"identify", "--device", "/dev/corvane-none"});
    EXPECT_EQ(missing.status, cli::kPortError);
    EXPECT_TRUE(missing.err.contains("does not exist")) << missing.err.toStdString();

    PtyRadio radio;
    ASSERT_TRUE(radio.open());
    // A silent radio never answers, so identify ends as a transfer failure with the
    // communication-fault message.
    radio.withCore([](RadioCore& c) { c.faults.silent = true; });
    radio.start();
    const Result silent = runCli({"identify", "--device", radio.devicePath()});
    EXPECT_EQ(silent.status, cli::kTransferFailed);
    EXPECT_TRUE(silent.err.contains("Communication fault.")) << silent.err.toStdString();
    radio.stop();
}

// Parameterised by area name; each value is passed to makeArea and to the tool as AREA.
class CliArea : public ::testing::TestWithParam<QString> {};

// read AREA saves what the radio holds; write AREA of that file into a blank radio stores the
// very same bytes, and reading that radio back gives the same file again.
TEST_P(CliArea, ReadThenWriteCarriesTheRadioImageExactly) {
    const QString area = GetParam();
    AppState scratch;
    // The file suffix comes from the area's editor, so the files read and written carry the name
    // that area accepts.
    const QString suffix = makeArea(area, scratch)->fileSuffix();
    QTemporaryDir dir;
    const QString file = dir.filePath("a" + suffix), again = dir.filePath("b" + suffix);
    const Memory demo = demoMemory();

    // Built from the area, so the radio answers in the reply form that area's editor expects.
    Radio source(area, demo);
    source.pty.start();
    Result r = runCli({"read", area, "--device", source.path(), "--out", file});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    source.pty.stop();
    EXPECT_EQ(source.memory(), demo);  // a read changes nothing

    const Memory blank = blankMemory();
    Radio target(area, blank);
    target.pty.start();
    QStringList write = {"write", area, "--device", target.path(), "--in", file, "--verify"};
    // Only the alignment area needs this: the helper checks that the write is refused with no
    // frame sent, then appends --force so the next run goes through.
    if (area == "alignment") expectRefusedUntilForced(write, target);
    r = runCli(write);
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    const Memory written = target.memory();
    // writtenBytes maps each address carried by the target's write frames to its byte.
    const auto stored = writtenBytes(target.frames());
    // An empty map would make the loop below pass trivially, so at least one written byte is
    // required.
    ASSERT_FALSE(stored.empty());
    // The DTMF editor writes 128 filler bytes of its own, from the clock; every other byte
    // is the radio's own content.
    const auto filler = [&](int a) {
        return area == "dtmf" && a >= test::kDtmfFillerStart && a < test::kDtmfFillerEnd;
    };
    // Each address not carried by any write frame must still hold the blank 0xFF. Each written
    // address must match the demo image, except DTMF filler addresses, which may hold anything.
    for (int a = 0; a < RadioCore::kMemorySize; ++a) {
        const auto it = stored.find(a);
        if (it == stored.end()) {
            EXPECT_EQ(written[size_t(a)], 0xFF) << "address " << a << " was not written";
        } else if (!filler(a)) {
            EXPECT_EQ(it->second, demo[size_t(a)]) << "address " << a;
        }
    }

    // Reading the target back must give the first file again. For DTMF the filler is stripped from
    // both files first, since it differs between writes.
    r = runCli({"read", area, "--device", target.path(), "--out", again});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    QByteArray before = fileContent(file), after = fileContent(again);
    if (area == "dtmf") {
        before = test::withoutDtmfFiller(before);
        after = test::withoutDtmfFiller(after);
    }
    EXPECT_EQ(after, before) << area.toStdString();
    target.pty.stop();
}

// Runs the round-trip test for all seven areas. The name generator renames 2tone and 5tone to
// twotone and fivetone and keeps the other names as given.
INSTANTIATE_TEST_SUITE_P(EveryArea, CliArea,
                         ::testing::Values("channels", "options", "dtmf", "2tone", "5tone", "fm",
                                           "alignment"),
                         [](const auto& info) {
                             return info.param == "2tone"   ? std::string("twotone")
                                    : info.param == "5tone" ? std::string("fivetone")
                                                            : info.param.toStdString();
                         });

TEST(Cli, VerifyCatchesAWriteTheRadioForgot) {
    QTemporaryDir dir;
    const QString file = dir.filePath("demo.chann");
    ASSERT_EQ(readDemoChannels(file), cli::kOk);
    // forget 0 is the control run, which must pass verification. With forget 1 the radio drops a
    // write, and --verify must report the difference.
    for (int forget : {0, 1}) {
        const Memory blank = blankMemory();
        Radio radio("channels", blank);
        radio.pty.withCore([&](RadioCore& c) { c.faults.forgetWrite = forget; });
        radio.pty.start();
        const Result r =
            runCli({"write", "channels", "--device", radio.path(), "--in", file, "--verify"});
        if (forget == 0) {
            EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.status, cli::kVerifyDiffers);
            EXPECT_TRUE(r.err.contains("verification found")) << r.err.toStdString();
            // The first write frame carries channel 0 to address 0.
            EXPECT_TRUE(r.err.contains("address 0x0000: written")) << r.err.toStdString();
        }
    }
}

TEST(Cli, BackupSavesTheRadioBeforeWritingAndAFailedReadKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString demoFile = dir.filePath("demo.chann"), backup = dir.filePath("backup.chann");
    // The same radio is read into demoFile first, so the backup taken later can be compared with
    // it byte for byte.
    Radio source("channels", demoMemory());
    source.pty.start();
    ASSERT_EQ(runCli({"read", "channels", "--device", source.path(), "--out", demoFile}).status,
              cli::kOk);

    // A one-channel file written over the demo radio, with a backup first.
    const QString one = dir.filePath("one.chann");
    {
        QFile f(one);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file holding a single channel, used to overwrite the start of the demo radio's memory.
        f.write(" 1 \r\n 0  0  80  67  0  0  80  67  0  0  0  0  0  0  0  68  10  11  255  255  255  255 \r\n");
    }
    // With --backup the radio is read into the backup file before anything is written. The backup
    // therefore equals the earlier read of the untouched demo radio.
    Result r = runCli({"write", "channels", "--device", source.path(), "--in", one, "--backup", backup});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_EQ(fileContent(backup), fileContent(demoFile));
    // Bytes 0 and 3 now hold the one-channel file's values instead of the demo content.
    EXPECT_EQ(source.memory()[0], 0x00);
    EXPECT_EQ(source.memory()[3], 0x43);
    source.pty.stop();

    // A silent radio: no backup, nothing written, and the existing files are untouched.
    Radio silent("channels", demoMemory());
    silent.pty.withCore([](RadioCore& c) { c.faults.silent = true; });
    silent.pty.start();
    // The backup read fails first, so the write never starts and the message says nothing was
    // written.
    r = runCli({"write", "channels", "--device", silent.path(), "--in", one, "--backup", backup});
    EXPECT_EQ(r.status, cli::kTransferFailed);
    EXPECT_TRUE(r.err.contains("nothing was written")) << r.err.toStdString();
    // The failed backup read must leave the existing backup file as it was.
    EXPECT_EQ(fileContent(backup), fileContent(demoFile));
    // A plain read from the silent radio must also fail without replacing the file at --out.
    r = runCli({"read", "channels", "--device", silent.path(), "--out", backup});
    EXPECT_EQ(r.status, cli::kTransferFailed);
    EXPECT_EQ(fileContent(backup), fileContent(demoFile));
    // No write frame reached the silent radio in either run.
    EXPECT_TRUE(writtenBytes(silent.frames()).empty());
}

// Files with too few values, non-numeric text or a .chann name are all refused for the options
// area as usage errors. None of them may start radio traffic.
TEST(Cli, AFileThatDoesNotFitStartsNoRadioTraffic) {
    QTemporaryDir dir;
    Radio radio("options", demoMemory());
    radio.pty.start();
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"short.menu", " 1  2  3 \r\n"},
        {"words.menu", "hello"},
        {"wrong.chann", " 1 \r\n"},
    };
    for (const Case& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        const Result r = runCli({"write", "options", "--device", radio.path(), "--in", f.fileName()});
        EXPECT_EQ(r.status, cli::kUsage) << c.name;
        EXPECT_FALSE(r.err.isEmpty());
    }
    // A missing input file is likewise a usage error.
    EXPECT_EQ(runCli({"write", "options", "--device", radio.path(), "--in", dir.filePath("none.menu")})
                  .status,
              cli::kUsage);
    // Checked once after every case, so no case sent even a single frame.
    EXPECT_TRUE(radio.frames().isEmpty());
}

TEST(Cli, CsvExportThenImportGivesTheSameChannelFile) {
    QTemporaryDir dir;
    const QString chann = dir.filePath("demo.chann"), csv = dir.filePath("demo.csv"),
                  back = dir.filePath("back.chann");
    ASSERT_EQ(readDemoChannels(chann), cli::kOk);

    Result r = runCli({"csv-export", chann, "--out", csv});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    r = runCli({"csv-import", csv, "--out", back});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Export then import must reproduce the channel file byte for byte.
    EXPECT_EQ(fileContent(back), fileContent(chann));

    // Without --out the CSV goes to standard output.
    r = runCli({"csv-export", chann});
    EXPECT_EQ(r.out.toUtf8(), fileContent(csv));

    // Rows outside the band are reported one line each; a file with none left is refused.
    r = runCli({"csv-import", csv, "--out", back, "--band", "430,440"});
    EXPECT_EQ(r.status, cli::kOk);
    EXPECT_TRUE(r.err.contains("skipped row 2: receive frequency 446.006250 is out of range"))
        << r.err.toStdString();
    const QByteArray before = fileContent(back);
    // A 136-174 MHz band leaves no rows, so the import is refused and the file written by the
    // previous run stays as it was.
    r = runCli({"csv-import", csv, "--out", back, "--band", "136,174"});
    EXPECT_EQ(r.status, cli::kUsage);
    EXPECT_EQ(fileContent(back), before);
    // A band of a single value, an output named .csv and exporting a CSV file are each refused as
    // usage errors.
    EXPECT_EQ(runCli({"csv-import", csv, "--out", back, "--band", "440"}).status, cli::kUsage);
    EXPECT_EQ(runCli({"csv-import", csv, "--out", dir.filePath("x.csv")}).status, cli::kUsage);
    EXPECT_EQ(runCli({"csv-export", csv}).status, cli::kUsage);
}

// Every outcome the window would show as failed, incomplete or refused is a non-zero exit
// with its reason, and the file named by --out is left as it was.
TEST(Cli, NoFailureIsReportedAsSuccess) {
    QTemporaryDir dir;
    const QString uhf = dir.filePath("uhf.chann");
    ASSERT_EQ(readDemoChannels(uhf), cli::kOk);
    const struct {
        const char* name;
        QString area;
        std::function<void(RadioCore&)> radio;
        QStringList args;  // after AREA; "OUT" and "IN" stand for files
        int status;
        const char* says;
    } cases[] = {
        {"every reply for another block", "fm",
         [](RadioCore& c) { c.faults.misaddressAll = true; }, {"read", "OUT"}, cli::kTransferFailed,
         "another block"},
        {"an A band that gives no alignment points", "alignment",
         [](RadioCore& c) {
             // A low edge above the high edge gives an empty A band, from which no alignment
             // points can be derived.
             c.identity.aLow = 470;
             c.identity.aHigh = 400;
         },
         {"read", "OUT"}, cli::kTransferFailed, "gives no alignment points"},
        {"a UHF channel file for a VHF radio", "channels",
         [](RadioCore& c) {
             // Makes the radio VHF-only, so the demo channel file read earlier falls outside the
             // radio's range and the write is refused.
             c.identity.aLow = c.identity.bLow = 136;
             c.identity.aHigh = c.identity.bHigh = 174;
         },
         {"write", "IN"}, cli::kUsage, "outside 136 to 175 MHz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState scratch;
        // Seeded with "keep me" under the area's suffix, so any overwrite by a failing run shows
        // up in the check below.
        const QString out = dir.filePath(QStringLiteral("old") + makeArea(c.area, scratch)->fileSuffix());
        {
            QFile f(out);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        Radio radio(c.area, demoMemory());
        radio.pty.withCore(c.radio);
        radio.pty.start();
        // Command, then AREA, then the device; the second entry of c.args chooses --out with the
        // seeded file or --in with the UHF file.
        QStringList args{c.args[0], c.area, "--device", radio.path()};
        if (c.args[1] == "OUT") args << "--out" << out;
        else args << "--in" << uhf;
        const Result r = runCli(args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("COM1")) << r.err.toStdString();
        EXPECT_EQ(fileContent(out), "keep me");
        // No case may have written anything to the radio.
        EXPECT_TRUE(writtenBytes(radio.frames()).empty());
    }
}

// The device as the user names it: a relative path works, and a missing one is named as given.
TEST(Cli, DevicesAreNamedAsTheUserGaveThem) {
    QTemporaryDir dir;
    PtyRadio radio;
    ASSERT_TRUE(radio.open());
    radio.start();
    const QString link = dir.filePath("cable");
    // A symbolic link to the pseudo-terminal, reached below by a relative name.
    ASSERT_TRUE(QFile::link(radio.devicePath(), link));
    const QString before = QDir::currentPath();
    // Changes the working directory so that "cable" resolves to the link. The old directory is
    // restored before the radio stops.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Result r = runCli({"identify", "--device", "cable"});
    EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
    r = runCli({"identify", "--device", "/dev/corvane-none"});
    EXPECT_EQ(r.status, cli::kPortError);
    // The message starts with the tool name and repeats the missing path exactly as it was given.
    EXPECT_TRUE(r.err.startsWith("corvane-cli: cannot open /dev/corvane-none: the device does not exist"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("COM1"));
    // The message must not contain the full-width exclamation mark.
    EXPECT_FALSE(r.err.contains(QString::fromUtf8("！")));
    QDir::setCurrent(before);
    radio.stop();
}
