// The whole radio through corvane-cli: backup, restore, diff and show, and several radios
// programmed at once, against simulated radios on pseudo-terminals.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "alignment/alignment_area.h"
#include "alignment/alignment_model.h"
#include "app/whole_radio.h"
#include "channels/channel_edits.h"
#include "channels/channels_area.h"
#include "cli_support.h"
#include "dtmf_filler.h"
#include "fm/fm_area.h"
#include "frame_log.h"
#include "options/options_area.h"
#include "signalling/dtmf_area.h"
#include "signalling/five_tone_area.h"
#include "signalling/five_tone_model.h"
#include "signalling/two_tone_area.h"
#include "signalling/two_tone_model.h"

using namespace corvane;
using namespace corvane::test::cli;

namespace {

/// A memory holding the demo content of these areas only, 0xFF elsewhere.
Memory demoOf(const QStringList& areas) {
    Memory m;
    // Every byte starts as 0xFF, so only the named areas' demo content differs from unwritten
    // memory.
    m.fill(0xFF);
    // A fresh default state for each call, so the demo content does not depend on any other test's
    // settings.
    AppState state;
    for (const QString& name : areas) makeArea(name, state)->fillDemo(m.data());
    return m;
}


void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    // An ASSERT inside a void helper returns only from this helper; the calling test carries on
    // after the failure is reported.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

/// The memories differ nowhere but in the DTMF editor's own filler bytes.
void expectSameMemory(const Memory& got, const Memory& want) {
    // Walks every address of the simulated memory and stops at the first mismatch, naming its
    // address.
    for (int a = 0; a < RadioCore::kMemorySize; ++a) {
        // The filler range is half-open: the start address is skipped, the end address is compared
        // again.
        if (a >= test::kDtmfFillerStart && a < test::kDtmfFillerEnd) continue;
        ASSERT_EQ(got[size_t(a)], want[size_t(a)]) << "address " << a;
    }
}

}  // namespace

// Each reply form offers its own areas; what a backup read, a restore onto a blank radio of
// that form puts back byte for byte, and each section is that area's own file.
TEST(WholeRadio, BackupThenRestoreCarriesEveryAreaByteForByte) {
    // Each case pairs a reply form with the areas a backup over it must save, in the order the
    // file lists them.
    const struct {
        ReplyForm form;
        QStringList areas;
        QStringList extra;  // backup options
        const char* reply;
    } cases[] = {
        {ReplyForm::Short, {"channels", "options", "dtmf", "fm"}, {}, "reply: short"},
        {ReplyForm::Long, {"2tone", "5tone"}, {}, "reply: long"},
        {ReplyForm::Factory, {"alignment"}, {"--with-alignment"}, "reply: factory"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const Memory demo = demoOf(c.areas);
        // The form's integer value names the file, so each case writes its own file in the one
        // directory.
        const QString file = dir.filePath(QStringLiteral("%1.corvane").arg(int(c.form)));
        Radio source(c.form, demo);
        source.pty.start();
        // The extra options go after the common ones; only the factory case adds any.
        Result r = runCli(QStringList{"backup", "--device", source.path(), "--out", file} + c.extra);
        ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
        // One identification learns the form; then each offered area's own exchange and link.
        const QStringList frames = source.frames();
        // One link for the identification, then two per area: for the short form's four areas that
        // is 1 + 2 * 4 = 9 link frames.
        EXPECT_EQ(frames.filter(QRegularExpression("^link")).size(), 1 + 2 * c.areas.size());
        // A backup only reads, so the simulated memory must still equal the demo content.
        EXPECT_EQ(source.memory(), demo);

        const QByteArray text = fileContent(file);
        // On failure only the first 300 bytes of the file are printed.
        EXPECT_TRUE(text.contains(c.reply)) << text.left(300).toStdString();
        number_file::Error e;
        const auto parsed = whole_radio::parse(text, &e);
        ASSERT_TRUE(parsed) << e.eng.toStdString();
        QStringList names;
        // The parsed sections are collected in file order, so the check below also checks their
        // order.
        for (const auto& [name, section] : parsed->sections) names << name;
        EXPECT_EQ(names, c.areas);

        // A section cut out is the file the area's own read saves.
        AppState scratch;
        // The area's own file suffix names the single-area file, as its own read would save it.
        const QString first = dir.filePath("first" + makeArea(c.areas.front(), scratch)->fileSuffix());
        r = runCli({"read", c.areas.front(), "--device", source.path(), "--out", first});
        ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
        // The section is dereferenced directly; the name check above has already shown it is
        // present.
        QByteArray own = fileContent(first), cut = *parsed->section(c.areas.front());
        // DTMF files carry the editor's own filler bytes, so both sides drop them before the byte
        // comparison.
        if (c.areas.front() == "dtmf") {
            own = test::withoutDtmfFiller(own);
            cut = test::withoutDtmfFiller(cut);
        }
        EXPECT_EQ(cut, own);
        source.pty.stop();

        // A blank target shows that every byte the restore must put back comes from the file.
        const Memory blank = blankMemory();
        Radio target(c.form, blank);
        target.pty.start();
        QStringList restore{"restore", "--device", target.path(), "--in", file, "--verify"};
        // The factory case first goes through expectRefusedUntilForced with this same command and
        // target.
        if (c.form == ReplyForm::Factory) expectRefusedUntilForced(restore, target);
        r = runCli(restore);
        ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
        // The report names the areas in the file's order, joined by a comma and a space.
        EXPECT_EQ(r.out, "Restored " + c.areas.join(", ") + "\n");
        // Compared byte for byte, apart from the DTMF filler range.
        expectSameMemory(target.memory(), demo);
        target.pty.stop();
    }
}

TEST(WholeRadio, RestoreRefusesOtherBandsAndStopsAtAFailedArea) {
    QTemporaryDir dir;
    const QStringList areas{"channels", "options", "dtmf", "fm"};
    const QString file = dir.filePath("uhf.corvane");
    {
        Radio source(ReplyForm::Short, demoOf(areas));
        source.pty.start();
        ASSERT_EQ(runCli({"backup", "--device", source.path(), "--out", file}).status, cli::kOk);
    }
    const Memory blank = blankMemory();

    // Bands of another radio: both named, nothing written.
    {
        Radio vhf(ReplyForm::Short, blank);
        // Set before start, so the radio reports an A band of 136-174 MHz against the file's
        // 400-470 MHz.
        vhf.pty.withCore([](RadioCore& c) {
            c.identity.aLow = 136;
            c.identity.aHigh = 174;
        });
        vhf.pty.start();
        const Result r = runCli({"restore", "--device", vhf.path(), "--in", file});
        EXPECT_EQ(r.status, cli::kUsage);
        // The error names both the radio's band and the band the file was saved from.
        EXPECT_TRUE(r.err.contains("A 136-174 MHz")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("A 400-470 MHz")) << r.err.toStdString();
        // A band mismatch is caught before any byte reaches the radio.
        EXPECT_TRUE(test::writtenBytes(vhf.frames()).empty());
    }

    // A radio that hangs up once the channels are written: options fail after their retries,
    // and the report says the channels were already written.
    QStringList healthy;
    {
        Radio radio(ReplyForm::Short, blank);
        radio.pty.start();
        ASSERT_EQ(runCli({"restore", "--device", radio.path(), "--in", file}).status, cli::kOk);
        healthy = radio.frames();
    }
    // The first write frame comes from the channels, the first area restored.
    const qsizetype firstWrite = healthy.indexOf(QRegularExpression("write .*"));
    // The next link after that first write opens the options exchange.
    const qsizetype optionsLink = healthy.indexOf(QRegularExpression("link.*"), firstWrite);
    ASSERT_GT(optionsLink, firstWrite);
    Radio radio(ReplyForm::Short, blank);
    // The frame index is zero-based, so closing after index + 1 frames lets the options link frame
    // through and nothing after it; if the link is at index 40, the radio hangs up after 41
    // frames.
    radio.pty.withCore([&](RadioCore& c) { c.faults.closeAfterFrames = int(optionsLink) + 1; });
    radio.pty.start();
    const Result r = runCli({"restore", "--device", radio.path(), "--in", file});
    EXPECT_EQ(r.status, cli::kTransferFailed);
    // Areas finished before the failure are named in the report.
    EXPECT_TRUE(r.err.contains("already written: channels\n")) << r.err.toStdString();
}

// Nothing of a damaged whole-radio file reaches a radio; the message names the line and section.
TEST(WholeRadio, DamagedFilesAreRefusedBeforeAnyTraffic) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.corvane");
    {
        // Only two areas are backed up, which keeps the file small enough to damage by hand.
        Radio source(ReplyForm::Short, demoOf({"options", "fm"}));
        source.pty.start();
        ASSERT_EQ(runCli({"backup", "--device", source.path(), "--out", good}).status, cli::kOk);
    }
    const QByteArray text = fileContent(good);
    const qsizetype fm = text.indexOf("[fm]");
    // The [fm] section must exist and must not start the file, or the cuts below would be
    // meaningless.
    ASSERT_GT(fm, 0);
    QByteArray badNumber = text;
    // fm + 6 skips "[fm]" and its CRLF; the next newline ends the section's first line, so the
    // first three characters of its second line become "abc".
    badNumber.replace(text.indexOf("\n", fm + 6) + 1, 3, "abc");
    const struct {
        const char* name;
        QByteArray content;
        const char* says;
    } cases[] = {
        {"newer format", QByteArray(text).replace("CORVANE RADIO FILE 1", "CORVANE RADIO FILE 7"),
         "line 1: format 7 is newer"},
        {"unknown section", QByteArray(text).replace("[fm]", "[gps]"), "unknown section [gps]"},
        {"repeated section", text + "\r\n[fm]\r\n" + text.mid(fm + 6), "section [fm] appears twice"},
        {"missing section", text.left(fm), "section [fm] is missing"},
        {"section that does not parse", badNumber, "section [fm]"},
        {"not a whole-radio file", "128\r\n", "line 1: not a whole-radio file"},
    };
    // One radio serves every case; frames are checked as empty after each case, so any traffic
    // would show.
    const Memory blank = blankMemory();
    Radio radio(ReplyForm::Short, blank);
    radio.pty.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file.
        const QString path = dir.filePath("bad.corvane");
        writeFile(path, c.content);
        const Result r = runCli({"restore", "--device", radio.path(), "--in", path});
        EXPECT_EQ(r.status, cli::kUsage);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_TRUE(radio.frames().isEmpty());
    }
}

// diff in plain words, one line per difference, for changes in every area.
TEST(WholeRadio, DiffSaysEachChangeInPlainWords) {
    const Memory demo = demoMemory();
    const struct {
        const char* area;
        std::function<void(RadioArea&)> change;
        QStringList lines;
    } cases[] = {
        {"channels",
         [](RadioArea& a) {
             // The expected lines show sheet row 6 as channel 5 and row 10 as channel 9.
             auto& sheet = static_cast<channels::ChannelsArea&>(a).sheet();
             // An ASSERT inside the lambda returns only from the lambda; the test still fails and
             // goes on.
             ASSERT_FALSE(channels::setCellText(sheet, 6, channels::ColRxFreq, "446.01250"));
             sheet.setChannel(10, std::nullopt);
         },
         {"channel 5: RX 439.05000 -> 446.01250", "channel 9: 462.56250 GMRS1 -> EMPTY"}},
        {"options",
         [](RadioArea& a) {
             static_cast<options::OptionsArea&>(a).model().setIndex(options::List::Sql, 5);
         },
         {"options: Squelch Level 3 -> 5"}},
        {"dtmf", [](RadioArea& a) { static_cast<dtmf::DtmfArea&>(a).model().ani = "999"; },
         {"DTMF: ANI 10234 -> 999"}},
        {"2tone", [](RadioArea& a) { static_cast<two_tone::TwoToneArea&>(a).model().clearEncodeRow(1); },
         {"2-tone code 2: 1st Frequency(HZ) 1358.0 -> EMPTY", "2-tone code 2: 2nd Frequency(HZ) 1446.0 -> EMPTY"}},
        {"alignment",
         [](RadioArea& a) {
             auto& m = static_cast<alignment::AlignmentArea&>(a).model();
             // The first alignment list value is raised by one, shown as its caption changing from
             // 5 to 6.
             m.setList(0, m.list(0) + 1);
         },
         {QString::fromUtf8("alignment: 话筒发送增益 5 -> 6")}},
        {"5tone",
         [](RadioArea& a) {
             // This cell edit shows as 5-tone code 2 in the diff.
             static_cast<five_tone::FiveToneArea&>(a).model().setEncodeCell(2, 1, "12346");
         },
         {"5-tone code 2: 12345 -> 12346"}},
        {"fm",
         [](RadioArea& a) {
             auto& m = static_cast<fm::FmArea&>(a).model();
             // The preset is copied, changed and set back; the typed "99.9" shows as 99.90000 in
             // the diff.
             fm::Preset p = m.preset(3);
             p.freq = "99.9";
             m.setPreset(3, p);
         },
         {"FM preset 3: Receive Frequency (MHZ) 94.30000 -> 99.90000"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        AppState state;
        // Limits are opened and the channel total set before the area is made, so it loads the
        // file under these settings.
        openLimits(state);
        state.setChannTotal(128);
        auto area = makeArea(c.area, state);
        area->prepare();
        // The demo content as a read of it leaves the area.
        Radio radio(replyFormOf(c.area), demo);
        radio.pty.start();
        const QString before = dir.filePath(QStringLiteral("before") + area->fileSuffix());
        ASSERT_EQ(runCli({"read", c.area, "--device", radio.path(), "--out", before}).status, cli::kOk);
        number_file::Error e;
        // The area holds exactly what the read saved, so the change below is the diff's only
        // difference.
        ASSERT_TRUE(area->loadBytes(fileContent(before), &e)) << e.eng.toStdString();
        c.change(*area);
        const QString after = dir.filePath(QStringLiteral("after") + area->fileSuffix());
        writeFile(after, area->saveBytes());

        // A file against itself differs nowhere: status ok and no output at all.
        Result r = runCli({"diff", before, before});
        EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
        r = runCli({"diff", before, after});
        EXPECT_EQ(r.status, cli::kVerifyDiffers) << r.err.toStdString();
        // One line per difference, each ended by a newline.
        EXPECT_EQ(r.out, c.lines.join("\n") + "\n");
        // The radio against the changed file says the same.
        const Result live = runCli({"diff", c.area, "--device", radio.path(), "--in", after});
        EXPECT_EQ(live.status, cli::kVerifyDiffers) << live.err.toStdString();
        EXPECT_EQ(live.out, r.out);
    }
}

// show prints any file of the program readably: the channel grid as a table, settings as
// "name = value", codes as lists; a whole-radio file with its header, area by area.
TEST(WholeRadio, ShowPrintsEveryKindOfFileReadably) {
    QTemporaryDir dir;
    const Memory demo = demoMemory();
    const QString shortFile = dir.filePath("short.corvane"), longFile = dir.filePath("long.corvane");
    // Short and long backups together offer six areas; alignment, which needs the factory form, is
    // in neither, and the expected map has no entry for it.
    for (const auto& [form, path] : {std::pair{ReplyForm::Short, shortFile}, std::pair{ReplyForm::Long, longFile}}) {
        Radio radio(form, demo);
        radio.pty.start();
        ASSERT_EQ(runCli({"backup", "--device", radio.path(), "--out", path}).status, cli::kOk);
    }
    number_file::Error e;
    std::vector<std::pair<QString, QByteArray>> sections;
    for (const QString& path : {shortFile, longFile}) {
        const auto file = whole_radio::parse(fileContent(path), &e);
        ASSERT_TRUE(file) << e.eng.toStdString();
        // Sections from both files are appended in file order, short file first.
        sections.insert(sections.end(), file->sections.begin(), file->sections.end());
    }
    // Fragments that must appear somewhere in each area's show output, not the whole output.
    const std::map<QString, QStringList> expected = {
        {"channels", {"Channel  RX Frequency  TX Frequency", "\n5        439.05000", "Channel total 128"}},
        {"options", {"options:\n", "  Squelch Level = 3\n", "options A band:\n"}},
        {"dtmf", {"DTMF code 1 = ", "  ANI = 10234\n"}},
        {"2tone", {"2-tone code 2:\n  1st Frequency(HZ) = 1358.0\n"}},
        {"5tone", {"5-tone code 2 = 12345\n"}},
        {"fm", {"FM preset 3:\n  Receive Frequency (MHZ) = 94.30000\n  FM Station Name = JAZZ\n"}},
    };
    AppState scratch;
    for (const auto& [name, text] : sections) {
        SCOPED_TRACE(name.toStdString());
        // A section cut out is an area file of its own.
        const QString path = dir.filePath(name + makeArea(name, scratch)->fileSuffix());
        writeFile(path, text);
        const Result r = runCli({"show", path});
        ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
        // Fragments may appear anywhere and in any order.
        for (const QString& line : expected.at(name)) EXPECT_TRUE(r.out.contains(line)) << r.out.toStdString();
    }
    Result r = runCli({"show", shortFile});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Whole radio, format 1, saved ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Reply: short\nA band: 400-470 MHz\n")) << r.out.toStdString();
    // The header names the areas this reply form did not offer.
    EXPECT_TRUE(r.out.contains("Not offered: 2tone, 5tone, alignment\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\n[fm]\nFM preset 1:\n")) << r.out.toStdString();
    // In Chinese the window's own captions.
    r = runCli({"show", shortFile, "--lang", "zh"});
    ASSERT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("信道号  接收频率(MHZ)  发射频率(MHZ)"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("  静噪电平 = 3\n"))) << r.out.toStdString();
    // A language other than the ones offered is a usage error.
    EXPECT_EQ(runCli({"show", shortFile, "--lang", "fr"}).status, cli::kUsage);
}

// Several radios, each on its own cable, at the same time: one line per device, the worst
// status, and a silent radio does not stop the others.
TEST(WholeRadio, SeveralRadiosAtOnceWithOneSilent) {
    QTemporaryDir dir;
    const QString file = dir.filePath("demo.chann");
    // The channel file comes from a demo read and is written to all three radios below.
    ASSERT_EQ(readDemoChannels(file), cli::kOk);
    const Memory blank = blankMemory();
    Radio a(ReplyForm::Short, blank), b(ReplyForm::Short, blank), c(ReplyForm::Short, blank);
    // Set before start, so radio b never answers.
    b.pty.withCore([](RadioCore& core) { core.faults.silent = true; });
    for (Radio* s : {&a, &b, &c}) s->pty.start();

    // Only a and c are identified; one output line per device, in the order given.
    Result r = runCli({"identify", "--device", a.path(), "--device", c.path()});
    EXPECT_EQ(r.status, cli::kOk) << r.err.toStdString();
    EXPECT_EQ(r.out, a.path() + ": ok: A band: 400-470 MHz; B band: 400-470 MHz\n" + c.path() +
                         ": ok: A band: 400-470 MHz; B band: 400-470 MHz\n");

    r = runCli({"write", "channels", "--in", file, "--verify", "--device", a.path(), "--device", b.path(),
                "--device", c.path()});
    // The overall status is the worst of the three.
    EXPECT_EQ(r.status, cli::kTransferFailed);
    EXPECT_TRUE(r.out.contains(a.path() + ": ok")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(c.path() + ": ok")) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith(b.path() + ": failed: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Communication fault.")) << r.err.toStdString();
    // Only the silent radio writes to the error stream, on exactly one line.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    // The answering radios were written alike and changed from blank; the silent one was left
    // untouched.
    EXPECT_EQ(a.memory(), c.memory());
    EXPECT_NE(a.memory(), blank);
    EXPECT_EQ(b.memory(), blank);
}
