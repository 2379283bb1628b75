#pragma once
// Reading the simulated radio's frame log.

#include <QByteArray>
#include <QStringList>
#include <map>

namespace corvane::test {

/// What the write frames of a frame log stored, by address (a later frame wins).
inline std::map<int, quint8> writtenBytes(const QStringList& frames) {
    std::map<int, quint8> out;
    for (const QString& line : frames) {
        if (!line.startsWith(QLatin1String("write "))) continue;
        QByteArray f = QByteArray::fromHex(line.mid(6).toLatin1());
        if (quint8(f.at(0)) == 0x06) f.remove(0, 1);  // the acknowledgement that may lead
        const int address = (quint8(f.at(1)) << 8) | quint8(f.at(2));
        for (int i = 0; i < quint8(f.at(3)); ++i) out[address + i] = quint8(f.at(4 + i));
    }
    return out;
}

}  // namespace corvane::test
