#include "platform/pagelayout.h"

#include <QPageSize>

namespace Vandeck {

QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm)
{
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    // A landscape page comes out turned a quarter to the right on the sheet (CUPS turns a page wider than
    // the paper so): its top is the sheet's right edge, its left the sheet's top.
    const QMarginsF& m = portraitMarginsMm;
    const QMarginsF margins = landscape ? QMarginsF(m.top(), m.right(), m.bottom(), m.left()) : m;
    QPageLayout layout(QPageSize(portraitMm, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter,
                       margins);
    return layout;
}

}  // namespace Vandeck
