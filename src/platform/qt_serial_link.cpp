/*
 * Runs the serial line on a QSerialPort at 9600 baud, 8 data bits, no parity, one stop bit and no
 * flow control. readyRead drives pull, which fills a capped buffer and calls onReceive; read and
 * peek serve only from that buffer. A failed open keeps its kind and the system text for
 * lastFailure. A resource or permission error on an open port closes it, empties the buffer and
 * calls onLineError.
 */
#include "platform/qt_serial_link.h"

#include <QFileInfo>

namespace corvane::platform {

using link::OpenFailure;

QtSerialLink::QtSerialLink() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { pull(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        // Only errors on a port that is still open count; later ones change nothing.
        if (!port_.isOpen()) return;
        if (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError) {
            // The device went away under us (a pulled cable): close, and let the engine's
            // time-out take the retry path.
            port_.close();
            buffer_.clear();
            if (onLineError) onLineError();
        }
    });
}

QtSerialLink::~QtSerialLink() {
    // Both signal connections are cut first, so neither lambda, which captures this, runs during
    // teardown.
    QObject::disconnect(&port_, nullptr, nullptr, nullptr);
    if (port_.isOpen()) port_.close();
}

bool QtSerialLink::open(const QString& devicePath) {
    // Each attempt starts with no failure and an empty buffer, so lastFailure and the bytes read
    // describe this attempt only.
    failure_ = OpenFailure::None;
    failureText_.clear();
    buffer_.clear();
    if (devicePath.isEmpty()) {
        failure_ = OpenFailure::NoDevice;
        return false;
    }
    if (port_.isOpen()) port_.close();
    port_.setPortName(devicePath);
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        switch (port_.error()) {
            case QSerialPort::DeviceNotFoundError: failure_ = OpenFailure::NotFound; break;
            case QSerialPort::PermissionError:
                // Qt reports a port held by another program the same way; tell them apart.
                failure_ = QFileInfo(devicePath).isWritable() ? OpenFailure::Busy
                                                               : OpenFailure::Permission;
                break;
            default:
                // Otherwise a missing path is NotFound and an existing one is Other.
                failure_ = QFileInfo::exists(devicePath) ? OpenFailure::Other
                                                          : OpenFailure::NotFound;
        }
        failureText_ = port_.errorString();
        port_.clearError();
        return false;
    }
    port_.clear(QSerialPort::Input);
    port_.readAll();
    return true;
}

void QtSerialLink::close() {
    if (port_.isOpen()) port_.close();
    buffer_.clear();
}

void QtSerialLink::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    port_.write(bytes);
    port_.flush();
}

void QtSerialLink::pull() {
    const QByteArray got = port_.readAll();
    const qsizetype room = kInBufferSize - buffer_.size();
    // With 10 bytes arriving and room for 4, the first 4 are kept and 6 are dropped; onReceive
    // still fires, even when nothing fit.
    if (room > 0) buffer_.append(got.left(room));
    if (!got.isEmpty() && onReceive) onReceive();
}

QByteArray QtSerialLink::read(int n) {
    const QByteArray out = buffer_.left(n);
    buffer_.remove(0, out.size());
    return out;
}

void QtSerialLink::clearInput() {
    buffer_.clear();
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Input);
        port_.readAll();
    }
}

}  // namespace corvane::platform
