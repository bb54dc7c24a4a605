#pragma once
// The paint engine of the canvas's paint device. It paints nothing itself: every state change and every
// drawing of the application's painter goes on to the painter of the page being printed, moved from the
// paintable area's corner (the device's origin) to the paper's corner (the page painter's). A page break
// gives a new page painter, or the same one reset: the engine then selects the whole state into it again
// before it draws.

#include <QPaintEngine>
#include <QPointF>

namespace Vandeck {

class CanvasDevice;
class TCanvas;

class CanvasEngine : public QPaintEngine {
public:
    CanvasEngine(TCanvas& canvas, CanvasDevice& device);

    // A painter begun outside a job prints a job of its own, which ends with the painter.
    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override;

    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPath(const QPainterPath& path) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;

private:
    // The page painter with the application painter's state selected; nullptr when no page is printed.
    QPainter* page();
    void selectTransform(QPainter* page, const QTransform& transform);

    TCanvas& m_canvas;
    CanvasDevice& m_device;
    QPointF m_origin;  // the paintable area's corner on the paper, in device units
    bool m_ownJob = false;
};

}  // namespace Vandeck
