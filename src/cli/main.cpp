// corvane-cli: scripted identification, read, write, verify and backup of a Corvane radio.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

#include "cli/cli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = corvane::cli::run(args, out, err, isatty(STDERR_FILENO));
    out.flush();
    err.flush();
    return status;
}
