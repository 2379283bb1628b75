// corvane: the programming application for Corvane series radios.
#include <QApplication>
#include <QSettings>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#include "app/editor_registry.h"
#include "app/demo_radio.h"
#include "app/whole_radio_dialog.h"
#include "shell/qt_translations.h"
#include "platform/qt_timer.h"
#include "shell/app_icon.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "shell/qt_prompt.h"
#include "shell/ui_context.h"

using namespace corvane;

namespace {

// Nanoseconds from the monotonic clock; for example, 2 s and 5 ns gives 2000000005.
long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/// For the benchmark (CORVANE_REPORT_STARTUP set): prints when the window is shown and when
/// the start-up identification is done, opens every editor once, prints the peak memory and
/// quits.
void reportStartup(MainWindow& window, AppState& state) {
    std::printf("shown %lld\n", monotonicNs());
    std::fflush(stdout);
    // Opens each of the seven editors once, then after 300 ms prints the peak resident size (in
    // kilobytes on Linux) and quits.
    auto finish = [&window] {
        for (EditorKind k : {EditorKind::Channels, EditorKind::Options, EditorKind::Dtmf,
                             EditorKind::TwoTone, EditorKind::FiveTone, EditorKind::Fm,
                             EditorKind::Alignment})
            window.openEditor(k);
        QTimer::singleShot(300, [] {
            rusage ru{};
            getrusage(RUSAGE_SELF, &ru);
            std::printf("peak_rss_kb %ld\n", ru.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    };
    // Identification counts as done when panel 2 shows this exact English text.
    QObject::connect(&state, &AppState::panelChanged, &window, [finish](int n, const QString& text) {
        if (n == 2 && text == QLatin1String("Connect well with radio.")) {
            std::printf("identified %lld\n", monotonicNs());
            std::fflush(stdout);
            finish();
        }
    });
    // A port outside /dev/pts is not the demo radio, so no identification is awaited and finish
    // runs as soon as the event loop turns.
    if (!state.portPath().startsWith(QLatin1String("/dev/pts"))) QTimer::singleShot(0, finish);
}

void describeOptions(QCommandLineParser& p) {
    p.setApplicationDescription(QStringLiteral("Programs Corvane series radios over a serial cable."));
    p.addHelpOption();
    p.addVersionOption();
    p.addOptions({
        {"port", "Maps COMn to a serial device, e.g. --port 1=/dev/ttyUSB0 (repeatable).", "N=PATH"},
        {"demo", "Runs a simulated radio inside the application on COM1."},
        {"all-editors", "Also offers the FM, 2-tone, 5-tone and alignment editors and the model dialog."},
    });
}

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
}

/// True when the command line only asks for the help or the version text, which need no
/// window system (and must work where there is no display).
bool onlyAsksForText(int argc, char** argv) {
    // Any one of these arguments anywhere on the line sends the run down the text-only path.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version" ||
            a == "-?")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (onlyAsksForText(argc, argv)) {
        // A QCoreApplication needs no display; process prints the help or version text and ends
        // the program.
        QCoreApplication core(argc, argv);
        nameApplication();
        QCommandLineParser p;
        describeOptions(p);
        p.process(core);  // prints the text and exits
        return 0;
    }
    QApplication app(argc, argv);
    nameApplication();
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane Programmer"));
    QApplication::setWindowIcon(corvane::appIcon());

    QCommandLineParser p;
    describeOptions(p);
    p.process(app);

    AppState state;
    // Ports are scanned, then last run's COM numbers are laid over them, and --port mappings
    // override both.
    state.ports() = PortMap::scan();
    // The COM numbers the devices had last time, for those still plugged in.
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
    state.ports().remember(settings.value(QStringLiteral("ports/numbers")).toStringList());
    for (const QString& mapping : p.values("port")) {
        if (!state.ports().parseOption(mapping)) {
            std::fprintf(stderr, "corvane: --port wants N=PATH with N from 1 to 8, not \"%s\"\n",
                         qPrintable(mapping));
            // A bad --port value ends the run with status 2 before any window opens.
            return 2;
        }
    }

    // Declared before the window, so the demo radio outlives it and is stopped only after the
    // window is destroyed.
    DemoRadio demo;
    if (p.isSet("demo")) {
        QString error;
        if (!demo.start(&error)) {
            std::fprintf(stderr, "corvane: the demo radio cannot start: %s\n", qPrintable(error));
            return 1;
        }
        // The demo radio's pseudo-terminal becomes COM1.
        state.ports().set(1, demo.devicePath());
    }

    QtPrompt prompt;
    platform::QtTimerFactory timers;
    UiContext ctx{state, prompt, timers, {}, {}, p.isSet("all-editors"), makeEditor, {}};
    // Before each exchange the demo radio is told which reply form the asking window waits for.
    if (p.isSet("demo")) ctx.beforeExchange = [&demo](link::IdentForm f) { demo.useForm(f); };
    ctx.openWholeRadio = [&ctx](QWidget* parent, bool restore) {
        (new WholeRadioDialog(ctx, restore, parent))->show();
    };

    // Made before the window, so Qt's own buttons and dialogs follow the language from the start.
    QtTranslations qtTexts(state);  // Qt's own buttons and dialogs follow the language
    MainWindow window(ctx);
    prompt.setParent(&window);
    const bool report = qEnvironmentVariableIsSet("CORVANE_REPORT_STARTUP");
    // Queued on the window, so the report starts only once the event loop runs.
    if (report) QTimer::singleShot(0, &window, [&] { reportStartup(window, state); });
    window.startUp();
    const int status = app.exec();
    // Saved after the loop ends, so ports numbered during this run keep their COM numbers next
    // time.
    settings.setValue(QStringLiteral("ports/numbers"), state.ports().remembered());
    return status;
}
