/*
 * Assigns the serial devices of a device directory to COM1..COM8 and keeps those numbers across
 * rescans. present lists candidate devices, each with an identity key: its serial/by-id link name
 * where one points at it, else its path. rescan matches these keys against keys_ to rebuild
 * found_, and remember seeds keys_ before rescanning. Explicit mappings in explicit_ win in path()
 * and are never touched by a rescan.
 */
#include "core/port_map.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace corvane {

PortMap PortMap::scan(const QString& devDir) {
    PortMap map;
    map.devDir_ = devDir;
    map.rescan();
    return map;
}

std::vector<std::pair<QString, QString>> PortMap::present() const {
    QDir dir(devDir_);
    // The stable names: serial/by-id links to the devices.
    std::map<QString, QString> stable;
    const QDir byId(dir.filePath(QStringLiteral("serial/by-id")));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.isSymLink()) stable[QFileInfo(link.symLinkTarget()).fileName()] = link.fileName();
    // ttyS2 before ttyS10: by the name's stem, then by its trailing number.
    const auto number = [](const QString& name) {
        qsizetype i = name.size();
        while (i > 0 && name.at(i - 1).isDigit()) --i;
        return std::pair(name.left(i), name.mid(i).toLongLong());
    };
    std::vector<std::pair<QString, QString>> out;
    // The pattern order puts USB adapters before ACM devices before ttyS ports, the order in which
    // new devices take free numbers.
    for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        QStringList names = dir.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files);
        std::sort(names.begin(), names.end(),
                  [&](const QString& a, const QString& b) { return number(a) < number(b); });
        for (const QString& n : names) {
            const auto id = stable.find(n);
            out.emplace_back(dir.filePath(n), id != stable.end() ? QStringLiteral("by-id/") + id->second : dir.filePath(n));
        }
    }
    return out;
}

void PortMap::rescan() {
    const auto devices = present();
    std::array<QString, kPorts> paths;
    // Marks devices already numbered, so duplicate keys cannot give one device two numbers; the
    // later duplicate is freed.
    std::vector<bool> placed(devices.size(), false);
    // Those still present keep their numbers.
    for (int n = 0; n < kPorts; ++n) {
        if (keys_[size_t(n)].isEmpty()) continue;
        bool kept = false;
        for (size_t d = 0; d < devices.size(); ++d) {
            if (!placed[d] && devices[d].second == keys_[size_t(n)]) {
                paths[size_t(n)] = devices[d].first;
                placed[d] = kept = true;
                break;
            }
        }
        if (!kept) keys_[size_t(n)].clear();
    }
    // New ones take the free numbers in order.
    int free = 0;
    for (size_t d = 0; d < devices.size(); ++d) {
        if (placed[d]) continue;
        while (free < kPorts && !keys_[size_t(free)].isEmpty()) ++free;
        // Devices beyond the eighth get no number.
        if (free >= kPorts) break;
        keys_[size_t(free)] = devices[d].second;
        paths[size_t(free)] = devices[d].first;
    }
    found_.clear();
    // Trailing free numbers are dropped while inner ones stay as empty entries: COM1 and COM3
    // taken give {path1, "", path3}.
    int last = kPorts;
    while (last > 0 && paths[size_t(last - 1)].isEmpty()) --last;
    for (int n = 0; n < last; ++n) found_ << paths[size_t(n)];
}

QStringList PortMap::remembered() const {
    QStringList out;
    for (const QString& k : keys_) out << k;
    return out;
}

void PortMap::remember(const QStringList& names) {
    // value() yields an empty name past the list's end, so a shorter list frees the higher
    // numbers.
    for (int n = 0; n < kPorts; ++n) keys_[size_t(n)] = names.value(n);
    rescan();
}

QString PortMap::path(int n) const {
    if (auto it = explicit_.find(n); it != explicit_.end()) return it->second;
    if (n >= 1 && n <= found_.size()) return found_.at(n - 1);  // empty for a free number
    return {};
}

QString PortMap::resolveDevice(const QString& given) {
    if (given.isEmpty() || QDir::isAbsolutePath(given)) return given;
    const QFileInfo here(given);
    // A slash-free name that is no file in the working directory is looked up under /dev.
    if (!here.exists() && !given.contains(QLatin1Char('/'))) {
        const QFileInfo dev(QDir(QStringLiteral("/dev")), given);
        if (dev.exists()) return dev.filePath();
    }
    return here.absoluteFilePath();
}

bool PortMap::parseOption(const QString& mapping) {
    const int eq = mapping.indexOf(QLatin1Char('='));
    // Refuses text with no '=' or nothing before it. Example: "2=ttyUSB1" maps COM2 to
    // /dev/ttyUSB1 when no ttyUSB1 exists here.
    if (eq <= 0) return false;
    bool ok = false;
    const int n = mapping.left(eq).toInt(&ok);
    const QString path = mapping.mid(eq + 1);
    if (!ok || n < 1 || n > kPorts || path.isEmpty()) return false;
    set(n, resolveDevice(path));
    return true;
}

}  // namespace corvane
