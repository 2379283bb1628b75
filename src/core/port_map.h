#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace corvane {

/// Maps the user's port names COM1..COM8 to serial devices. By default COMn is the n-th
/// serial device found (USB adapters first); explicit mappings win.
class PortMap {
public:
    static constexpr int kPorts = 8;

    /// Builds the default mapping from the devices present under dev (normally "/dev").
    static PortMap scan(const QString& devDir = QStringLiteral("/dev"));

    /// Maps COMn to a device path explicitly.
    void set(int n, const QString& path) { explicit_[n] = path; }
    /// Device path for COMn, or "" when nothing is mapped.
    QString path(int n) const;

    /// The device a user named: a path relative to the working directory becomes absolute; a
    /// bare name that is no file here but one under /dev ("ttyUSB0") names that one.
    static QString resolveDevice(const QString& given);

    /// Parses "N=PATH" as given to --port; false when malformed.
    bool parseOption(const QString& mapping);

    /// The serial devices found, in the order COM1, COM2, ... take them.
    QStringList found() const { return found_; }

private:
    QStringList found_;
    std::map<int, QString> explicit_;
};

}  // namespace corvane
