#include "printing/pagelayout_p.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace Vandeck {

QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm)
{
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    // Turned to the left, the page's top is the sheet's left edge and its left the sheet's bottom.
    const QMarginsF& m = portraitMarginsMm;
    const QMarginsF margins = landscape ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
    QPageLayout layout(QPageSize(portraitMm, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter,
                       margins);
    return layout;
}

QRect paintRectDots(const QPageLayout& layout, int dotsPerInch)
{
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    const double perMillimetre = dotsPerInch / 25.4;
    // (A margin that is a whole number of dots stays one, whatever the last bit of the arithmetic says.)
    constexpr double slack = 1e-6;
    const auto inwards = [&](double mm) { return int(std::ceil(mm * perMillimetre - slack)); };
    const auto outwards = [&](double mm) { return int(std::floor(mm * perMillimetre + slack)); };
    const int left = inwards(m.left()), top = inwards(m.top());
    const int right = outwards(paper.width() - m.right()), bottom = outwards(paper.height() - m.bottom());
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

}  // namespace Vandeck
