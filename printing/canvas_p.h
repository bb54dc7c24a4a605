#pragma once
// The state of a TCanvas, shared with its paint device: the page's painter and whose drawing state is
// selected on it.

#include "printing/canvas.h"

#include <QPoint>

namespace Vandeck {

class CanvasDevice;

class TCanvasPrivate {
public:
    TCanvasPrivate(TCanvas* q, TPrinter& printer);
    ~TCanvasPrivate();
    static TCanvasPrivate* get(const TCanvas& canvas) { return canvas.d.get(); }

    // The two that draw on a page, each with a drawing state of its own.
    enum class User { None, Canvas, Device };

    // The painter with the canvas's drawing state selected; nullptr when no page is being printed.
    QPainter* painter();
    // The page's painter for one user; fresh is set where another user's state (or none) was selected, which
    // the canvas replaces with its own and the device must replace with its own.
    QPainter* page(User user, bool& fresh);
    bool selectedFor(User user) const { return m_selected == user; }

    // The next drawing selects the canvas's state afresh.
    void stateChanged();

    TCanvas* const q;
    TPrinter& m_printer;
    QPen m_pen{Qt::black, 1};
    QBrush m_brush{Qt::white};
    QFont m_font{QStringLiteral("MS Sans Serif"), 8};
    QPoint m_position;
    User m_selected = User::None;
    std::unique_ptr<CanvasDevice> m_device;
};

}  // namespace Vandeck
