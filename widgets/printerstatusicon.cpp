/*
 * Chooses between an icon of the desktop's theme and a badge painted on demand. The badge engine
 * stores just the state and severity; pixmap requests run through paint, which takes the fill from
 * colour() and the strokes from sign(). Those two test in matching order, offline or unknown
 * first, then error, warning and printing, so a change to one order must be made in the other too.
 */
#include "widgets/printerstatusicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace Vandeck {

namespace {

// Draws the badge at whatever size and scale the icon is asked for, so it stays sharp at every scale factor:
// a disc in the severity's colour with a sign (a tick where the printer is ready, an arrow where it prints,
// an exclamation mark for a warning, a cross for an error, a dash where it is offline, a question mark
// where nobody said).
class BadgeEngine final : public QIconEngine {
public:
    BadgeEngine(TPrinterStatus::State state, TPrinterStatus::Severity severity) : m_state(state), m_severity(severity)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        // The badge is centred in the largest square that fits: a 32 by 16 rectangle at the origin
        // gives side 16 and a disc 14.08 wide at (8.96, 0.96). The 6% margin leaves room for the
        // half of the outline that falls outside the disc's edge.
        const QRectF disc(rect.x() + (rect.width() - side) / 2 + side * 0.06,
                          rect.y() + (rect.height() - side) / 2 + side * 0.06, side * 0.88, side * 0.88);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor fill = colour();
        if (mode == QIcon::Disabled)
            fill = QColor(160, 160, 160);
        // The lower limits keep small badges legible: at side 8 the outline is 1 rather than 0.5
        // and the sign's stroke 1.5 rather than 1; at side 32 they are 2 and 4.
        painter->setPen(QPen(fill.darker(130), qMax(1.0, side / 16)));
        painter->setBrush(fill);
        painter->drawEllipse(disc);
        painter->setPen(QPen(Qt::white, qMax(1.5, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(sign(disc));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in the screen's pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined, and the corners around the disc are never
        // painted.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        // Set only after painting, because a painter opened on a pixmap with ratio 2 would double
        // the coordinates and push the badge out of it. A 32 by 32 pixmap at scale 2 then shows as
        // 16 by 16.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new BadgeEngine(*this); }

private:
    QColor colour() const
    {
        // Tested before the severity, so an offline printer stays grey even with an error.
        if (m_state == TPrinterStatus::State::Unknown || m_state == TPrinterStatus::State::Offline)
            return QColor(120, 120, 120);
        switch (m_severity) {
        case TPrinterStatus::Severity::Error: return QColor(204, 0, 0);
        case TPrinterStatus::Severity::Warning: return QColor(230, 145, 0);
        case TPrinterStatus::Severity::None:
        case TPrinterStatus::Severity::Report: break;
        }
        return m_state == TPrinterStatus::State::Printing ? QColor(30, 110, 210) : QColor(40, 150, 60);
    }

    QPainterPath sign(const QRectF& disc) const
    {
        // Offsets are fractions of the radius from the centre, with y growing downwards, so the
        // sign scales with the disc.
        const QPointF c = disc.center();
        const qreal r = disc.width() / 2;
        QPainterPath path;
        if (m_state == TPrinterStatus::State::Offline) {
            path.moveTo(c.x() - r * 0.45, c.y());
            path.lineTo(c.x() + r * 0.45, c.y());
        } else if (m_state == TPrinterStatus::State::Unknown) {
            path.moveTo(c.x() - r * 0.3, c.y() - r * 0.3);
            // The first curve arches over the top from left to right; the second returns to the
            // middle and runs down as the stem.
            path.cubicTo(c.x() - r * 0.3, c.y() - r * 0.75, c.x() + r * 0.35, c.y() - r * 0.7, c.x() + r * 0.3,
                         c.y() - r * 0.25);
            path.cubicTo(c.x() + r * 0.25, c.y(), c.x(), c.y() - r * 0.05, c.x(), c.y() + r * 0.2);
            // The pen makes the dot visible: at side 32 the ellipse is about 1.1 wide, and the
            // stroke of 4 brings it to about 5.1.
            path.addEllipse(QPointF(c.x(), c.y() + r * 0.55), r * 0.04, r * 0.04);
        } else if (m_severity == TPrinterStatus::Severity::Error) {
            path.moveTo(c.x() - r * 0.35, c.y() - r * 0.35);
            path.lineTo(c.x() + r * 0.35, c.y() + r * 0.35);
            path.moveTo(c.x() + r * 0.35, c.y() - r * 0.35);
            path.lineTo(c.x() - r * 0.35, c.y() + r * 0.35);
        } else if (m_severity == TPrinterStatus::Severity::Warning) {
            path.moveTo(c.x(), c.y() - r * 0.5);
            path.lineTo(c.x(), c.y() + r * 0.15);
            path.addEllipse(QPointF(c.x(), c.y() + r * 0.5), r * 0.04, r * 0.04);
        } else if (m_state == TPrinterStatus::State::Printing) {
            path.moveTo(c.x() - r * 0.4, c.y());
            path.lineTo(c.x() + r * 0.4, c.y());
            path.moveTo(c.x() + r * 0.1, c.y() - r * 0.3);
            path.lineTo(c.x() + r * 0.4, c.y());
            path.lineTo(c.x() + r * 0.1, c.y() + r * 0.3);
        } else {
            // With radius 10 and the centre at (0, 0), the tick runs (-4, 0), (-1, 3), (4, -3).
            path.moveTo(c.x() - r * 0.4, c.y());
            path.lineTo(c.x() - r * 0.1, c.y() + r * 0.3);
            path.lineTo(c.x() + r * 0.4, c.y() - r * 0.3);
        }
        return path;
    }

    TPrinterStatus::State m_state;
    TPrinterStatus::Severity m_severity;
};

}  // namespace

QIcon printerStatusIcon(const TPrinterStatus& status)
{
    const QString name = status.iconName();
    // The theme is asked first whether it has the name, since fromTheme would otherwise return an
    // empty icon; a status that isn't known goes straight to the badge.
    if (status.isKnown() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // QIcon takes ownership of the engine.
    return QIcon(new BadgeEngine(status.state(), status.severity()));
}

QIcon severityIcon(TPrinterStatus::Severity severity)
{
    // Idle lets the severity alone decide: None and Report both give the green tick.
    return QIcon(new BadgeEngine(TPrinterStatus::State::Idle, severity));
}

}  // namespace Vandeck
