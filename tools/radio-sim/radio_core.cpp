/*
 * Simulates the radio end of the programming protocol: feed() buffers incoming bytes and calls
 * parseOne() until a frame is incomplete, and each call consumes one link, read or write frame,
 * updates the memory image and appends the answer. Link requests are answered by identReply(),
 * which is built from Identity and Faults. Read and write answers go through reply(), which
 * numbers them so the once-only drop and truncate faults can pick one reply. Reads and writes get
 * answers only after a link request. logFrame() counts every complete frame so the hang-up fault
 * can stop the line.
 */
#include "radio_core.h"

#include <QFile>
#include <QSaveFile>

namespace corvane::sim {

namespace {

// The complete link request. Buffered data starting with 0x50 must match these 8 bytes, or feed()
// drops it one byte at a time as junk.
const QByteArray kLinkRequest("\x50\xAA\xBB\x47\x52\x41\x4D\x02", 8);

// Writes a number as three single-digit bytes, not ASCII, after clamping it to 0..999. For
// example, 470 gives 0x04 0x07 0x00, and 1200 is clamped and gives 0x09 0x09 0x09.
void appendDigits(QByteArray& b, int value) {
    value = qBound(0, value, 999);
    b.append(char(value / 100));
    b.append(char(value / 10 % 10));
    b.append(char(value % 10));
}

// Cuts to n bytes or pads with NUL bytes up to n, so every panel field keeps its width. For
// example, "ab" with n 6 becomes "ab" followed by four zero bytes.
QByteArray fixed(const QByteArray& b, int n) { return b.left(n).leftJustified(n, '\0', true); }

/// Characters as the factory reply's code variants carry them (1: compact, 2: radio text).
QByteArray encodeText(const QByteArray& text, int variant) {
    QByteArray out;
    for (char ch : text) {
        const int c = quint8(ch);
        // Each input character yields exactly one output byte, so a 6-byte field stays 6 bytes. A
        // character the variant has no code for becomes 0xFF.
        int code = 0xFF;
        if (variant == 1) {
            // In the compact variant, digits map to 0..9 and capital letters to 10..35 ('A' is 65
            // - 55 = 10, 'Z' is 35), then '?', '+' and '-' map to 36..38. Lowercase letters and
            // space become 0xFF.
            if (c >= '0' && c <= '9') code = c - '0';
            else if (c >= 'A' && c <= 'Z') code = c - 55;
            else if (c == '?') code = 36;
            else if (c == '+') code = 37;
            else if (c == '-') code = 38;
        } else {
            // In the radio text variant, bytes 48..250 pass unchanged. '+' and '-' lie below 48,
            // so they move to 251 and 253, and a space (32) becomes 0xFF.
            if (c >= 48 && c <= 250) code = c;
            else if (c == '+') code = 251;
            else if (c == '-') code = 253;
        }
        out.append(char(code));
    }
    return out;
}

}  // namespace

QByteArray RadioCore::identReply() const {
    QByteArray r;
    switch (identity.form) {
        case ReplyForm::Short:
            // One byte usually goes ahead of the reply: an acknowledgement, or the stray
            // bytes of the fault.
            if (faults.strayBytes > 0) r.append(QByteArray(faults.strayBytes, char(0x11)));
            else if (!faults.bareShortReply) r.append(char(0x06));
            // The short reply is the ident byte (0xAB for the wrong-ident fault), aLow and aHigh
            // as three digit bytes each, then the close byte: 8 bytes after the prefix.
            r.append(char(faults.wrongIdent ? 0xAB : 0xAA));
            appendDigits(r, identity.aLow);
            appendDigits(r, identity.aHigh);
            r.append(char(faults.missingClose ? 0x00 : 0xBB));
            break;
        case ReplyForm::Long:
        // Long and factory replies share one layout counted from 0: 0xAA, four three-digit numbers
        // at 1..12, the tag at 13..16, panel2 at 17..22 and panel6 at 23..28. Bytes 29 and 30 stay
        // zero in the long form.
        case ReplyForm::Factory: {
            const bool factory = identity.form == ReplyForm::Factory;
            r.append(char(0xAA));
            appendDigits(r, identity.aLow);
            appendDigits(r, identity.aHigh);
            appendDigits(r, identity.bLow);
            appendDigits(r, identity.bHigh);
            r.append(faults.wrongIdent ? QByteArray("TRVX") : QByteArray("TRVL"));
            r.append(factory ? encodeText(fixed(identity.panel2, 6), identity.codeVariant)
                             : fixed(identity.panel2, 6));
            r.append(fixed(identity.panel6, 6));
            r.append(char(factory ? identity.channels : 0));
            r.append(char(factory ? identity.codeVariant : 0));
            r.append(QByteArray(2, '\0'));
            // panel4 fills bytes 33..48. The long reply then closes at byte 49, 50 bytes in all.
            // The factory reply puts two zero bytes on each side of the close, 54 bytes in all.
            r.append(fixed(identity.panel4, 16));
            if (factory) r.append(QByteArray(2, '\0'));
            r.append(char(faults.missingClose ? 0x00 : 0x55));
            if (factory) r.append(QByteArray(2, '\0'));
            break;
        }
    }
    // Here stray bytes are added in front of the built reply rather than replacing a byte. A count
    // of zero adds nothing.
    if (identity.form != ReplyForm::Short) r.prepend(QByteArray(faults.strayBytes, char(0x11)));
    return r;
}

// Records a frame as its kind and spaced hex, e.g. "read 53 00 40 40", then counts it. Once the
// count reaches closeAfterFrames, the line is marked hung up, and feed() checks this after every
// frame.
void RadioCore::logFrame(const QString& kind, const QByteArray& frame) {
    const QString line = kind + QLatin1Char(' ') + QString::fromLatin1(frame.toHex(' '));
    log_ << line;
    if (onFrame) onFrame(line);
    ++frames_;
    if (faults.closeAfterFrames > 0 && frames_ >= faults.closeAfterFrames) hungUp_ = true;
}

// Every read and write answer takes the next number, a dropped one included, so both faults count
// the same sequence. The identification reply never passes through here.
void RadioCore::reply(QByteArray& out, QByteArray bytes) {
    ++replies_;
    if (!dropped_ && faults.dropReply == replies_) {
        dropped_ = true;
        return;
    }
    // Keeps the first half, rounded down, so a 69-byte read reply goes out as 34 bytes. If one
    // number is chosen for both faults, that reply is only dropped.
    if (!truncated_ && faults.truncateReply == replies_) {
        truncated_ = true;
        bytes.truncate(bytes.size() / 2);
    }
    out.append(bytes);
}

// NeedMore leaves pending_ untouched until more bytes arrive. Junk makes feed() discard the first
// byte. Frame means bytes were consumed and any answer was appended to out.
RadioCore::Parse RadioCore::parseOne(QByteArray& out) {
    const auto at = [&](int i) { return quint8(pending_.at(i)); };
    const int n = int(pending_.size());
    if (n == 0) return Parse::NeedMore;

    if (at(0) == 0x50) {
        // A partial link request waits only while it still matches the start of the full one, so a
        // wrong second byte is rejected at once instead of stalling.
        if (n < 8) return kLinkRequest.startsWith(pending_) ? Parse::NeedMore : Parse::Junk;
        if (!pending_.startsWith(kLinkRequest)) return Parse::Junk;
        const QByteArray frame = pending_.left(8);
        pending_.remove(0, 8);
        logFrame(QStringLiteral("link"), frame);
        linked_ = true;
        out.append(identReply());
        return Parse::Frame;
    }

    // A leading 0x06 acknowledges the radio's previous message; it may stand alone.
    const int ack = at(0) == 0x06 ? 1 : 0;
    // A bare 0x06 may still be followed by a command, so it waits instead of being consumed.
    if (ack && n == 1) return Parse::NeedMore;
    const quint8 cmd = at(ack);
    if (cmd == 0x53) {
        if (n < ack + 4) return Parse::NeedMore;
        // The fourth byte is the block length, which must be 0x40 (64 bytes); any other value
        // makes the frame junk.
        if (at(ack + 3) != 0x40) return Parse::Junk;
        const QByteArray frame = pending_.left(ack + 4);
        pending_.remove(0, ack + 4);
        logFrame(QStringLiteral("read"), frame);
        // Before a link request, a read is consumed and logged but gets no answer; the same holds
        // for writes below.
        if (!linked_) return Parse::Frame;
        int address = (quint8(frame.at(ack + 1)) << 8) | quint8(frame.at(ack + 2));
        // A confused radio answers with the block after the one asked for, as it says.
        if (faults.misaddressAll || (!misaddressed_ && faults.misaddressReply == replies_ + 1)) {
            misaddressed_ = true;
            address = (address + 64) % kMemorySize;
        }
        QByteArray r;
        r.append(char(0x06));
        r.append(char(0x57));
        r.append(char(address >> 8));
        r.append(char(address & 0xFF));
        r.append(char(0x40));
        for (int i = 0; i < 64; ++i) r.append(char(memory_[(address + i) % kMemorySize]));
        reply(out, r);
        return Parse::Frame;
    }
    if (cmd == 0x58) {
        if (n < ack + 4) return Parse::NeedMore;
        // Only 16 or 1 data bytes are accepted, and the frame is taken once all of them have
        // arrived.
        const int len = at(ack + 3);
        if (len != 0x10 && len != 0x01) return Parse::Junk;
        if (n < ack + 4 + len) return Parse::NeedMore;
        const QByteArray frame = pending_.left(ack + 4 + len);
        pending_.remove(0, ack + 4 + len);
        logFrame(QStringLiteral("write"), frame);
        if (!linked_) return Parse::Frame;
        const int address = (quint8(frame.at(ack + 1)) << 8) | quint8(frame.at(ack + 2));
        // writes_ counts only write frames received after linking. A forgetWrite of 0 never
        // matches, because the count starts at 1. Write data wraps past the end of memory just as
        // reads do.
        if (++writes_ != faults.forgetWrite)
            for (int i = 0; i < len; ++i)
                memory_[(address + i) % kMemorySize] = quint8(frame.at(ack + 4 + i));
        QByteArray r(faults.junkBeforeAck, char(0x15));
        r.append(char(0x06));
        reply(out, r);
        return Parse::Frame;
    }
    // An ack followed by an unknown byte is consumed alone, and the next call treats that byte as
    // a new frame start.
    if (ack) {
        // A lone acknowledgement of a read reply.
        pending_.remove(0, 1);
        return Parse::Frame;
    }
    return Parse::Junk;
}

// Once hung up, this discards buffered input and returns nothing, now and on every later call.
// Under the silent fault, frames still change memory and counters; only the answer is withheld.
QByteArray RadioCore::feed(const QByteArray& bytes) {
    QByteArray out;
    if (hungUp_) return out;
    pending_.append(bytes);
    for (;;) {
        const Parse p = parseOne(out);
        if (p == Parse::NeedMore) break;
        if (p == Parse::Junk) pending_.remove(0, 1);
        if (hungUp_) {
            pending_.clear();
            return {};
        }
    }
    if (faults.silent) return {};
    return out;
}

// Fills the front of memory with at most kMemorySize bytes. A shorter file leaves the rest of the
// image unchanged, and an empty file succeeds without changing anything.
bool RadioCore::loadImage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.read(kMemorySize);
    for (int i = 0; i < data.size(); ++i) memory_[i] = quint8(data.at(i));
    return true;
}

// QSaveFile replaces the target only on a successful commit, so a failed write leaves any existing
// file in place and returns false.
bool RadioCore::dumpImage(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(reinterpret_cast<const char*>(memory_.data()), kMemorySize);
    return f.commit();
}

}  // namespace corvane::sim
