#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace corvane::link {

/// Why a port did not open.
enum class OpenFailure { None, NoDevice, NotFound, Permission, Busy, Other };

/// The serial line a window talks to the radio through: 9600 baud, 8N1, no flow control, a
/// receive buffer of 1024 bytes. The application runs it on QSerialPort; tests use a fake.
class SerialLink {
public:
    static constexpr int kInBufferSize = 1024;

    virtual ~SerialLink() = default;

    /// Opens the device with the fixed settings and discards anything already received.
    virtual bool open(const QString& devicePath) = 0;
    /// Why the last open failed, and the system's own words for it.
    virtual OpenFailure lastFailure() const = 0;
    virtual QString lastFailureText() const = 0;

    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /// Sends bytes at once.
    virtual void write(const QByteArray& bytes) = 0;
    /// Number of received bytes waiting.
    virtual int bytesAvailable() const = 0;
    /// Takes up to n waiting bytes.
    virtual QByteArray read(int n) = 0;
    /// Up to n waiting bytes, left waiting.
    virtual QByteArray peek(int n) const = 0;
    /// Discards every waiting byte.
    virtual void clearInput() = 0;

    /// Called whenever bytes arrive.
    std::function<void()> onReceive;
    /// Called when the line fails while open (a pulled cable); the link is closed by then.
    std::function<void()> onLineError;
};

}  // namespace corvane::link
