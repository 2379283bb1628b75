#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "link/serial_link.h"

namespace corvane::test {

/// A serial line in memory: records what is written (with the virtual time of each write)
/// and lets the test inject what the radio says. An optional responder plays the radio.
class FakeSerialLink : public link::SerialLink {
public:
    bool open(const QString& path) override {
        ++opens;
        if (!openable || path.isEmpty() || (canOpen && !canOpen(path))) {
            failure = path.isEmpty() ? link::OpenFailure::NoDevice : failureKind;
            return false;
        }
        open_ = true;
        rx.clear();
        return true;
    }
    link::OpenFailure lastFailure() const override { return failure; }
    QString lastFailureText() const override { return QStringLiteral("fake failure"); }
    void close() override {
        open_ = false;
        rx.clear();
    }
    bool isOpen() const override { return open_; }
    void write(const QByteArray& bytes) override {
        if (!open_) return;
        for (char c : bytes) sent.push_back({now ? now() : 0, quint8(c)});
        written.append(bytes);
        if (responder) responder(bytes);
    }
    int bytesAvailable() const override { return int(rx.size()); }
    QByteArray read(int n) override {
        QByteArray out = rx.left(n);
        rx.remove(0, out.size());
        return out;
    }
    QByteArray peek(int n) const override { return rx.left(n); }
    void clearInput() override { rx.clear(); }

    /// The radio says something.
    void inject(const QByteArray& bytes) {
        if (!open_) return;
        rx.append(bytes.left(kInBufferSize - rx.size()));
        if (onReceive) onReceive();
    }

    struct Sent {
        int64_t at;
        quint8 byte;
    };
    std::vector<Sent> sent;
    QByteArray written;
    QByteArray rx;
    bool openable = true;
    link::OpenFailure failureKind = link::OpenFailure::NotFound;
    link::OpenFailure failure = link::OpenFailure::None;
    int opens = 0;
    std::function<bool(const QString&)> canOpen;  ///< which devices exist, when set
    std::function<int64_t()> now;
    std::function<void(const QByteArray&)> responder;

private:
    bool open_ = false;
};

}  // namespace corvane::test
