/*
 * Shows the printer object's page to Qt as a paged paint device. Layout and resolution are asked
 * anew from the canvas's handle, and the layout kept inside QPdfWriter is only a copy that sync()
 * and metric() renew. Of the page's properties the setters change only the margins, which live in
 * m_margins and are laid over the handle's layout by currentLayout(). Page breaks go to the
 * printer object, drawing goes to the engine.
 */
#include "printing/canvasdevice_p.h"

#include "core/logging_p.h"
#include "core/sysutils.h"
#include "printing/canvas_p.h"
#include "printing/canvasengine_p.h"
#include "printing/pagelayout_p.h"
#include "printing/printer.h"

#include <QPageSize>

#include <climits>

namespace Vandeck {

namespace {

// What a device answers when there is no printer to ask: a sheet of A4 at a common resolution.
constexpr int fallbackDotsPerInch = 300;

}  // namespace

CanvasDevice::CanvasDevice(TCanvas& canvas)
    : QPdfWriter(QString()), m_canvas(canvas), m_engine(std::make_unique<CanvasEngine>(canvas, *this))
{
}

CanvasDevice::~CanvasDevice() = default;

QPageLayout CanvasDevice::currentLayout() const
{
    QPageLayout layout;
    try {
        layout = m_canvas.handle()->pageLayout();
    } catch (const EPrinter& e) {
        qCDebug(lcPrinting) << "no printer to lay the page out on:" << e.message();
    }
    // A default-constructed layout is invalid, so this also covers the case where handle() threw.
    // Without margins set here, the sheet then measures 210 by 297 mm, all of it paintable.
    if (!layout.isValid())
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // Margins narrower than the printer's are refused by the layout itself.
    if (m_margins)
        layout.setMargins(*m_margins);
    return layout;
}

QPoint CanvasDevice::origin() const
{
    return paintRectDots(currentLayout(), dotsPerInch()).topLeft();
}

int CanvasDevice::dotsPerInch() const
{
    try {
        return m_canvas.handle()->dotsPerInch();
    } catch (const EPrinter& e) {
        qCDebug(lcPrinting) << "no printer to take the resolution of:" << e.message();
        return fallbackDotsPerInch;
    }
}

void CanvasDevice::sync()
{
    // The base class is called by name: the override would at most pass the margins to
    // setPageMargins(), which calls sync() again.
    QPdfWriter::setPageLayout(currentLayout());
    setResolution(dotsPerInch());
}

void CanvasDevice::forgetMargins(bool painterEnded)
{
    // A painter that ends in the middle of a job leaves margins set before it began, and the end
    // of a job leaves those set by a painter at work.
    if (painterEnded != m_marginsByPainter)
        return;
    m_margins.reset();
    m_marginsByPainter = false;
    sync();
}

bool CanvasDevice::newPage()
{
    TPrinter& printer = TCanvasPrivate::get(m_canvas)->m_printer;
    if (!printer.printing())
        return false;
    try {
        printer.newPage();
    } catch (const EPrinter& e) {
        qCWarning(lcPrinting) << "no new page:" << e.message();
        return false;
    }
    return true;
}

bool CanvasDevice::setPageLayout(const QPageLayout& layout)
{
    const QPageLayout current = currentLayout();
    if (!layout.pageSize().isEquivalentTo(current.pageSize()) || layout.orientation() != current.orientation() ||
        layout.mode() != current.mode())
        return false;
    return setPageMargins(layout.margins(), layout.units());
}

bool CanvasDevice::setPageSize(const QPageSize& size)
{
    // True means that the paper already is this one; nothing is set.
    return size.isEquivalentTo(currentLayout().pageSize());
}

bool CanvasDevice::setPageOrientation(QPageLayout::Orientation orientation)
{
    return orientation == currentLayout().orientation();
}

bool CanvasDevice::setPageMargins(const QMarginsF& margins, QPageLayout::Unit units)
{
    QPageLayout layout = currentLayout();
    // With the unit set first, the layout reads the margins in the caller's unit: 1 inch goes in
    // as 1 and is kept as 25.4 mm. A refusal returns before m_margins is touched, so earlier
    // margins stay.
    layout.setUnits(units);
    if (!layout.setMargins(margins))
        return false;
    layout.setUnits(QPageLayout::Millimeter);
    m_margins = layout.margins();
    // Margins set by a painter replace earlier ones for good: its end brings back the printer's,
    // not those set before it.
    m_marginsByPainter = paintingActive();
    sync();
    return true;
}

QPaintEngine* CanvasDevice::paintEngine() const
{
    return m_engine.get();
}

int CanvasDevice::metric(PaintDeviceMetric metric) const
{
    const QPageLayout layout = currentLayout();
    const int dpi = dotsPerInch();
    // The settings may have changed since the layout was last taken: pageLayout() answers the page that
    // these metrics describe.
    if (!layout.isEquivalentTo(pageLayout()))
        const_cast<CanvasDevice*>(this)->QPdfWriter::setPageLayout(layout);
    switch (metric) {
    case PdmWidth: return paintRectDots(layout, dpi).width();
    case PdmHeight: return paintRectDots(layout, dpi).height();
    case PdmWidthMM: return qRound(layout.paintRect(QPageLayout::Millimeter).width());
    case PdmHeightMM: return qRound(layout.paintRect(QPageLayout::Millimeter).height());
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return QPdfWriter::metric(metric);
}

}  // namespace Vandeck
