#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace corvane {

/// Maps the user's port names COM1..COM8 to serial devices. By default COMn is the n-th
/// serial device found (USB adapters first); explicit mappings win. A rescan keeps every
/// device that is still there at its number: a device is known by its stable name under
/// serial/by-id where it has one (a USB adapter that comes back as another ttyUSB keeps its
/// COM number), else by its path.
class PortMap {
public:
    static constexpr int kPorts = 8;

    /// Builds the default mapping from the devices present under dev (normally "/dev").
    static PortMap scan(const QString& devDir = QStringLiteral("/dev"));
    /// Looks at the devices again: those still present keep their numbers, new ones take the
    /// free numbers in order, gone ones leave theirs free.
    void rescan();

    /// The stable names of COM1..COM8 (empty for a free number), to remember between runs.
    QStringList remembered() const;
    /// Takes numbers remembered from an earlier run, then looks at the devices again.
    void remember(const QStringList& names);

    /// Maps COMn to a device path explicitly.
    void set(int n, const QString& path) { explicit_[n] = path; }
    /// Device path for COMn, or "" when nothing is mapped.
    QString path(int n) const;

    /// The device a user named: a path relative to the working directory becomes absolute; a
    /// bare name that is no file here but one under /dev ("ttyUSB0") names that one.
    static QString resolveDevice(const QString& given);

    /// Parses "N=PATH" as given to --port; false when malformed.
    bool parseOption(const QString& mapping);

    /// The serial devices found, COM1 first (an empty entry for a number that is free while a
    /// higher one is taken).
    QStringList found() const { return found_; }

private:
    /// The devices present, in the order new ones take numbers, with their stable names.
    std::vector<std::pair<QString, QString>> present() const;

    QString devDir_ = QStringLiteral("/dev");
    QStringList found_;
    std::array<QString, kPorts> keys_;  // the stable name of each COM number's device
    std::map<int, QString> explicit_;
};

}  // namespace corvane
