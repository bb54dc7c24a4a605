/*
 * Paints small pictures in code with QPainter instead of loading image files. Each public function
 * passes a lambda of drawing steps to a shared helper, which supplies a transparent square pixmap
 * and an antialiasing painter. The button glyphs then go through a second helper that derives
 * their disabled picture from the normal one. Within a lambda order matters, since later shapes
 * cover earlier ones and pen and brush stay set until changed.
 */
#include "setup/glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace Vandeck::Glyphs {

namespace {

QPixmap drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// The two states of a glyph: as drawn, and greyed for a disabled button.
QIcon twoState(const QPixmap& normal)
{
    // With alpha not premultiplied, the loop can write a grey level and keep the pixel's alpha
    // unchanged.
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            // Squeezes brightness into the upper half: black (0) gives 128, white (255) gives 128
            // + 127 = 255, so it cannot overflow.
            const int g = 128 + qGray(p) / 2;
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(p)));
        }
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}

// Leaves its dark pen and green brush set: a caller that fills a shape afterwards must set its own
// brush first.
void printerBody(QPainter& p, const QRectF& body)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(body, 1.5, 1.5);
    p.setBrush(QColor(60, 160, 60));
    p.drawEllipse(QPointF(body.right() - 2.5, body.top() + 2.5), 1.0, 1.0);
}

}  // namespace

QPixmap windowAbovePrinter()
{
    return drawn(24, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(Qt::white);
        // Half coordinates centre the 1-pixel pen on whole pixels (4.5 covers 4 to 5), keeping
        // edges sharp under antialiasing.
        p.drawRect(QRectF(4.5, 0.5, 15, 11));
        p.fillRect(QRectF(5, 1, 14, 3), QColor(0, 0, 160));
        p.setPen(QColor(0, 0, 160));
        p.drawLine(QPointF(7, 7), QPointF(16, 7));
        p.drawLine(QPointF(7, 9), QPointF(13, 9));
        printerBody(p, QRectF(1.5, 13.5, 21, 7));
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 19.5, 13, 4));
    });
}

QIcon save()
{
    return twoState(drawn(16, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 20, 60), 1));
        p.setBrush(QColor(40, 70, 160));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
    }));
}

QIcon cancel()
{
    return twoState(drawn(18, [](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(4, 8);
        // Starts at the left (180 degrees) and sweeps 270 clockwise over the top, ending at the
        // bottom, (9.5, 14).
        arrow.arcTo(QRectF(4, 3, 11, 11), 180, -270);
        p.setPen(QPen(QColor(180, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
        QPolygonF head;
        head << QPointF(0.5, 7) << QPointF(7.5, 7) << QPointF(4, 11.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 30, 30));
        p.drawPolygon(head);
    }));
}

QIcon printerSetup()
{
    return twoState(drawn(16, [](QPainter& p) {
        printerBody(p, QRectF(0.5, 6.5, 12, 6));
        p.setPen(QPen(QColor(160, 100, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 14), QPointF(14.5, 1.5));
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawLine(QPointF(7.2, 15.5), QPointF(8, 14));
    }));
}

QIcon print()
{
    return twoState(drawn(16, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 0.5, 7, 6));
        printerBody(p, QRectF(0.5, 6.5, 15, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 11.5, 9, 4));
        p.setPen(QColor(0, 0, 160));
        p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
    }));
}

}  // namespace Vandeck::Glyphs
