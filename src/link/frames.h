#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <map>
#include <optional>

namespace corvane::link {

/// Length of a read reply: five header bytes and 64 data bytes.
inline constexpr int kReadReplyLength = 69;
/// Data bytes carried by a read reply, and by a full write frame.
inline constexpr int kReadBlockSize = 64;
inline constexpr int kWriteRecordSize = 16;
/// The radio's acknowledgement and the program's read acknowledgement.
inline constexpr quint8 kAck = 0x06;

/// The 8-byte link request that starts every exchange.
QByteArray Link_request();

/// Read request for the 64 bytes at address; the first request of a transfer carries the
/// acknowledgement of the link reply in front (5 bytes instead of 4).
QByteArray readRequest(quint16 address, bool first);

/// Full 21-byte write frame carrying 16 record bytes to address.
QByteArray writeFrame(quint16 address, const quint8* record);

/// 6-byte frame that writes 0xFF to the first byte of the record at address (empty record).
QByteArray shortWriteFrame(quint16 address);

/// Write frame for a record that goes out in the short form when its first byte is 0xFF.
QByteArray writeFrameOrShort(quint16 address, const quint8* record);

/// Address of transfer unit n (from 1) with the given unit size: base + (n-1)*unit, the high
/// and low bytes formed separately without a carry from the low into the high byte.
quint16 unitAddress(quint8 baseHi, quint8 baseLo, int n, int unitSize);

/// Address a read request asks for; nullopt when the frame is not a read request.
std::optional<quint16> readRequestAddress(const QByteArray& frame);

/// Every byte the write frames among `sent` (what a write put on the line, link requests
/// included) carry, by address; a later frame to the same address (a retry) wins.
std::map<int, quint8> writtenBytes(const QByteArray& sent);

/// Address carried in bytes 2 and 3 of a read reply.
inline quint16 replyAddress(const QByteArray& reply) {
    return static_cast<quint16>((quint8(reply.at(2)) << 8) | quint8(reply.at(3)));
}

}  // namespace corvane::link
