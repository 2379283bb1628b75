#include "cli/cli.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <memory>
#include <map>
#include <optional>

#include "channels/channel_csv.h"
#include "channels/channels_area.h"
#include "link/transfer_engine.h"
#include "platform/qt_serial_link.h"
#include "platform/qt_timer.h"
#include "core/app_state.h"
#include "core/number_file.h"
#include "core/port_map.h"
#include "app/area_registry.h"
#include "platform/serial_diagnosis.h"
#include "link/frames.h"

namespace corvane::cli {

namespace {

const char* kUsageText =
    "Usage:\n"
    "  corvane-cli identify --device PATH [--reply short|long|factory] [--trace FILE]\n"
    "  corvane-cli read  AREA --device PATH --out FILE [--channels N] [--trace FILE]\n"
    "  corvane-cli write AREA --device PATH --in FILE [--verify] [--backup FILE] [--force]\n"
    "                   [--trace FILE]\n"
    "  corvane-cli csv-export CHANN_FILE [--out CSV_FILE]\n"
    "  corvane-cli csv-import CSV_FILE --out CHANN_FILE [--band LO,HI]\n"
    "  corvane-cli --help | --version\n"
    "\n"
    "AREA is one of: channels, options, dtmf, 2tone, 5tone, fm, alignment.\n"
    "Options: --verbose prints what the radio reported and the final messages; --force lets\n"
    "write alignment replace the radio's factory alignment with the file's.\n"
    "Exit status: 0 success; 1 transfer failed after all retries; 2 usage error or a file that\n"
    "cannot be read, written or parsed; 3 the serial device cannot be opened; 4 verification\n"
    "found differences.\n";

/// Parsed command line: the command, its positional arguments and --name value options.
struct Args {
    QString command;
    QStringList positional;
    QMap<QString, QString> values;
    QSet<QString> flags;
    QString error;

    bool has(const QString& name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

Args parseArgs(const QStringList& args) {
    static const QSet<QString> valued = {"device", "reply", "trace", "out", "in", "channels",
                                         "backup", "band"};
    static const QSet<QString> flags = {"verify", "verbose", "help", "version", "force"};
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
                    if (i + 1 >= args.size()) {
                        a.error = QStringLiteral("--%1 needs a value").arg(name);
                        return a;
                    }
                    value = args[++i];
                }
                a.values[name] = value;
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

/// Records every byte run on the line with a time stamp in milliseconds.
class Trace {
public:
    explicit Trace(const QString& path) : file_(path) { clock_.start(); }
    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text); }
    void add(char dir, const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        if (dir != dir_ && !run_.isEmpty()) flush();
        if (run_.isEmpty()) start_ = clock_.nsecsElapsed();
        dir_ = dir;
        run_ += bytes;
    }
    void flush() {
        if (run_.isEmpty() || !file_.isOpen()) return;
        file_.write(QStringLiteral("%1 %2 %3\n")
                        .arg(start_ / 1e6, 10, 'f', 1)
                        .arg(dir_ == '>' ? QStringLiteral("TX") : QStringLiteral("RX"))
                        .arg(QString::fromLatin1(run_.toHex(' ').toUpper()))
                        .toLatin1());
        run_.clear();
    }
    ~Trace() { flush(); }

private:
    QFile file_;
    QElapsedTimer clock_;
    QByteArray run_;
    char dir_ = 0;
    qint64 start_ = 0;
};

QString failureText(link::Failure why) {
    switch (why) {
        case link::Failure::NoAnswer: return QStringLiteral("Communication fault. The radio did not answer.");
        case link::Failure::MalformedReply:
            return QStringLiteral("Communication fault. The radio's answer was not a reply this area accepts.");
        case link::Failure::WrongAddress:
            return QStringLiteral("Communication fault. The radio answered for another block than the one asked for.");
        case link::Failure::PortLost:
            return QStringLiteral("Communication fault. The serial device went away.");
        case link::Failure::Refused: break;
    }
    return QStringLiteral("Communication fault.");
}

/// Why a device did not open, in this tool's words, naming the device as the user gave it.
QString openFailureText(const link::SerialLink& line, const QString& device) {
    QString why;
    switch (line.lastFailure()) {
        case link::OpenFailure::None:
        case link::OpenFailure::Other: why = line.lastFailureText(); break;
        case link::OpenFailure::NoDevice: why = QStringLiteral("no device given"); break;
        case link::OpenFailure::NotFound:
            why = QStringLiteral("the device does not exist; check that the programming cable is "
                                 "plugged in");
            break;
        case link::OpenFailure::Permission:
            why = QStringLiteral("permission denied; add your user to the dialout group (sudo "
                                 "usermod -aG dialout $USER), then log out and in again");
            break;
        case link::OpenFailure::Busy:
            why = QStringLiteral("the device is in use by another program");
            break;
    }
    QString text = QStringLiteral("cannot open %1: %2").arg(device, why);
    platform::SerialSituation situation = platform::inspectSerial(device);
    if (line.lastFailure() == link::OpenFailure::Permission) situation.userInDeviceGroup = true;
    for (const QString& hint : platform::serialHints(situation, false)) text += QLatin1Char(' ') + hint;
    return text;
}

/// Every byte the write frames among `sent` carry, by address; later frames (a retry) win.
std::map<int, quint8> writtenBytes(const QByteArray& sent) {
    std::map<int, quint8> bytes;
    const QByteArray request = link::Link_request();
    for (qsizetype i = 0; i < sent.size();) {
        if (sent.mid(i, request.size()) == request) {
            i += request.size();
            continue;
        }
        if (i + 5 <= sent.size() && quint8(sent.at(i)) == link::kAck && sent.at(i + 1) == 0x58) {
            const int address = (quint8(sent.at(i + 2)) << 8) | quint8(sent.at(i + 3));
            const int length = quint8(sent.at(i + 4));
            for (int k = 0; k < length && i + 5 + k < sent.size(); ++k)
                bytes[address + k] = quint8(sent.at(i + 5 + k));
            i += 5 + length;
            continue;
        }
        ++i;
    }
    return bytes;
}

/// Reads 64-byte blocks at the given addresses, for a verification; keeps every reply's data
/// by its address.
class BlockReadPlan : public link::TransferPlan {
public:
    explicit BlockReadPlan(std::vector<quint16> starts) : starts_(std::move(starts)) {}

    void begin(link::Direction) override {
        n_ = 0;
        memory.clear();
    }
    link::Step linked() override { return request(true); }
    link::Step readReply(const QByteArray& reply) override {
        const int at = link::replyAddress(reply);
        for (int k = 0; k < link::kReadBlockSize; ++k)
            memory[at + k] = quint8(reply.at(5 + k));
        ++n_;
        return n_ < starts_.size() ? request(false) : link::Step::done();
    }
    link::Step writeAcknowledged() override { return link::Step::done(); }
    link::Completion finish() override { return {}; }

    std::map<int, quint8> memory;

private:
    link::Step request(bool first) const {
        return link::Step::send(link::readRequest(starts_[n_], first))
            .withProgress(int(n_ * 100 / starts_.size()), QString());
    }
    std::vector<quint16> starts_;
    size_t n_ = 0;
};

/// One command's session with the radio: the shared state, the serial line and the tracing.
class Session {
public:
    Session(QTextStream& err, bool progressBar) : err_(err), progressBar_(progressBar) {}

    /// The device every exchange of this session opens, as the user named it.
    void setDevice(const QString& given) {
        device_ = PortMap::resolveDevice(given);
        state.ports().set(1, device_);
    }

    bool setTrace(const QString& path, QTextStream& err) {
        if (path.isEmpty()) return true;
        trace_ = std::make_unique<Trace>(path);
        if (trace_->open()) return true;
        err << "corvane-cli: cannot write the trace file " << path << "\n";
        return false;
    }

    /// Runs one transfer with the profile and plan; the exit status.
    int runTransfer(const link::TransferProfile& profile, link::TransferPlan& plan,
                    link::Direction direction, const QString& what) {
        link::TransferEngine engine(state, serial_, timers_, profile);
        if (trace_) {
            QObject::connect(&engine, &link::TransferEngine::bytesSent,
                             [this](const QByteArray& b) { trace_->add('>', b); });
            QObject::connect(&engine, &link::TransferEngine::bytesReceived,
                             [this](const QByteArray& b) { trace_->add('<', b); });
        }
        int lastPercent = -1;
        if (progressBar_) {
            QObject::connect(&engine, &link::TransferEngine::progressChanged, [&](int v) {
                if (v == lastPercent) return;
                lastPercent = v;
                const int filled = v * 30 / 100;
                err_ << "\r" << what << " [" << QString(filled, QLatin1Char('#'))
                     << QString(30 - filled, QLatin1Char(' ')) << "] " << v << "%" << Qt::flush;
            });
        }
        QEventLoop loop;
        bool ok = false, done = false;
        link::Failure why = link::Failure::NoAnswer;
        link::Completion refusal;
        QObject::connect(&engine, &link::TransferEngine::identified,
                         [this](const link::Identification& id) { identification = id; });
        QObject::connect(&engine, &link::TransferEngine::finished, [&] {
            ok = done = true;
            loop.quit();
        });
        QObject::connect(&engine, &link::TransferEngine::failed,
                         [&](link::Direction, link::Failure reason, const link::Completion& c) {
                             why = reason;
                             refusal = c;
                             done = true;
                             loop.quit();
                         });
        sent_.clear();
        QObject::connect(&engine, &link::TransferEngine::bytesSent,
                         [this](const QByteArray& b) { sent_ += b; });
        if (engine.start(direction, plan, device_) != link::Start::Started) {
            err_ << "corvane-cli: " << openFailureText(serial_, device_) << "\n";
            return kPortError;
        }
        if (!done) loop.exec();
        if (progressBar_ && lastPercent >= 0) err_ << "\n";
        if (trace_) trace_->flush();
        if (!ok) {
            // A refused read says why in the editor's own message; a fault on the line in
            // the tool's words.
            const QString text = why == link::Failure::Refused && !refusal.message.isEmpty()
                                     ? refusal.message
                                     : failureText(why);
            err_ << "corvane-cli: " << what << ": " << text << "\n";
            return kTransferFailed;
        }
        return kOk;
    }

    /// What the radio reported at the last accepted identification.
    link::Identification identification;

    /// Every byte sent in the last transfer.
    const QByteArray& sent() const { return sent_; }

    AppState state;

private:
    QString device_;
    QByteArray sent_;
    QTextStream& err_;
    bool progressBar_;
    platform::QtSerialLink serial_;
    platform::QtTimerFactory timers_;
    std::unique_ptr<Trace> trace_;
};

/// Shared state for a file checked with no radio at hand: its form is checked, while the
/// frequency limits stay open (the radio's own are only known once it has identified).
void openLimits(AppState& state) {
    state.setFreqLimits(0, 1000);
}

/// The identification of the main window, with the reply form of the area's editor.
int identifyWith(Session& s, link::IdentForm form, link::Identification* result) {
    link::TransferProfile p = link::TransferProfile::mainWindow();
    p.ident = form;
    link::IdentifyPlan plan;
    const int status = s.runTransfer(p, plan, link::Direction::Read, QStringLiteral("identify"));
    if (status == kOk && result) *result = s.identification;
    return status;
}

std::optional<link::IdentForm> formByName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String("short")) return link::IdentForm::Short;
    if (name == QLatin1String("long")) return link::IdentForm::Long;
    if (name == QLatin1String("factory")) return link::IdentForm::Factory;
    return std::nullopt;
}

void printIdentification(QTextStream& out, const link::Identification& id) {
    out << "A band: " << id.aLow << "-" << id.aHigh << " MHz\n";
    out << "B band: " << id.bLow << "-" << id.bHigh << " MHz\n";
    if (id.form != link::IdentForm::Short) {
        out << "Panel 2: " << id.panel2 << "\n";
        out << "Panel 4: " << id.panel4 << "\n";
        out << "Panel 6: " << id.panel6 << "\n";
    }
    if (id.channelTotal) out << "Channels: " << *id.channelTotal << "\n";
}

std::unique_ptr<RadioArea> areaNamed(const QString& name, AppState& state, QTextStream& err) {
    auto area = makeArea(name, state);
    if (!area)
        err << "corvane-cli: unknown area " << name << " (one of "
            << areaNames().join(QStringLiteral(", ")) << ")\n";
    return area;
}

bool suffixFits(const QString& path, const QString& suffix) {
    return path.endsWith(suffix.toLower()) || path.endsWith(suffix.toUpper());
}

/// Reads an area from the radio (after its identification) into area; the exit status.
int readArea(Session& s, RadioArea& area, std::optional<int> channels, QTextStream& out,
             bool verbose) {
    link::Identification id;
    int status = identifyWith(s, area.profile().ident, &id);
    if (status != kOk) return status;
    if (verbose) printIdentification(out, id);
    if (channels) s.state.setChannTotal(*channels);
    area.prepare();
    return s.runTransfer(area.profile(), area.plan(), link::Direction::Read,
                         QStringLiteral("read %1").arg(area.name()));
}

int saveTo(const QString& path, const QByteArray& content, QTextStream& err) {
    number_file::Error e;
    if (!number_file::writeFile(path, content, &e)) {
        err << "corvane-cli: " << e.eng << "\n";
        return kUsage;
    }
    return kOk;
}

int cmdIdentify(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    const auto form = formByName(a.value("reply"));
    if (!form || !a.has("device") || !a.positional.isEmpty()) {
        err << "corvane-cli: identify needs --device PATH and --reply short, long or factory\n";
        return kUsage;
    }
    Session s(err, tty);
    s.setDevice(a.value("device"));
    if (!s.setTrace(a.value("trace"), err)) return kUsage;
    link::Identification id;
    const int status = identifyWith(s, *form, &id);
    if (status == kOk) printIdentification(out, id);
    return status;
}

int cmdRead(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    if (a.positional.size() != 1 || !a.has("device") || !a.has("out")) {
        err << "corvane-cli: read needs AREA, --device PATH and --out FILE\n";
        return kUsage;
    }
    Session s(err, tty);
    auto area = areaNamed(a.positional[0], s.state, err);
    if (!area) return kUsage;
    const QString outPath = a.value("out");
    if (!suffixFits(outPath, area->fileSuffix())) {
        err << "corvane-cli: the " << area->name() << " file must end in " << area->fileSuffix() << "\n";
        return kUsage;
    }
    std::optional<int> channels;
    if (a.has("channels")) {
        bool ok = false;
        const int n = a.value("channels").toInt(&ok);
        if (!ok || n < 1 || n > 128 || area->name() != QLatin1String("channels")) {
            err << "corvane-cli: --channels takes 1 to 128, for the channels area only\n";
            return kUsage;
        }
        channels = n;
    }
    s.setDevice(a.value("device"));
    if (!s.setTrace(a.value("trace"), err)) return kUsage;
    const int status = readArea(s, *area, channels, out, a.has("verbose"));
    if (status != kOk) return status;
    return saveTo(outPath, area->saveBytes(), err);
}

int cmdWrite(const Args& a, QTextStream& out, QTextStream& err, bool tty) {
    if (a.positional.size() != 1 || !a.has("device") || !a.has("in")) {
        err << "corvane-cli: write needs AREA, --device PATH and --in FILE\n";
        return kUsage;
    }
    Session s(err, tty);
    auto area = areaNamed(a.positional[0], s.state, err);
    if (!area) return kUsage;
    const QString inPath = a.value("in");
    if (!suffixFits(inPath, area->fileSuffix())) {
        err << "corvane-cli: the " << area->name() << " file must end in " << area->fileSuffix() << "\n";
        return kUsage;
    }
    if (a.has("backup") && !suffixFits(a.value("backup"), area->fileSuffix())) {
        err << "corvane-cli: the backup file must end in " << area->fileSuffix() << "\n";
        return kUsage;
    }
    number_file::Error e;
    const auto content = number_file::readFile(inPath, &e);
    if (!content) {
        err << "corvane-cli: " << e.eng << "\n";
        return kUsage;
    }
    // The whole file is checked before the radio hears anything.
    {
        AppState scratch;
        openLimits(scratch);
        auto check = makeArea(area->name(), scratch);
        check->prepare();
        if (!check->loadBytes(*content, &e)) {
            err << "corvane-cli: " << inPath << ": " << e.eng << "\n";
            return kUsage;
        }
    }
    if (area->name() == QLatin1String("alignment") && !a.has("force")) {
        err << "corvane-cli: writing alignment replaces the radio's factory alignment; nothing "
               "was written. Give --force to write it.\n";
        return kUsage;
    }
    s.setDevice(a.value("device"));
    if (!s.setTrace(a.value("trace"), err)) return kUsage;
    const bool verbose = a.has("verbose");

    if (a.has("backup")) {
        auto backup = makeArea(area->name(), s.state);
        int status = readArea(s, *backup, std::nullopt, out, verbose);
        if (status == kOk) status = saveTo(a.value("backup"), backup->saveBytes(), err);
        if (status != kOk) {
            err << "corvane-cli: no backup, so nothing was written\n";
            return status;
        }
    }

    link::Identification id;
    int status = identifyWith(s, area->profile().ident, &id);
    if (status != kOk) return status;
    if (verbose) printIdentification(out, id);
    area->prepare();
    if (!area->loadBytes(*content, &e)) {
        err << "corvane-cli: " << inPath << ": " << e.eng << "\n";
        return kUsage;
    }
    if (!area->canWrite(&e)) {
        err << "corvane-cli: " << e.eng << "\n";
        return kUsage;
    }
    status = s.runTransfer(area->profile(), area->plan(), link::Direction::Write,
                           QStringLiteral("write %1").arg(area->name()));
    if (status != kOk) return status;
    if (verbose) out << "Wrote " << area->name() << " from " << inPath << "\n";

    if (a.has("verify")) {
        // What the radio holds now, at every address a write frame went to, against the byte
        // that frame carried.
        const std::map<int, quint8> written = writtenBytes(s.sent());
        std::vector<quint16> starts;
        for (const auto& [address, byte] : written) {
            (void)byte;
            if (starts.empty() || address >= starts.back() + link::kReadBlockSize)
                starts.push_back(quint16(address));
        }
        BlockReadPlan back(starts);
        status = s.runTransfer(area->profile(), back, link::Direction::Read,
                               QStringLiteral("verify %1").arg(area->name()));
        if (status != kOk) return status;
        QStringList diffs;
        for (const auto& [address, byte] : written) {
            const auto held = back.memory.find(address);
            if (held == back.memory.end() || held->second != byte)
                diffs << QStringLiteral("address 0x%1: written %2, radio holds %3")
                             .arg(address, 4, 16, QLatin1Char('0'))
                             .arg(byte)
                             .arg(held == back.memory.end() ? QStringLiteral("nothing")
                                                            : QString::number(held->second));
        }
        if (!diffs.isEmpty()) {
            err << "corvane-cli: verification found " << diffs.size() << " difference(s):\n";
            for (qsizetype i = 0; i < std::min<qsizetype>(diffs.size(), 40); ++i) err << "  " << diffs[i] << "\n";
            return kVerifyDiffers;
        }
        if (verbose) out << "Verified: the radio holds what was written.\n";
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
    openLimits(state);
    channels::ChannelsArea area(state);
    area.prepare();
    if (!content || !area.loadBytes(*content, &e)) {
        err << "corvane-cli: " << inPath << ": " << e.eng << "\n";
        return kUsage;
    }
    const QByteArray csv = channels::exportCsv(area.sheet());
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
    area.prepare();
    const auto result = channels::importCsv(area.sheet(), *content, std::nullopt, &e);
    if (!result) {
        err << "corvane-cli: " << a.positional[0] << ": " << e.eng << "\n";
        return kUsage;
    }
    for (const channels::CsvSkip& skip : result->skipped)
        err << "corvane-cli: " << a.positional[0] << ": skipped " << skip.in(false) << "\n";
    return saveTo(outPath, area.saveBytes(), err);
}

}  // namespace

int run(const QStringList& args, QTextStream& out, QTextStream& err, bool stderrIsTerminal) {
    const Args a = parseArgs(args);
    if (!a.error.isEmpty()) {
        err << "corvane-cli: " << a.error << "\n" << kUsageText;
        return kUsage;
    }
    if (a.flags.contains("help")) {
        out << kUsageText;
        return kOk;
    }
    if (a.flags.contains("version")) {
        out << "corvane-cli " << CORVANE_VERSION << "\n";
        return kOk;
    }
    if (a.command == QLatin1String("identify")) return cmdIdentify(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("read")) return cmdRead(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("write")) return cmdWrite(a, out, err, stderrIsTerminal);
    if (a.command == QLatin1String("csv-export")) return cmdCsvExport(a, out, err);
    if (a.command == QLatin1String("csv-import")) return cmdCsvImport(a, err);
    if (a.command.isEmpty()) err << "corvane-cli: no command given\n" << kUsageText;
    else err << "corvane-cli: unknown command " << a.command << "\n" << kUsageText;
    return kUsage;
}

}  // namespace corvane::cli
