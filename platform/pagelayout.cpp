#include "platform/pagelayout.h"

#include <QPageSize>

namespace Vandeck {

QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm)
{
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    // Landscape turns the page a quarter to the left: its top is the portrait paper's left edge.
    const QMarginsF& m = portraitMarginsMm;
    const QMarginsF margins = landscape ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
    QPageLayout layout(QPageSize(portraitMm, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter,
                       margins);
    return layout;
}

}  // namespace Vandeck
