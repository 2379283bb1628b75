// corvane-radio-sim: a simulated radio on a pseudo-terminal, for tests, demos and benchmarks.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "pty_radio.h"

using corvane::sim::PtyRadio;
using corvane::sim::ReplyForm;

namespace {

// Set only by the signal handler and polled by radio.run(), which is why it is atomic.
std::atomic<bool> g_quit{false};
void onSignal(int) { g_quit = true; }

// Accepts exactly two comma-separated integers, each from 0 to 999: "400,470" passes, while "400"
// or "400,470,480" fails.
bool parseRange(const QString& text, int& low, int& high) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    low = parts[0].toInt(&ok1);
    high = parts[1].toInt(&ok2);
    return ok1 && ok2 && low >= 0 && low <= 999 && high >= 0 && high <= 999;
}

// Gives 0 both when the option is absent and when its value is not a number, since toInt() returns
// 0 on failure; 0 leaves that fault off.
int intOption(const QCommandLineParser& p, const QString& name) {
    return p.isSet(name) ? p.value(name).toInt() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-radio-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated Corvane radio on a pseudo-terminal. Prints the device path on the first "
        "line, then serves the programming protocol until interrupted."));
    p.addHelpOption();
    p.addVersionOption();
    // Options with a default value (reply, band, channels, code-variant) always have a value, so
    // they are read below without an isSet() check.
    p.addOptions({
        {"reply", "Identification reply: short, long or factory.", "form", "short"},
        {"band", "A band (and short reply) limits in MHz.", "LO,HI", "400,470"},
        {"band-b", "B band limits in MHz (long and factory replies).", "LO,HI"},
        {"channels", "Channel total in the factory reply.", "N", "128"},
        {"code-variant", "Code variant in the factory reply (1 or 2).", "N", "2"},
        {"image", "Load the 16 KiB memory image from a binary file.", "FILE"},
        {"dump", "Write the memory image to a binary file on exit.", "FILE"},
        {"log", "Append one line per frame received to a file.", "FILE"},
        {"link", "Create a symbolic link to the device at this path.", "PATH"},
        {"line-time", "Space every byte sent by the 9600 baud line time."},
        {"silent", "Fault: never answer."},
        {"stray", "Fault: send N stray bytes before the identification reply.", "N"},
        {"wrong-ident", "Fault: send a wrong identification code."},
        {"missing-close", "Fault: leave out the closing 0xBB / 0x55 of the reply."},
        {"drop-reply", "Fault: never send the N-th reply.", "N"},
        {"truncate-reply", "Fault: send only half of the N-th reply.", "N"},
        {"junk-acks", "Fault: send N junk bytes before every write acknowledgement.", "N"},
        {"close-after", "Fault: hang up the line after N frames (a pulled cable).", "N"},
        {"forget-write", "Fault: acknowledge the N-th write frame without storing it.", "N"},
    });
    p.process(app);

    // Opens the pseudo-terminal but never calls start(), so no wake pipe exists and run() below
    // polls every 20 ms, checking the quit flag between polls.
    PtyRadio radio;
    QString error;
    if (!radio.open(&error)) {
        std::fprintf(stderr, "corvane-radio-sim: cannot create a pseudo-terminal: %s\n",
                     qPrintable(error));
        return 1;
    }

    bool ok = true;
    // Every option is applied to the core in one call under its lock; `ok` gathers each bad value
    // so they all end in one message and exit code 2.
    radio.withCore([&](corvane::sim::RadioCore& core) {
        const QString form = p.value("reply");
        if (form == "short") core.identity.form = ReplyForm::Short;
        else if (form == "long") core.identity.form = ReplyForm::Long;
        else if (form == "factory") core.identity.form = ReplyForm::Factory;
        else ok = false;
        ok = ok && parseRange(p.value("band"), core.identity.aLow, core.identity.aHigh);
        // The B band copies the A band unless --band-b is given, so a short reply leaves both
        // bands equal.
        core.identity.bLow = core.identity.aLow;
        core.identity.bHigh = core.identity.aHigh;
        if (p.isSet("band-b"))
            ok = ok && parseRange(p.value("band-b"), core.identity.bLow, core.identity.bHigh);
        // Neither count is range-checked here; a value that is not a number becomes 0.
        core.identity.channels = p.value("channels").toInt();
        core.identity.codeVariant = p.value("code-variant").toInt();
        if (p.isSet("image") && !core.loadImage(p.value("image"))) {
            std::fprintf(stderr, "corvane-radio-sim: cannot read %s\n", qPrintable(p.value("image")));
            ok = false;
        }
        core.faults.silent = p.isSet("silent");
        core.faults.strayBytes = intOption(p, "stray");
        core.faults.wrongIdent = p.isSet("wrong-ident");
        core.faults.missingClose = p.isSet("missing-close");
        core.faults.dropReply = intOption(p, "drop-reply");
        core.faults.truncateReply = intOption(p, "truncate-reply");
        core.faults.junkBeforeAck = intOption(p, "junk-acks");
        core.faults.closeAfterFrames = intOption(p, "close-after");
        core.faults.forgetWrite = intOption(p, "forget-write");
        // The file is parented to the application, so it stays open until exit; if it cannot be
        // opened, frames simply go unlogged.
        if (p.isSet("log")) {
            auto* log = new QFile(p.value("log"), &app);
            if (log->open(QIODevice::Append | QIODevice::Text)) {
                // Flushing after every line lets a test read the log while the radio is still
                // serving.
                core.onFrame = [log](const QString& line) {
                    log->write(line.toLatin1() + '\n');
                    log->flush();
                };
            }
        }
    });
    // Exit code 2 marks bad options, while 1 marks a system failure (pseudo-terminal, link or
    // image file).
    if (!ok) {
        std::fprintf(stderr, "corvane-radio-sim: bad options (see --help)\n");
        return 2;
    }
    radio.setLineTime(p.isSet("line-time"));

    if (p.isSet("link")) {
        // Any file already at the link path is removed first, so symlink() does not fail on an
        // existing name; a failed unlink is ignored.
        const QByteArray link = QFile::encodeName(p.value("link"));
        ::unlink(link.constData());
        if (::symlink(QFile::encodeName(radio.devicePath()).constData(), link.constData()) != 0) {
            std::fprintf(stderr, "corvane-radio-sim: cannot create link %s\n", link.constData());
            return 1;
        }
    }

    // The device path must be the first line of output; the flush matters because stdout is
    // block-buffered when a parent process reads it through a pipe.
    std::printf("%s\n", qPrintable(radio.devicePath()));
    std::fflush(stdout);

    // The handlers only set the flag, so run() returns within one poll interval of SIGINT or
    // SIGTERM and the cleanup below still runs.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    radio.run(g_quit);

    // The link is removed before the dump, so a failed dump still leaves no stale link.
    if (p.isSet("link")) ::unlink(QFile::encodeName(p.value("link")).constData());
    if (p.isSet("dump")) {
        // The image is written after serving stops, so it holds every write the radio stored.
        const bool dumped = radio.withCore(
            [&](corvane::sim::RadioCore& core) { return core.dumpImage(p.value("dump")); });
        if (!dumped) {
            std::fprintf(stderr, "corvane-radio-sim: cannot write %s\n", qPrintable(p.value("dump")));
            return 1;
        }
    }
    return 0;
}
