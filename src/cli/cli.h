#pragma once

#include <QStringList>
#include <QTextStream>

namespace corvane::cli {

/// Exit statuses of corvane-cli; scripts rely on them.
enum Exit {
    kOk = 0,
    kTransferFailed = 1,
    kUsage = 2,  ///< also a file that cannot be read, written or parsed
    kPortError = 3,
    kVerifyDiffers = 4,
};

/// Runs corvane-cli with its arguments (without the program name). Needs a Qt application
/// object; runs its own event loops while it talks to the radio.
int run(const QStringList& args, QTextStream& out, QTextStream& err, bool stderrIsTerminal = false);

}  // namespace corvane::cli
