#pragma once
// TCanvas: the printer object's drawing surface. It draws on the painter of the printer's current context
// with its own pen, brush and font, which it selects again after every page break.

#include "vandeck_export.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>

class QImage;
class QPainter;
class QRect;

namespace Vandeck {

class DeviceContext;
class TPrinter;

class VANDECK_EXPORT TCanvas {
public:
    explicit TCanvas(TPrinter& printer);

    // The job's device context while printing, an information context otherwise.
    DeviceContext* handle();

    // The platform's defaults: a solid black pen one dot wide, a solid white brush (text is drawn on it),
    // and an 8-point sans-serif font.
    QPen pen{Qt::black, 1};
    QBrush brush{Qt::white};
    QFont font{QStringLiteral("MS Sans Serif"), 8};

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString& text);
    void stretchDraw(const QRect& target, const QImage& image);

    // Forgets the drawing state selected into the context, so the next drawing selects pen, brush and
    // font again; the printer object calls it after every page break.
    void refresh() { m_selected = false; }

private:
    // The painter with the canvas's drawing state selected; nullptr when no page is being printed.
    QPainter* painter();

    TPrinter& m_printer;
    QPoint m_position;
    bool m_selected = false;
};

}  // namespace Vandeck
