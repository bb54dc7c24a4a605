#include "printing/canvas.h"

#include "printing/canvasdevice_p.h"
#include "printing/printer.h"

#include <QPainter>

namespace Vandeck {

TCanvas::TCanvas(TPrinter& printer) : m_printer(printer), m_device(std::make_unique<CanvasDevice>(*this))
{
}

TCanvas::~TCanvas() = default;

DeviceContext* TCanvas::handle()
{
    return m_printer.handle();
}

QPagedPaintDevice* TCanvas::paintDevice()
{
    m_device->sync();
    return m_device.get();
}

void TCanvas::refresh()
{
    m_selected = User::None;
    m_device->sync();
}

void TCanvas::jobEnded()
{
    // Margins a painter set are its own, also on the job that follows where a NewPage had to begin another.
    m_device->forgetMargins(false);
}

QPainter* TCanvas::page(User user, bool& fresh)
{
    QPainter* p = m_printer.printing() ? handle()->painter() : nullptr;
    fresh = p && m_selected != user;
    if (fresh)
        m_selected = user;
    return p;
}

QPainter* TCanvas::painter()
{
    bool fresh = false;
    QPainter* p = page(User::Canvas, fresh);
    if (fresh) {
        p->setPen(pen);
        p->setBrush(brush);
        p->setFont(font);
        // Text is drawn on the brush, as on an opaque background.
        p->setBackground(brush);
        p->setBackgroundMode(brush.style() == Qt::NoBrush ? Qt::TransparentMode : Qt::OpaqueMode);
        // What a painter of the application selected on the page is not the canvas's.
        p->setTransform(handle()->pageTransform());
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
    m_position = QPoint(x, y);
}

void TCanvas::lineTo(int x, int y)
{
    if (QPainter* p = painter())
        p->drawLine(m_position, QPoint(x, y));
    m_position = QPoint(x, y);
}

void TCanvas::textOut(int x, int y, const QString& text)
{
    if (QPainter* p = painter())
        p->drawText(QPoint(x, y + p->fontMetrics().ascent()), text);
}

void TCanvas::stretchDraw(const QRect& target, const QImage& image)
{
    if (QPainter* p = painter())
        p->drawImage(target, image);
}

}  // namespace Vandeck
