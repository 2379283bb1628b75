#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace corvane::sim {

/// Which identification reply the simulated radio gives to the link request.
enum class ReplyForm { Short, Long, Factory };

/// Faults the simulated radio can put on the line.
struct Faults {
    bool silent = false;          ///< never answer anything
    int strayBytes = 0;           ///< bytes sent before the identification reply
    bool wrongIdent = false;      ///< corrupt the identification (0xAA or "TRVL")
    bool missingClose = false;    ///< leave out the closing 0xBB / 0x55
    int dropReply = 0;            ///< never send the n-th reply (1-based, once)
    int truncateReply = 0;        ///< send only part of the n-th reply (once)
    int junkBeforeAck = 0;        ///< junk bytes before every write acknowledgement
    int closeAfterFrames = 0;     ///< hang up the line after this many frames (a pulled cable)
    int forgetWrite = 0;          ///< acknowledge the n-th write frame but keep the memory (once)
    int misaddressReply = 0;      ///< answer the n-th read request with the next block (once)
    bool misaddressAll = false;   ///< answer every read request with the next block
    bool bareShortReply = false;  ///< the 8-byte reply alone, without the byte usually ahead of it
};

/// How the simulated radio identifies itself.
struct Identity {
    ReplyForm form = ReplyForm::Short;
    int aLow = 400, aHigh = 470;
    int bLow = 400, bHigh = 470;
    int channels = 128;            ///< factory reply byte 29
    int codeVariant = 2;           ///< factory reply byte 30
    /// 6 characters for status panel 2 (long and factory bytes 17..22); the factory reply
    /// sends them in its code variant.
    QByteArray panel2 = "ZT-40 ";
    QByteArray panel6 = "102134";  ///< 6 bytes, bytes 23..28
    QByteArray panel4 = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16);
};

/// The radio side of the programming protocol, without any I/O: bytes go in, replies come
/// out. Holds a 16 KiB memory image that read requests and write frames work on.
class RadioCore {
public:
    static constexpr int kMemorySize = 16 * 1024;

    RadioCore() { memory_.fill(0xFF); }

    Identity identity;
    Faults faults;

    /// Feeds received bytes; returns the bytes the radio answers with.
    QByteArray feed(const QByteArray& bytes);

    /// True once a close-after-frames fault has fired: the line must be hung up.
    bool hungUp() const { return hungUp_; }

    /// The memory image.
    std::array<quint8, kMemorySize>& memory() { return memory_; }
    const std::array<quint8, kMemorySize>& memory() const { return memory_; }

    /// Loads the image from a binary file (up to 16 KiB); false when unreadable.
    bool loadImage(const QString& path);
    /// Writes the image to a binary file; false when it cannot.
    bool dumpImage(const QString& path) const;

    /// One line per frame received, for the log and for tests.
    const QStringList& frameLog() const { return log_; }
    std::function<void(const QString&)> onFrame;

    /// The identification reply for the current identity and faults.
    QByteArray identReply() const;

private:
    enum class Parse { Frame, NeedMore, Junk };
    Parse parseOne(QByteArray& out);
    void logFrame(const QString& kind, const QByteArray& frame);
    void reply(QByteArray& out, QByteArray bytes);

    std::array<quint8, kMemorySize> memory_{};
    QByteArray pending_;
    bool linked_ = false;
    int replies_ = 0;
    int frames_ = 0;
    bool dropped_ = false;
    int writes_ = 0;
    bool truncated_ = false;
    bool misaddressed_ = false;
    bool hungUp_ = false;
    QStringList log_;
};

}  // namespace corvane::sim
