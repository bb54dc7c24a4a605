#include "printing/canvas_p.h"

#include "printing/canvasdevice_p.h"
#include "printing/printer.h"

#include <QPainter>

namespace Vandeck {

TCanvas::TCanvas(TPrinter& printer) : d(std::make_unique<TCanvasPrivate>(this, printer))
{
}

TCanvas::~TCanvas() = default;

TCanvasPrivate::TCanvasPrivate(TCanvas* q, TPrinter& printer)
    : q(q), m_printer(printer), m_device(std::make_unique<CanvasDevice>(*q))
{
}

TCanvasPrivate::~TCanvasPrivate() = default;

DeviceContext* TCanvas::handle()
{
    return d->m_printer.handle();
}

QPagedPaintDevice* TCanvas::paintDevice()
{
    d->m_device->sync();
    return d->m_device.get();
}

void TCanvas::refresh()
{
    d->m_selected = TCanvasPrivate::User::None;
    d->m_device->sync();
}

void TCanvas::jobEnded()
{
    // Margins a painter set are its own, also on the job that follows where a NewPage had to begin another.
    d->m_device->forgetMargins(false);
}

QPainter* TCanvasPrivate::page(User user, bool& fresh)
{
    QPainter* p = m_printer.printing() ? q->handle()->painter() : nullptr;
    fresh = p && m_selected != user;
    if (fresh)
        m_selected = user;
    return p;
}

void TCanvasPrivate::stateChanged()
{
    if (m_selected == User::Canvas)
        m_selected = User::None;
}

QPen TCanvas::pen() const
{
    return d->m_pen;
}

void TCanvas::setPen(const QPen& pen)
{
    d->m_pen = pen;
    d->stateChanged();
}

QBrush TCanvas::brush() const
{
    return d->m_brush;
}

void TCanvas::setBrush(const QBrush& brush)
{
    d->m_brush = brush;
    d->stateChanged();
}

QFont TCanvas::font() const
{
    return d->m_font;
}

void TCanvas::setFont(const QFont& font)
{
    d->m_font = font;
    d->stateChanged();
}

QPainter* TCanvasPrivate::painter()
{
    bool fresh = false;
    QPainter* p = page(User::Canvas, fresh);
    if (fresh) {
        p->setPen(m_pen);
        p->setBrush(m_brush);
        p->setFont(m_font);
        // Text is drawn on the brush, as on an opaque background.
        p->setBackground(m_brush);
        p->setBackgroundMode(m_brush.style() == Qt::NoBrush ? Qt::TransparentMode : Qt::OpaqueMode);
        // What a painter of the application selected on the page is not the canvas's.
        p->setTransform(q->handle()->pageTransform());
        p->setClipping(false);
        p->setOpacity(1);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // A fresh painter's hints: smooth text, crisp lines and pictures.
        p->setRenderHints(p->renderHints(), false);
        p->setRenderHints(QPainter::TextAntialiasing);
        p->setBrushOrigin(0, 0);
    }
    return p;
}

void TCanvas::moveTo(int x, int y)
{
    d->m_position = QPoint(x, y);
}

void TCanvas::lineTo(int x, int y)
{
    if (QPainter* p = d->painter())
        p->drawLine(d->m_position, QPoint(x, y));
    d->m_position = QPoint(x, y);
}

void TCanvas::textOut(int x, int y, const QString& text)
{
    if (QPainter* p = d->painter())
        p->drawText(QPoint(x, y + p->fontMetrics().ascent()), text);
}

void TCanvas::stretchDraw(const QRect& target, const QImage& image)
{
    if (QPainter* p = d->painter())
        p->drawImage(target, image);
}

}  // namespace Vandeck
