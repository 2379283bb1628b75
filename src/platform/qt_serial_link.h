#pragma once

#include <QSerialPort>

#include "link/serial_link.h"

namespace corvane::platform {

/// The serial line on QSerialPort, driven by its signals (never by busy waiting). Received
/// bytes collect in a buffer of the line's fixed size; a flood beyond it is dropped.
class QtSerialLink : public link::SerialLink {
public:
    QtSerialLink();
    ~QtSerialLink() override;

    bool open(const QString& devicePath) override;
    link::OpenFailure lastFailure() const override { return failure_; }
    QString lastFailureText() const override { return failureText_; }
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void write(const QByteArray& bytes) override;
    int bytesAvailable() const override { return int(buffer_.size()); }
    QByteArray read(int n) override;
    QByteArray peek(int n) const override { return buffer_.left(n); }
    void clearInput() override;

private:
    void pull();

    QSerialPort port_;
    QByteArray buffer_;
    link::OpenFailure failure_ = link::OpenFailure::None;
    QString failureText_;
};

}  // namespace corvane::platform
