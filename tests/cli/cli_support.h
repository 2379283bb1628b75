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

inline QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace corvane::test::cli
