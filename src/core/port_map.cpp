#include "core/port_map.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace corvane {

PortMap PortMap::scan(const QString& devDir) {
    PortMap map;
    QDir dir(devDir);
    // ttyS2 before ttyS10: by the name's stem, then by its trailing number.
    const auto number = [](const QString& name) {
        qsizetype i = name.size();
        while (i > 0 && name.at(i - 1).isDigit()) --i;
        return std::pair(name.left(i), name.mid(i).toLongLong());
    };
    for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        QStringList names = dir.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files);
        std::sort(names.begin(), names.end(),
                  [&](const QString& a, const QString& b) { return number(a) < number(b); });
        for (const QString& n : names) map.found_ << dir.filePath(n);
    }
    return map;
}

QString PortMap::path(int n) const {
    if (auto it = explicit_.find(n); it != explicit_.end()) return it->second;
    if (n >= 1 && n <= found_.size()) return found_.at(n - 1);
    return {};
}

QString PortMap::resolveDevice(const QString& given) {
    if (given.isEmpty() || QDir::isAbsolutePath(given)) return given;
    const QFileInfo here(given);
    if (!here.exists() && !given.contains(QLatin1Char('/'))) {
        const QFileInfo dev(QDir(QStringLiteral("/dev")), given);
        if (dev.exists()) return dev.filePath();
    }
    return here.absoluteFilePath();
}

bool PortMap::parseOption(const QString& mapping) {
    const int eq = mapping.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    bool ok = false;
    const int n = mapping.left(eq).toInt(&ok);
    const QString path = mapping.mid(eq + 1);
    if (!ok || n < 1 || n > kPorts || path.isEmpty()) return false;
    set(n, resolveDevice(path));
    return true;
}

}  // namespace corvane
