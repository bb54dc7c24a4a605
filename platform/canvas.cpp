/*
 * Draws on the painter of the printer's job, selecting pen, brush and font into it at the first
 * drawing after each refresh(). While nothing is being printed the drawing calls draw nothing,
 * though lineTo() still moves the position.
 */
#include "platform/canvas.h"

#include "platform/printer.h"

#include <QPainter>

namespace Vandeck {

TCanvas::TCanvas(TPrinter& printer) : m_printer(printer)
{
}

DeviceContext* TCanvas::handle()
{
    return m_printer.handle();
}

QPainter* TCanvas::painter()
{
    QPainter* p = m_printer.printing() ? handle()->painter() : nullptr;
    if (p && !m_selected) {
        p->setPen(pen);
        p->setBrush(brush);
        p->setFont(font);
        // Text is drawn on the brush, as on an opaque background.
        p->setBackground(brush);
        p->setBackgroundMode(brush.style() == Qt::NoBrush ? Qt::TransparentMode : Qt::OpaqueMode);
        m_selected = true;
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

// y is the top of the text, while drawText() takes the baseline: with y 100 and an ascent of 12
// the baseline is 112.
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
