/*
 * Relays an application's QPainter to the painter of the page being printed. begin() joins the
 * running job or starts one, and end() closes only a job that begin() started. In between,
 * updateState() passes on single changes while the page holds this painter's state, and the draw
 * methods go through page(), which copies the whole state when it does not. TCanvasPrivate's
 * m_selected, shared with the canvas, tells which case holds.
 */
#include "printing/canvasengine_p.h"

#include "core/logging_p.h"
#include "core/sysutils.h"
#include "printing/canvas_p.h"
#include "printing/canvasdevice_p.h"
#include "printing/printer.h"

#include <QPainter>
#include <QPainterPath>

namespace Vandeck {

// AllFeatures makes QPainter leave transforms and clipping to the engine, so shapes arrive in the
// application's coordinates and the page painter does the rest.
CanvasEngine::CanvasEngine(TCanvas& canvas, CanvasDevice& device)
    : QPaintEngine(AllFeatures), m_canvas(canvas), m_device(device)
{
}

bool CanvasEngine::begin(QPaintDevice*)
{
    TPrinter& printer = TCanvasPrivate::get(m_canvas)->m_printer;
    m_ownJob = !printer.printing();
    if (m_ownJob) {
        try {
            printer.beginDoc();
        } catch (const EPrinter& e) {
            qCWarning(lcPrinting) << "no job to paint on:" << e.message();
            return false;
        }
    }
    // An earlier painter may have left Device selected. Without this reset page() would not report
    // a fresh state, and the new painter would draw with the old one's pen and font.
    TCanvasPrivate::get(m_canvas)->m_selected = TCanvasPrivate::User::None;
    return true;
}

bool CanvasEngine::end()
{
    TPrinter& printer = TCanvasPrivate::get(m_canvas)->m_printer;
    bool sent = true;
    // The job may have been ended while the painter was still at work, so printing() is asked
    // again before endDoc().
    if (std::exchange(m_ownJob, false) && printer.printing()) {
        try {
            printer.endDoc();
        } catch (const EPrinter& e) {
            qCWarning(lcPrinting) << "the job was not printed:" << e.message();
            sent = false;
        }
    }
    m_device.forgetMargins(true);
    return sent;
}

void CanvasEngine::selectTransform(QPainter* page, const QTransform& transform)
{
    // The factors apply from left to right. With a scale of 2 and an origin of (50, 40), the point
    // (10, 10) goes to (20, 20) and then to (70, 60), before the page's own transform. Shifting
    // first would scale the origin too and give (120, 100).
    page->setTransform(transform * QTransform::fromTranslate(m_origin.x(), m_origin.y()) *
                       m_canvas.handle()->pageTransform());
}

// The origin is read only together with a full selection, so margins changed in the middle of a
// page move the drawing from the next full selection on.
QPainter* CanvasEngine::page()
{
    bool fresh = false;
    QPainter* page = TCanvasPrivate::get(m_canvas)->page(TCanvasPrivate::User::Device, fresh);
    if (!page || !fresh)
        return page;
    // A new page, or one the canvas drew on since: everything the application's painter holds goes over.
    m_origin = m_device.origin();
    const QPainter* own = painter();
    page->setPen(own->pen());
    page->setBrush(own->brush());
    page->setBrushOrigin(own->brushOrigin());
    page->setFont(own->font());
    page->setBackground(own->background());
    page->setBackgroundMode(own->backgroundMode());
    page->setRenderHints(page->renderHints(), false);
    page->setRenderHints(own->renderHints());
    page->setOpacity(own->opacity());
    page->setCompositionMode(own->compositionMode());
    selectTransform(page, own->combinedTransform());
    if (own->hasClipping())
        page->setClipPath(own->clipPath());
    else
        page->setClipping(false);
    return page;
}

void CanvasEngine::updateState(const QPaintEngineState& state)
{
    // A page that is not selected for the application's painter takes its whole state when it next draws.
    if (!TCanvasPrivate::get(m_canvas)->selectedFor(TCanvasPrivate::User::Device))
        return;
    // Device is selected at this point, so page() copies nothing: it returns the page's painter as
    // it stands, or nullptr when no job is printing.
    QPainter* page = this->page();
    if (!page)
        return;
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
        page->setPen(state.pen());
    if (dirty & DirtyBrush)
        page->setBrush(state.brush());
    if (dirty & DirtyBrushOrigin)
        page->setBrushOrigin(state.brushOrigin());
    if (dirty & DirtyBackground)
        page->setBackground(state.backgroundBrush());
    if (dirty & DirtyBackgroundMode)
        page->setBackgroundMode(state.backgroundMode());
    if (dirty & DirtyFont)
        page->setFont(state.font());
    if (dirty & DirtyHints) {
        // setRenderHints() only adds hints unless told otherwise: without clearing them first,
        // antialiasing that the application turned off would stay on here.
        page->setRenderHints(page->renderHints(), false);
        page->setRenderHints(state.renderHints());
    }
    if (dirty & DirtyCompositionMode)
        page->setCompositionMode(state.compositionMode());
    if (dirty & DirtyOpacity)
        page->setOpacity(state.opacity());
    // The transform first: a clip comes in the coordinates of the transform that was set with it.
    if (dirty & DirtyTransform)
        selectTransform(page, state.transform());
    if (dirty & DirtyClipPath)
        page->setClipPath(state.clipPath(), state.clipOperation());
    if (dirty & DirtyClipRegion)
        page->setClipRegion(state.clipRegion(), state.clipOperation());
    if (dirty & DirtyClipEnabled)
        page->setClipping(state.isClipEnabled());
}

void CanvasEngine::drawRects(const QRectF* rects, int count)
{
    // With no page to print on, the shape is dropped without an error, here and in the other draw
    // methods.
    if (QPainter* p = page())
        p->drawRects(rects, count);
}

void CanvasEngine::drawLines(const QLineF* lines, int count)
{
    if (QPainter* p = page())
        p->drawLines(lines, count);
}

void CanvasEngine::drawEllipse(const QRectF& rect)
{
    if (QPainter* p = page())
        p->drawEllipse(rect);
}

void CanvasEngine::drawPath(const QPainterPath& path)
{
    if (QPainter* p = page())
        p->drawPath(path);
}

void CanvasEngine::drawPoints(const QPointF* points, int count)
{
    if (QPainter* p = page())
        p->drawPoints(points, count);
}

void CanvasEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    QPainter* p = page();
    if (!p)
        return;
    // The mode decides what the same points paint: a five-pointed star drawn in one stroke keeps
    // an empty middle under odd-even and a filled one under winding, and a polyline is neither
    // closed nor filled.
    switch (mode) {
    case OddEvenMode: p->drawPolygon(points, count, Qt::OddEvenFill); break;
    case WindingMode: p->drawPolygon(points, count, Qt::WindingFill); break;
    case ConvexMode: p->drawConvexPolygon(points, count); break;
    case PolylineMode: p->drawPolyline(points, count); break;
    }
}

void CanvasEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    if (QPainter* p = page())
        p->drawPixmap(target, pixmap, source);
}

void CanvasEngine::drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset)
{
    if (QPainter* p = page())
        p->drawTiledPixmap(target, pixmap, offset);
}

void CanvasEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                             Qt::ImageConversionFlags flags)
{
    if (QPainter* p = page())
        p->drawImage(target, image, source, flags);
}

void CanvasEngine::drawTextItem(const QPointF& position, const QTextItem& item)
{
    // The position is already on the text's baseline, so no ascent is added as in
    // TCanvas::textOut().
    if (QPainter* p = page())
        p->drawTextItem(position, item);
}

}  // namespace Vandeck
