/*
 * Builds the application icon: paintIcon draws a handheld radio under two waves with QPainter on a
 * 128-unit grid. appIcon paints it at seven sizes and uses the result only when the theme has no
 * corvane icon.
 */
#include "shell/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvane {

namespace {

/// The icon drawn on a 128 x 128 canvas scaled to `size` pixels.
QPixmap paintIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 0.25, so the rounded square from 4 to 124 lands between 1 and 31
    // pixels.
    p.scale(size / 128.0, size / 128.0);

    QLinearGradient sky(0, 4, 0, 124);
    sky.setColorAt(0, QColor(0x16, 0x32, 0x5e));
    sky.setColorAt(1, QColor(0x4a, 0x7e, 0xb0));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);

    // Waves: quarter circles centred on (84, 48).
    const auto wave = [&](double r, double opacity) {
        QPen pen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap);
        p.setOpacity(opacity);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: 0 to 1440 sweeps from three o'clock to twelve, the
        // upper right quadrant.
        p.drawArc(QRectF(84 - r, 48 - r, 2 * r, 2 * r), 0, 90 * 16);
        // Back to opaque, so the later shapes are not faded.
        p.setOpacity(1);
    };
    wave(18, 0.9);
    wave(32, 0.55);

    const QColor body(0x2b, 0x2b, 0x33);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(44, 14, 9, 34), 3, 3);
    p.drawRoundedRect(QRectF(36, 42, 48, 74), 9, 9);
    p.setBrush(QColor(0x7f, 0xd3, 0xa8));
    p.drawRoundedRect(QRectF(43, 50, 34, 20), 3, 3);
    p.setBrush(QColor(0x8a, 0x8a, 0x96));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawEllipse(QPointF(49 + 11 * col, 82 + 12 * row), 4, 4);
    return pm;
}

}  // namespace

QIcon appIcon() {
    QIcon painted;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) painted.addPixmap(paintIcon(size));
    return QIcon::fromTheme(QStringLiteral("corvane"), painted);
}

}  // namespace corvane
