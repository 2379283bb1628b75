#pragma once
// corvane-cli run in-process, and simulated radios on pseudo-terminals for it to talk to.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <array>

#include "app/area_registry.h"
#include "cli/cli.h"
#include "core/app_state.h"
#include "pty_radio.h"

namespace corvane::test::cli {

using sim::PtyRadio;
using sim::RadioCore;
using sim::ReplyForm;

struct Result {
    int status;
    QString out;
    QString err;
};

inline Result runCli(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = corvane::cli::run(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

using Memory = std::array<quint8, RadioCore::kMemorySize>;

/// A memory image holding every area's demo content.
inline Memory demoMemory() {
    Memory m;
    m.fill(0xFF);
    AppState state;
    for (const QString& name : areaNames()) makeArea(name, state)->fillDemo(m.data());
    return m;
}

/// The memory of a radio never programmed: every byte 0xFF.
inline Memory blankMemory() {
    Memory m;
    m.fill(0xFF);
    return m;
}

inline ReplyForm replyFormOf(const QString& area) {
    AppState state;
    switch (makeArea(area, state)->profile().ident) {
        case link::IdentForm::Long:
            return ReplyForm::Long;
        case link::IdentForm::Factory:
            return ReplyForm::Factory;
        default:
            return ReplyForm::Short;
    }
}

/// A simulated radio on a pseudo-terminal answering one reply form (or the one `area`'s
/// editor expects).
struct Radio {
    Radio(ReplyForm form, const Memory& memory) {
        EXPECT_TRUE(pty.open());
        pty.withCore([&](RadioCore& core) {
            core.identity.form = form;
            core.memory() = memory;
        });
    }
    Radio(const QString& area, const Memory& memory) : Radio(replyFormOf(area), memory) {}
    Memory memory() {
        Memory m;
        pty.withCore([&](RadioCore& core) { m = core.memory(); });
        return m;
    }
    QStringList frames() {
        QStringList l;
        pty.withCore([&](RadioCore& core) { l = core.frameLog(); });
        return l;
    }
    QString path() { return pty.devicePath(); }
    PtyRadio pty;
};

/// The factory alignment is replaced only when the user says so: `args` is refused without
/// --force, naming it, before any frame reaches `target`; then --force is added to `args`.
inline void expectRefusedUntilForced(QStringList& args, Radio& target) {
    const Result r = runCli(args);
    EXPECT_EQ(r.status, corvane::cli::kUsage);
    EXPECT_TRUE(r.err.contains("--force")) << r.err.toStdString();
    EXPECT_TRUE(target.frames().isEmpty());
    args << "--force";
}

/// Reads the channels of a demo radio into `file` through the tool; its exit status.
inline int readDemoChannels(const QString& file) {
    Radio source(ReplyForm::Short, demoMemory());
    source.pty.start();
    return runCli({"read", "channels", "--device", source.path(), "--out", file}).status;
}

inline QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace corvane::test::cli
