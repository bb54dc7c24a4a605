#pragma once
// TCanvas: the printer object's drawing surface. It draws on the painter of the printer's current context
// with its own pen, brush and font, which it selects again after every page break. It is also a Qt paint
// device, for drawing with a QPainter of one's own.

#include <vandeck/vandeck_export.h>

#include <QBrush>
#include <QFont>
#include <QPagedPaintDevice>  // so that paintDevice() is a QPaintDevice to the caller
#include <QPen>
#include <QPoint>

#include <memory>

class QImage;
class QPainter;
class QRect;

namespace Vandeck {

class DeviceContext;
class TCanvasPrivate;
class TPrinter;

class VANDECK_EXPORT TCanvas {
public:
    explicit TCanvas(TPrinter& printer);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The job's device context while printing, an information context otherwise.
    DeviceContext* handle();

    // What the canvas draws with, from the next drawing on. The platform's defaults: a solid black pen one
    // dot wide, a solid white brush (text is drawn on it), and an 8-point sans-serif font.
    QPen pen() const;
    void setPen(const QPen& pen);
    QBrush brush() const;
    void setBrush(const QBrush& brush);
    QFont font() const;
    void setFont(const QFont& font);

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString& text);
    void stretchDraw(const QRect& target, const QImage& image);

    // The pages as a Qt paint device: QPainter, QTextDocument::print and QGraphicsScene::render print on the
    // printer object's printer with its settings. Its metrics are the page's: the settings' resolution, and
    // the paper in the settings' orientation less the printer's margins (or wider ones set on the device);
    // the origin is the paintable area's corner. Paper and orientation change through the settings, between
    // pages (the component's NewPage), and not on the device. A painter begun while the printer object prints
    // paints on its job; one begun outside a job starts one, which ends (and is sent) when the painter ends.
    // newPage() is the printer object's. The canvas's own calls and a painter may take turns on a page.
    QPagedPaintDevice* paintDevice();

    // Forgets the drawing state selected into the context, so the next drawing selects its state again; the
    // printer object calls it after every page break.
    void refresh();
    // Margins set on the paint device hold for one job: the printer object calls this when a job ends.
    void jobEnded();

private:
    friend class TCanvasPrivate;
    std::unique_ptr<TCanvasPrivate> d;
};

}  // namespace Vandeck
