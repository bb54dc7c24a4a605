#include "platform/pagelayout.h"

#include <QPageSize>

namespace Vandeck {

QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm, LandscapeTurn turn)
{
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    // Turned to the right, the page's top is the sheet's right edge and its left the sheet's top; turned to
    // the left, its top is the sheet's left edge and its left the sheet's bottom.
    const QMarginsF& m = portraitMarginsMm;
    const QMarginsF margins = !landscape                     ? m
                              : turn == LandscapeTurn::Right ? QMarginsF(m.top(), m.right(), m.bottom(), m.left())
                                                             : QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    QPageLayout layout(QPageSize(portraitMm, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter,
                       margins);
    return layout;
}

}  // namespace Vandeck
