#pragma once
// The canvas as a Qt paint device, for applications that paint with a QPainter of their own. It is a PDF
// writer only because that is the paged paint device Qt lets one build on; the writer itself never paints:
// the canvas's engine passes everything on to the page being printed. The paper and the orientation are the
// printer object's settings and cannot be changed here; margins can be widened, as on any Qt printer: set by
// a painter at work, until that painter ends; set with no painter at work, until the next job ends.

#include <QPdfWriter>

#include <memory>
#include <optional>

namespace Vandeck {

class CanvasEngine;
class TCanvas;

class CanvasDevice : public QPdfWriter {
public:
    explicit CanvasDevice(TCanvas& canvas);
    ~CanvasDevice() override;

    // The page of the settings in force: the printer object's paper and orientation, the printer's margins or
    // wider ones set here. Device units are dots at the printer's resolution from the paintable area's corner.
    QPageLayout currentLayout() const;
    int dotsPerInch() const;
    // The paintable area's corner on the paper, in dots.
    QPoint origin() const;
    // Takes the current page into the layout that pageLayout() answers.
    void sync();
    // Goes back to the printer's margins: at the end of a painter, those it set; at the end of a job, those set
    // with no painter at work.
    void forgetMargins(bool painterEnded);

    bool newPage() override;
    bool setPageLayout(const QPageLayout& layout) override;
    bool setPageSize(const QPageSize& size) override;
    bool setPageOrientation(QPageLayout::Orientation orientation) override;
    bool setPageMargins(const QMarginsF& margins, QPageLayout::Unit units = QPageLayout::Millimeter) override;

protected:
    QPaintEngine* paintEngine() const override;
    int metric(PaintDeviceMetric metric) const override;

private:
    TCanvas& m_canvas;
    std::unique_ptr<CanvasEngine> m_engine;
    std::optional<QMarginsF> m_margins;  // in millimetres, where the application set its own
    bool m_marginsByPainter = false;     // set while a painter was at work
};

}  // namespace Vandeck
