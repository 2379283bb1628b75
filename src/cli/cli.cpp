/*
 * Runs the command-line tool: parses the arguments into an Args record, hands them to one command
 * function per verb, and returns an exit status. Radio commands open a RadioSession per device and
 * build areas by name through the area registry; file commands load areas into a scratch AppState
 * and use no device. Each input file is read and checked before a radio is contacted. Errors go to
 * err with a "corvane-cli: " prefix, which onEveryDevice strips when it merges several radios into
 * one line each.
 */
#include "cli/cli.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/area_registry.h"
#include "app/radio_session.h"
#include "app/whole_radio.h"
#include "channels/channel_csv.h"
#include "channels/channel_texts.h"
#include "channels/channels_area.h"
#include "core/app_state.h"
#include "core/number_file.h"
#include "link/transfer_profile.h"

namespace corvane::cli {

namespace {

const char* kUsageText =
    "Usage:\n"
    "  corvane-cli identify --device PATH... [--reply short|long|factory|any] [--trace FILE]\n"
    "  corvane-cli read  AREA --device PATH --out FILE [--channels N] [--trace FILE]\n"
    "  corvane-cli write AREA --device PATH... --in FILE [--verify] [--backup FILE] [--force]\n"
    "                   [--trace FILE]\n"
    "  corvane-cli backup --device PATH --out FILE.corvane [--with-alignment] [--trace FILE]\n"
    "  corvane-cli restore --device PATH... --in FILE.corvane [--areas A,B,...] [--verify]\n"
    "                   [--force] [--trace FILE]\n"
    "  corvane-cli diff AREA --device PATH --in FILE\n"
    "  corvane-cli diff FILE_A FILE_B\n"
    "  corvane-cli show FILE [--lang zh|en]\n"
    "  corvane-cli csv-export CHANN_FILE [--out CSV_FILE]\n"
    "  corvane-cli csv-import CSV_FILE --out CHANN_FILE [--band LO,HI]\n"
    "  corvane-cli --help | --version\n"
    "\n"
    "AREA is one of: channels, options, dtmf, 2tone, 5tone, fm, alignment.\n"
    "PATH... : --device may be given several times; each radio is programmed on its own cable\n"
    "at the same time, with one line per device.\n"
    "Options: --verbose prints what the radio reported and the final messages; --force lets\n"
    "write and restore replace the radio's factory alignment, and restore write to a radio of\n"
    "other bands than the file's.\n"
    "Exit status: 0 success (diff: equal); 1 transfer failed after all retries; 2 usage error\n"
    "or a file that cannot be read, written or parsed; 3 the serial device cannot be opened;\n"
    "4 verification or diff found differences. With several devices, the worst of them.\n";

/// Parsed command line: the command, its positional arguments and --name value options.
struct Args {
    // The first argument that is not an option; every later one goes to positional.
    QString command;
    QStringList positional;
    QMap<QString, QString> values;
    QStringList devices;  // every --device, in order
    // Options given as a bare --name with no value.
    QSet<QString> flags;
    // Set at the first bad option; parsing stops there and the remaining arguments are not read.
    QString error;

    // --device is kept in devices rather than values, so its presence is checked there.
    bool has(const QString& name) const {
        return values.contains(name) || flags.contains(name) || (name == QLatin1String("device") && !devices.isEmpty());
    }
    // Empty when the option was not given; a repeated option keeps its last value.
    QString value(const QString& name) const { return values.value(name); }
};

Args parseArgs(const QStringList& args) {
    // These take a value, either as the next argument or after "=" ("--out=a.chann"); flags must
    // stand alone, so "--verify=1" matches neither set and is an unknown option.
    static const QSet<QString> valued = {"device", "reply", "trace", "out", "in", "channels",
                                         "backup", "band", "areas", "lang"};
    static const QSet<QString> flags = {"verify", "verbose", "help", "version", "force", "with-alignment"};
    Args a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--"))) {
            QString name = arg.mid(2);
            QString value;
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            }
            if (flags.contains(name) && eq < 0) {
                a.flags.insert(name);
            } else if (valued.contains(name)) {
                if (eq < 0) {
                    // A valued option at the very end has nothing to take.
                    if (i + 1 >= args.size()) {
                        a.error = QStringLiteral("--%1 needs a value").arg(name);
                        return a;
                    }
                    // The next argument is taken as the value even when it starts with "--".
                    value = args[++i];
                }
                // Every --device is kept, in order; any other valued option overwrites an earlier
                // one.
                if (name == QLatin1String("device")) a.devices << value;
                else a.values[name] = value;
            } else {
                a.error = QStringLiteral("unknown option %1").arg(arg);
                return a;
            }
        } else if (a.command.isEmpty()) {
            a.command = arg;
        } else {
            a.positional << arg;
        }
    }
    return a;
}

int exitOf(Status s) { return int(s); }
// The Status values equal the exit codes, so exitOf turns a step's status into an exit status by a
// plain cast.
static_assert(int(Status::Ok) == kOk && int(Status::TransferFailed) == kTransferFailed && int(Status::Refused) == kUsage &&
              int(Status::PortError) == kPortError && int(Status::Differs) == kVerifyDiffers);

/// Prints a step's failure; its exit status.
int report(const StepResult& r, QTextStream& err) {
    if (!r.ok()) err << "corvane-cli: " << r.message << "\n";
    return exitOf(r.status);
}

void printIdentification(QTextStream& out, const link::Identification& id) {
    out << "A band: " << id.aLow << "-" << id.aHigh << " MHz\n";
    out << "B band: " << id.bLow << "-" << id.bHigh << " MHz\n";
    // The short reply prints only the bands; the channel total prints only when the reply carried
    // one.
    if (id.form != link::IdentForm::Short) {
        out << "Panel 2: " << id.panel2 << "\n";
        out << "Panel 4: " << id.panel4 << "\n";
        out << "Panel 6: " << id.panel6 << "\n";
    }
    if (id.channelTotal) out << "Channels: " << *id.channelTotal << "\n";
}

// nullptr for a name the registry does not know, having listed the known names on err.
std::unique_ptr<RadioArea> areaNamed(const QString& name, AppState& state, QTextStream& err) {
    auto area = makeArea(name, state);
    if (!area)
        err << "corvane-cli: unknown area " << name << " (one of "
            << areaNames().join(QStringLiteral(", ")) << ")\n";
    return area;
}

// Accepts the suffix written all in lower or all in upper case ("x.chann", "x.CHANN").
bool suffixFits(const QString& path, const QString& suffix) {
    return path.endsWith(suffix.toLower()) || path.endsWith(suffix.toUpper());
}

int saveTo(const QString& path, const QByteArray& content, QTextStream& err) {
    number_file::Error e;
    if (!number_file::writeFile(path, content, &e)) {
        err << "corvane-cli: " << e.eng << "\n";
        // A file that cannot be written exits with 2, as the usage text lists.
        return kUsage;
    }
    return kOk;
}

std::optional<QByteArray> readInput(const QString& path, QTextStream& err) {
    number_file::Error e;
    auto content = number_file::readFile(path, &e);
    if (!content) err << "corvane-cli: " << e.eng << "\n";
    return content;
}

/// A progress bar on one terminal line: what runs and how far it is.
std::function<void(const QString&, int)> terminalBar(QTextStream& err) {
    // The last percentage is kept in the lambda, so a repeated value draws nothing. The bar has 30
    // cells: at 50%, filled = 15, giving 15 "#" and 15 spaces; "\r" redraws the same line and 100%
    // ends it with a newline.
    return [stream = &err, last = -1](const QString& what, int v) mutable {
        if (v == last) return;
        last = v;
        const int filled = v * 30 / 100;
        *stream << "\r" << what << " [" << QString(filled, QLatin1Char('#')) << QString(30 - filled, QLatin1Char(' '))
                << "] " << v << "%";
        if (v >= 100) *stream << "\n";
        *stream << Qt::flush;
    };
}

/// A session on a device, with the trace and the progress bar the options ask for; nullptr
/// (having said why) when the trace cannot be written.
std::unique_ptr<RadioSession> openSession(const QString& device, const Args& a, QTextStream& err,
                                          bool progressBar) {
    // The session is dropped again when the trace path cannot be written.
    auto s = std::make_unique<RadioSession>(device);
    if (!s->setTrace(a.value("trace"))) {
        err << "corvane-cli: cannot write the trace file " << a.value("trace") << "\n";
        return nullptr;
    }
    // Callers pass whether stderr is a terminal, so redirected error output gets no
    // carriage-return redraws.
    if (progressBar) s->onProgress = terminalBar(err);
    return s;
}

/// What one device's run gave, kept for the summary of several radios.
struct DeviceRun {
    QString device;
    int status = kOk;
    // The device's output and error text, captured in memory by the job's streams.
    QString out;
    QString err;
};

/// Runs `job` for every device. One device runs here, printing as it goes; several run at
/// the same time, each on a thread of its own with a session of its own, and end in one line
/// each. The exit status is the worst.
int onEveryDevice(const Args& a, QTextStream& out, QTextStream& err, bool tty,
                  const std::function<int(RadioSession&, QTextStream&, QTextStream&)>& job) {
    // A single device keeps the live streams and the progress bar, and gets no summary line.
    if (a.devices.size() == 1) {
        auto s = openSession(a.devices.front(), a, err, tty);
        return s ? job(*s, out, err) : kUsage;
    }
    // Every session would open the same trace path, so several devices with --trace are refused
    // before any thread starts.
    if (a.has("trace")) {
        err << "corvane-cli: --trace takes one device\n";
        return kUsage;
    }
    // runs is sized before the threads start and never grows, so each thread's pointer into it
    // stays valid; each thread writes only its own entry, and the entries are read only after
    // every thread has been waited for.
    std::vector<DeviceRun> runs(size_t(a.devices.size()));
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < runs.size(); ++i) {
        runs[i].device = a.devices[qsizetype(i)];
        // Each thread opens its own session and writes to in-memory streams, never to out or err
        // directly.
        threads.emplace_back(QThread::create([&a, &job, run = &runs[i]] {
            QTextStream o(&run->out), e(&run->err);
            auto s = openSession(run->device, a, e, false);
            run->status = s ? job(*s, o, e) : kUsage;
            o.flush();
            e.flush();
        }));
        threads.back()->start();
    }
    for (auto& t : threads) t->wait();
    int worst = kOk;
    for (const DeviceRun& r : runs) {
        // The highest exit code of all devices is returned.
        worst = std::max(worst, r.status);
        // A success reports its output, a failure its errors, with the prefix removed and lines
        // joined by "; ", as in "PATH: failed: MESSAGE; no backup, so nothing was written".
        QString said = r.status == kOk ? r.out : r.err;
        said = said.replace(QStringLiteral("corvane-cli: "), QString())
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                 .join(QStringLiteral("; "));
        (r.status == kOk ? out : err) << r.device << ": " << (r.status == kOk ? QStringLiteral("ok") : QStringLiteral("failed"))
                                      << (said.isEmpty() ? QString() : QStringLiteral(": ") + said) << "\n";
    }
    return worst;
}

int cmdIdentify(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    // Without --reply the short form is asked; a form name formByName does not know leaves form
    // empty and prints the usage message.
    const auto form = a.has("reply") ? formByName(a.value("reply")) : link::IdentForm::Short;
    if (!form || !a.has("device") || !a.positional.isEmpty()) {
        err << "corvane-cli: identify needs --device PATH and --reply short, long, factory or any\n";
        return kUsage;
    }
    return onEveryDevice(a, out, err, tty, [form](RadioSession& s, QTextStream& o, QTextStream& e) {
        link::Identification id;
        const int status = report(s.identify(*form, &id), e);
        if (status == kOk) {
            // With "any", the form the radio answered in is printed first.
            if (*form == link::IdentForm::Any) o << "Reply: " << formName(id.form) << "\n";
            printIdentification(o, id);
        }
        return status;
    });
}

int cmdRead(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    // read takes exactly one device; only identify, write and restore run on several.
    if (a.positional.size() != 1 || a.devices.size() != 1 || !a.has("out")) {
        err << "corvane-cli: read needs AREA, one --device PATH and --out FILE\n";
        return kUsage;
    }
    // The scratch state only serves to check the area name and file suffix before a device is
    // opened; the area that reads is made on the session's own state.
    AppState scratch;
    auto probe = areaNamed(a.positional[0], scratch, err);
    if (!probe) return kUsage;
    const QString outPath = a.value("out");
    if (!suffixFits(outPath, probe->fileSuffix())) {
        err << "corvane-cli: the " << probe->name() << " file must end in " << probe->fileSuffix() << "\n";
        return kUsage;
    }
    std::optional<int> channels;
    if (a.has("channels")) {
        bool ok = false;
        const int n = a.value("channels").toInt(&ok);
        // Refused outside 1..128 (e.g. "--channels 0") and for every area other than channels.
        if (!ok || n < 1 || n > 128 || probe->name() != QLatin1String("channels")) {
            err << "corvane-cli: --channels takes 1 to 128, for the channels area only\n";
            return kUsage;
        }
        channels = n;
    }
    auto s = openSession(a.devices.front(), a, err, tty);
    if (!s) return kUsage;
    auto area = makeArea(probe->name(), s->state);
    const int status = report(s->readArea(*area, channels), err);
    if (status != kOk) return status;
    // The identification prints only after a successful read and before the file is saved.
    if (a.has("verbose")) printIdentification(out, s->identification());
    return saveTo(outPath, area->saveBytes(), err);
}

int cmdWrite(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    if (a.positional.size() != 1 || !a.has("device") || !a.has("in")) {
        err << "corvane-cli: write needs AREA, --device PATH and --in FILE\n";
        return kUsage;
    }
    AppState scratch;
    auto probe = areaNamed(a.positional[0], scratch, err);
    if (!probe) return kUsage;
    const QString name = probe->name(), suffix = probe->fileSuffix();
    const QString inPath = a.value("in");
    if (!suffixFits(inPath, suffix)) {
        err << "corvane-cli: the " << name << " file must end in " << suffix << "\n";
        return kUsage;
    }
    // A backup must carry the area's suffix, and several devices would all save to one path, so
    // --backup takes a single device.
    if (a.has("backup") && (!suffixFits(a.value("backup"), suffix) || a.devices.size() > 1)) {
        err << "corvane-cli: --backup takes one device and a file ending in " << suffix << "\n";
        return kUsage;
    }
    const auto content = readInput(inPath, err);
    if (!content) return kUsage;
    // The whole file is checked before any radio hears anything.
    if (const auto why = checkAreaFile(name, *content)) {
        err << "corvane-cli: " << inPath << ": " << why->eng << "\n";
        return kUsage;
    }
    // An area that needs consent is written only with --force; without it nothing reaches any
    // radio.
    if (const auto why = whole_radio::consentNeeded(name); why && !a.has("force")) {
        err << "corvane-cli: " << why->in(false) << " Nothing was written. Give --force to write it.\n";
        return kUsage;
    }
    return onEveryDevice(a, out, err, tty, [&](RadioSession& s, QTextStream& o, QTextStream& e) {
        // Each device reads its current area first; if that read or the save fails, nothing is
        // written to that device.
        if (a.has("backup")) {
            auto backup = makeArea(name, s.state);
            int status = report(s.readArea(*backup), e);
            if (status == kOk) status = saveTo(a.value("backup"), backup->saveBytes(), e);
            if (status != kOk) {
                e << "corvane-cli: no backup, so nothing was written\n";
                return status;
            }
        }
        auto area = makeArea(name, s.state);
        const StepResult r = s.writeArea(*area, *content, a.has("verify"));
        // Details print only after a successful write, to the device's output, so with several
        // devices they end up in its ok line.
        if (a.has("verbose") && r.ok()) {
            printIdentification(o, s.identification());
            o << "Wrote " << name << " from " << inPath << "\n";
            if (a.has("verify")) o << "Verified: the radio holds what was written.\n";
        }
        return report(r, e);
    });
}

/// A whole-radio file parsed and checked, or nothing (having said why).
std::optional<whole_radio::RadioFile> readRadioFile(const QString& path, const QByteArray& content,
                                                    QTextStream& err) {
    number_file::Error e;
    auto file = whole_radio::parse(content, &e);
    if (!file) err << "corvane-cli: " << path << ": " << e.eng << "\n";
    return file;
}

int cmdBackup(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    if (!a.positional.isEmpty() || a.devices.size() != 1 || !a.has("out")) {
        err << "corvane-cli: backup needs one --device PATH and --out FILE" << whole_radio::kSuffix << "\n";
        return kUsage;
    }
    const QString outPath = a.value("out");
    if (!suffixFits(outPath, QLatin1String(whole_radio::kSuffix))) {
        err << "corvane-cli: the whole-radio file must end in " << whole_radio::kSuffix << "\n";
        return kUsage;
    }
    auto s = openSession(a.devices.front(), a, err, tty);
    if (!s) return kUsage;
    // On a terminal, one progress bar over all areas.
    whole_radio::Progress progress;
    if (tty) {
        // One bar for the whole backup; each area's progress shows "backup " and the area name in
        // front.
        progress = [bar = terminalBar(err)](const QString& area, int v) {
            bar(QStringLiteral("backup ") + area, v);
        };
    }
    whole_radio::RadioFile file;
    StepResult r = whole_radio::backup(*s, a.has("with-alignment"), &file, progress);
    // A refused backup gets the option that lifts the refusal appended to its message.
    if (r.status == Status::Refused) r.message += QStringLiteral(" Give --with-alignment to read it.");
    if (!r.ok()) return report(r, err);
    if (a.has("verbose")) {
        for (const auto& [name, text] : file.sections) out << "Read " << name << "\n";
        if (!file.notOffered.isEmpty())
            out << "Not offered by this radio: " << file.notOffered.join(QStringLiteral(", ")) << "\n";
    }
    return saveTo(outPath, whole_radio::format(file), err);
}

int cmdRestore(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    if (!a.positional.isEmpty() || !a.has("device") || !a.has("in")) {
        err << "corvane-cli: restore needs --device PATH and --in FILE" << whole_radio::kSuffix << "\n";
        return kUsage;
    }
    const auto content = readInput(a.value("in"), err);
    if (!content) return kUsage;
    // The whole file, every section, is checked before any radio hears anything.
    const auto file = readRadioFile(a.value("in"), *content, err);
    if (!file) return kUsage;
    whole_radio::RestoreOptions options;
    // Empty parts are dropped, so "--areas fm,,dtmf" names two areas and a missing --areas gives
    // an empty list.
    options.areas = a.value("areas").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : options.areas) name = name.trimmed();
    options.verify = a.has("verify");
    options.force = a.has("force");
    options.consentHint = QStringLiteral("Give --force to write it anyway.");
    return onEveryDevice(a, out, err, tty, [&](RadioSession& s, QTextStream& o, QTextStream& er) {
        QStringList written;
        const StepResult r = whole_radio::restore(s, *file, options, &written);
        // The areas written are listed only on success.
        if (r.ok()) o << "Restored " << written.join(QStringLiteral(", ")) << "\n";
        return report(r, er);
    });
}

/// The areas of a file: one for an area file, each section of a whole-radio file.
std::optional<whole_radio::Sections> areasOfFile(const QString& path, QTextStream& err) {
    const auto content = readInput(path, err);
    if (!content) return std::nullopt;
    // A whole-radio file is recognised by its content, an area file by its suffix.
    if (whole_radio::looksLikeRadioFile(*content)) {
        const auto file = readRadioFile(path, *content, err);
        if (!file) return std::nullopt;
        return file->sections;
    }
    const auto area = whole_radio::areaOfFile(path, *content);
    if (!area) {
        err << "corvane-cli: " << path << ": not a file of this program (its suffix says no area)\n";
        return std::nullopt;
    }
    // An area file becomes one section named by its area, so callers treat both kinds alike.
    return whole_radio::Sections{{*area, *content}};
}

std::optional<std::vector<AreaItem>> describeOrSay(const QString& path, const QString& area,
                                                   const QByteArray& content, bool chn, QTextStream& err) {
    number_file::Error e;
    auto items = whole_radio::describeFile(area, content, chn, &e);
    if (!items) err << "corvane-cli: " << path << ": " << e.eng << "\n";
    return items;
}

int cmdDiff(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    QStringList lines;
    // The radio mode needs one AREA, one device and --in; the file mode needs two paths and no
    // device.
    if (a.positional.size() == 1 && a.devices.size() == 1 && a.has("in")) {
        // The radio against a file.
        AppState scratch;
        auto probe = areaNamed(a.positional[0], scratch, err);
        if (!probe) return kUsage;
        const auto content = readInput(a.value("in"), err);
        if (!content) return kUsage;
        // The file is described before the device is opened, so a file that does not parse costs
        // no transfer.
        const auto fromFile = describeOrSay(a.value("in"), probe->name(), *content, false, err);
        if (!fromFile) return kUsage;
        auto s = openSession(a.devices.front(), a, err, tty);
        if (!s) return kUsage;
        auto area = makeArea(probe->name(), s->state);
        const int status = report(s->readArea(*area), err);
        if (status != kOk) return status;
        // The file as the editor would hold it on this radio (the alignment points follow the
        // radio's band); with open limits when the radio's own would refuse it.
        auto asWritten = makeArea(probe->name(), s->state);
        asWritten->prepare();
        const bool fits = asWritten->loadBytes(*content, nullptr);
        // When the file does not load on the radio's state, the description made earlier on the
        // scratch state is compared instead; the radio's side is always the left one.
        lines = whole_radio::differences(area->describe(false), fits ? asWritten->describe(false) : *fromFile);
    } else if (a.positional.size() == 2 && !a.has("device")) {
        const auto left = areasOfFile(a.positional[0], err);
        // The right file is read only when the left one was, so one failure gives one message.
        const auto right = left ? areasOfFile(a.positional[1], err) : std::nullopt;
        if (!left || !right) return kUsage;
        // Two area files of different kinds are refused; a whole-radio file against an area file
        // is compared section by section.
        if (left->size() == 1 && right->size() == 1 && left->front().first != right->front().first) {
            err << "corvane-cli: the files are of two kinds (" << left->front().first << ", "
                << right->front().first << ")\n";
            return kUsage;
        }
        // Areas are walked in the registry's order, so the output order does not depend on the
        // files.
        for (const QString& name : areaNames()) {
            const QByteArray* l = whole_radio::sectionOf(*left, name);
            const QByteArray* r = whole_radio::sectionOf(*right, name);
            if (!l && !r) continue;
            if (!l || !r) {
                // An area present in one file only gives a single line naming the file that has
                // it, e.g. "fm: only in a.corvane".
                lines << QStringLiteral("%1: only in %2").arg(name, l ? a.positional[0] : a.positional[1]);
                continue;
            }
            const auto dl = describeOrSay(a.positional[0], name, *l, false, err);
            const auto dr = dl ? describeOrSay(a.positional[1], name, *r, false, err) : std::nullopt;
            if (!dl || !dr) return kUsage;
            lines << whole_radio::differences(*dl, *dr);
        }
    } else {
        err << "corvane-cli: diff needs AREA, --device PATH and --in FILE, or two files\n";
        return kUsage;
    }
    for (const QString& line : lines) out << line << "\n";
    // Any difference line gives exit 4, the same as a failed verify.
    return lines.isEmpty() ? kOk : kVerifyDiffers;
}

/// Channels as a table with the grid's columns.
bool showChannels(const QString& path, const QByteArray& content, bool chn, QTextStream& out, QTextStream& err) {
    AppState state;
    number_file::Error e;
    // Loaded into a fresh AppState of its own, apart from any radio session.
    const auto area = loadAreaFile(QStringLiteral("channels"), content, state, &e);
    if (!area) {
        err << "corvane-cli: " << path << ": " << e.eng << "\n";
        return false;
    }
    const channels::ChannelSheet& sheet = static_cast<channels::ChannelsArea&>(*area).sheet();
    QStringList titles = plainTitles(channels::texts::kHeader.in(chn));
    // The grid spaces some Chinese titles out ("压 扩"); in a table of columns that reads as two.
    static const QRegularExpression spaced(QStringLiteral("(?<=\\p{Han})\\s+(?=\\p{Han})"));
    for (QString& t : titles) t.remove(spaced);
    // The title row goes first so it is measured along with the data.
    std::vector<QStringList> rows{titles};
    for (int r = 1; r <= sheet.rows(); ++r) {
        if (sheet.isEmptyChannel(r)) continue;
        QStringList row;
        for (int c = 0; c < channels::kColumns; ++c) row << sheet.text(r, c);
        rows.push_back(row);
    }
    // Chinese characters take two columns of a terminal.
    const auto columns = [](const QString& text) {
        int n = 0;
        // Every character from U+2E80 up counts as two terminal columns: "信道" takes 4, "PMR1" also
        // 4.
        for (const QChar ch : text) n += ch.unicode() >= 0x2E80 ? 2 : 1;
        return n;
    };
    std::vector<int> width(size_t(channels::kColumns), 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < channels::kColumns; ++c) width[size_t(c)] = std::max(width[size_t(c)], columns(row.value(c)));
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < channels::kColumns; ++c)
            line += row.value(c) + QString(width[size_t(c)] + 2 - columns(row.value(c)), QLatin1Char(' '));
        out << line.trimmed() << "\n";
    }
    out << (chn ? "信道总数 " : "Channel total ") << sheet.rows() << "\n";
    return true;
}

/// Settings as "name = value" under their place, codes as lists.
void showItems(const std::vector<AreaItem>& items, QTextStream& out) {
    QString place;
    for (const AreaItem& x : items) {
        // An item without a name is a single value printed at top level; clearing place makes the
        // next named item print its heading again.
        if (x.name.isEmpty()) {
            out << x.place << " = " << x.value << "\n";
            place.clear();
            continue;
        }
        // A heading prints once per run of items with the same place, e.g. "channel 0:" followed
        // by its indented RX, TX and name.
        if (x.place != place) {
            out << x.place << ":\n";
            place = x.place;
        }
        out << "  " << x.name << " = " << x.value << "\n";
    }
}

int cmdShow(const Args& a, QTextStream& out, QTextStream& err) {
    const QString lang = a.value("lang");
    if (a.positional.size() != 1 || (!lang.isEmpty() && lang != QLatin1String("zh") && lang != QLatin1String("en"))) {
        err << "corvane-cli: show needs FILE (and --lang zh or en)\n";
        return kUsage;
    }
    // Anything but "zh", no --lang included, shows English.
    const bool chn = lang == QLatin1String("zh");
    const QString path = a.positional[0];
    const auto content = readInput(path, err);
    if (!content) return kUsage;
    whole_radio::Sections areas;
    if (whole_radio::looksLikeRadioFile(*content)) {
        const auto file = readRadioFile(path, *content, err);
        if (!file) return kUsage;
        const link::Identification& id = file->radio;
        out << "Whole radio, format " << file->format << ", saved " << file->saved << " by Corvane Programmer "
            << file->program << "\n";
        out << "Reply: " << formName(id.form) << "\n";
        printIdentification(out, id);
        if (!file->notOffered.isEmpty()) out << "Not offered: " << file->notOffered.join(QStringLiteral(", ")) << "\n";
        areas = file->sections;
    } else {
        const auto all = areasOfFile(path, err);
        if (!all) return kUsage;
        areas = *all;
    }
    for (const auto& [name, text] : areas) {
        // The bracketed area name is printed only when the file holds more than one area.
        if (areas.size() > 1) out << "\n[" << name << "]\n";
        // Channels are shown as a table rather than as item lines.
        if (name == QLatin1String("channels")) {
            if (!showChannels(path, text, chn, out, err)) return kUsage;
            continue;
        }
        const auto items = describeOrSay(path, name, text, chn, err);
        if (!items) return kUsage;
        showItems(*items, out);
    }
    return kOk;
}

int cmdCsvExport(const Args& a, QTextStream& out, QTextStream& err) {
    if (a.positional.size() != 1) {
        err << "corvane-cli: csv-export needs CHANN_FILE\n";
        return kUsage;
    }
    const QString inPath = a.positional[0];
    if (!suffixFits(inPath, QStringLiteral(".chann"))) {
        err << "corvane-cli: the channel file must end in .chann\n";
        return kUsage;
    }
    number_file::Error e;
    const auto content = number_file::readFile(inPath, &e);
    AppState state;
    // A read error leaves content empty and area null with e holding the read error, so one
    // message covers both failures.
    const auto area = content ? loadAreaFile(QStringLiteral("channels"), *content, state, &e) : nullptr;
    if (!area) {
        err << "corvane-cli: " << inPath << ": " << e.eng << "\n";
        return kUsage;
    }
    const QByteArray csv = channels::exportCsv(static_cast<channels::ChannelsArea&>(*area).sheet());
    // Without --out the CSV goes to standard output.
    if (!a.has("out")) {
        out << QString::fromUtf8(csv) << Qt::flush;
        return kOk;
    }
    return saveTo(a.value("out"), csv, err);
}

int cmdCsvImport(const Args& a, QTextStream& err) {
    if (a.positional.size() != 1 || !a.has("out")) {
        err << "corvane-cli: csv-import needs CSV_FILE and --out CHANN_FILE\n";
        return kUsage;
    }
    const QString outPath = a.value("out");
    if (!suffixFits(outPath, QStringLiteral(".chann"))) {
        err << "corvane-cli: the channel file must end in .chann\n";
        return kUsage;
    }
    AppState state;
    if (a.has("band")) {
        // Whole MHz, as the model table gives them: LO,HI.
        const QStringList parts = a.value("band").split(QLatin1Char(','));
        bool okLow = false, okHigh = false;
        const int low = parts.value(0).trimmed().toInt(&okLow);
        const int high = parts.value(1).trimmed().toInt(&okHigh);
        // "--band 400,470" sets the limits 400 and 470; "400" alone, "470,400" or a value above
        // 9999 is refused.
        if (parts.size() != 2 || !okLow || !okHigh || low < 0 || high <= low || high > 9999) {
            err << "corvane-cli: --band takes LO,HI in whole MHz, LO below HI\n";
            return kUsage;
        }
        state.setFreqLimits(low, high);
    }
    number_file::Error e;
    const auto content = number_file::readFile(a.positional[0], &e);
    if (!content) {
        err << "corvane-cli: " << e.eng << "\n";
        return kUsage;
    }
    channels::ChannelsArea area(state);
    // prepare sizes and clears the sheet from the state's channel total before the CSV rows go in.
    area.prepare();
    const auto result = channels::importCsv(area.sheet(), *content, std::nullopt, &e);
    if (!result) {
        err << "corvane-cli: " << a.positional[0] << ": " << e.eng << "\n";
        return kUsage;
    }
    // Skipped rows are reported but do not stop the save; the file is written with the rows that
    // were taken.
    for (const channels::CsvSkip& skip : result->skipped)
        err << "corvane-cli: " << a.positional[0] << ": skipped " << skip.in(false) << "\n";
    return saveTo(outPath, area.saveBytes(), err);
}

}  // namespace

int run(const QStringList& args, QTextStream& out, QTextStream& err, bool stderrIsTerminal) {
    const Args a = parseArgs(args);
    // A parse error prints the usage text after it and ends before --help or any command is looked
    // at.
    if (!a.error.isEmpty()) {
        err << "corvane-cli: " << a.error << "\n" << kUsageText;
        return kUsage;
    }
    // --help is checked before --version and before the command, so it wins over both.
    if (a.flags.contains("help")) {
        out << kUsageText;
        return kOk;
    }
    if (a.flags.contains("version")) {
        out << "corvane-cli " << CORVANE_VERSION << "\n";
        return kOk;
    }
    // Only commands that may talk to a radio get whether stderr is a terminal, which decides the
    // progress bar.
    if (a.command == QLatin1String("identify")) return cmdIdentify(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("read")) return cmdRead(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("write")) return cmdWrite(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("backup")) return cmdBackup(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("restore")) return cmdRestore(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("diff")) return cmdDiff(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("show")) return cmdShow(a, out, err);
    if (a.command == QLatin1String("csv-export")) return cmdCsvExport(a, out, err);
    if (a.command == QLatin1String("csv-import")) return cmdCsvImport(a, err);
    if (a.command.isEmpty()) err << "corvane-cli: no command given\n" << kUsageText;
    else err << "corvane-cli: unknown command " << a.command << "\n" << kUsageText;
    return kUsage;
}

}  // namespace corvane::cli
