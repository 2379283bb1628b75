/*
 * Builds and takes apart the byte frames exchanged with the radio: the fixed link request, read
 * requests of 4 or 5 bytes, write frames of 21 or 6 bytes, and block addresses. Every address goes
 * out high byte first. writtenBytes works backwards, turning a captured outgoing byte stream into
 * the byte each address received.
 */
#include "link/frames.h"

namespace corvane::link {

QByteArray Link_request() {
    static const char bytes[] = {0x50, char(0xAA), char(0xBB), 0x47, 0x52, 0x41, 0x4D, 0x02};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray readRequest(quint16 address, bool first) {
    QByteArray f;
    // Example: address 0x0F40 with first set gives 06 53 0F 40 40.
    if (first) f.append(char(kAck));
    f.append(char(0x53));
    f.append(char(address >> 8));
    f.append(char(address & 0xFF));
    f.append(char(kReadBlockSize));
    return f;
}

std::optional<quint16> readRequestAddress(const QByteArray& frame) {
    // A leading acknowledgement byte is optional, but exactly four bytes must follow.
    const int at = frame.startsWith(char(kAck)) ? 1 : 0;
    if (frame.size() != at + 4 || quint8(frame.at(at)) != 0x53) return std::nullopt;
    return quint16((quint8(frame.at(at + 1)) << 8) | quint8(frame.at(at + 2)));
}

std::map<int, quint8> writtenBytes(const QByteArray& sent) {
    std::map<int, quint8> bytes;
    const QByteArray request = Link_request();
    // The scan skips whole link requests, decodes write frames (acknowledgement followed by 0x58),
    // and otherwise moves on one byte. A frame cut off at the end keeps the data bytes that are
    // present.
    for (qsizetype i = 0; i < sent.size();) {
        if (sent.mid(i, request.size()) == request) {
            i += request.size();
            continue;
        }
        if (i + 5 <= sent.size() && quint8(sent.at(i)) == kAck && sent.at(i + 1) == 0x58) {
            const int address = (quint8(sent.at(i + 2)) << 8) | quint8(sent.at(i + 3));
            const int length = quint8(sent.at(i + 4));
            for (int k = 0; k < length && i + 5 + k < sent.size(); ++k)
                bytes[address + k] = quint8(sent.at(i + 5 + k));
            i += 5 + length;
            continue;
        }
        ++i;
    }
    return bytes;
}

QByteArray writeFrame(quint16 address, const quint8* record) {
    QByteArray f;
    f.reserve(5 + kWriteRecordSize);
    f.append(char(kAck));
    f.append(char(0x58));
    f.append(char(address >> 8));
    f.append(char(address & 0xFF));
    f.append(char(kWriteRecordSize));
    f.append(reinterpret_cast<const char*>(record), kWriteRecordSize);
    return f;
}

QByteArray shortWriteFrame(quint16 address) {
    QByteArray f;
    f.append(char(kAck));
    f.append(char(0x58));
    f.append(char(address >> 8));
    f.append(char(address & 0xFF));
    f.append(char(0x01));
    f.append(char(0xFF));
    return f;
}

QByteArray writeFrameOrShort(quint16 address, const quint8* record) {
    // Only the record's first byte decides the form. The short form sends that single 0xFF and
    // none of the other 15 bytes.
    return record[0] == 0xFF ? shortWriteFrame(address) : writeFrame(address, record);
}

quint16 unitAddress(quint8 baseHi, quint8 baseLo, int n, int unitSize) {
    const int offset = (n - 1) * unitSize;
    // Example: base 0x0F, 0xF0 with n = 2 and unitSize = 32 gives offset 32. The low byte is (0xF0
    // + 32) & 0xFF = 0x10 and the high byte stays 0x0F, so the result is 0x0F10.
    const int hi = (baseHi + offset / 256) & 0xFF;
    const int lo = (baseLo + offset % 256) & 0xFF;
    return static_cast<quint16>((hi << 8) | lo);
}

}  // namespace corvane::link
