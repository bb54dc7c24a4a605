#pragma once
// The page that a device mode describes, as Qt lays pages out.

#include "printing/devmode.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QRect>
#include <QSizeF>

namespace Vandeck {

// The paper (its portrait size in millimetres) turned for landscape, with the printer's margins (the border it
// cannot print on, in millimetres on the portrait paper) as the layout's margins and its minimum margins. A
// landscape page lies on the sheet turned a quarter to the left, as IPP turns one: its top along the sheet's
// left edge.
QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm);

// A layout's paintable area in dots from the paper's corner, from its millimetres and rounded inwards: never
// more than the margins leave. (Qt's own answers in points and pixels round the margins to whole points.)
QRect paintRectDots(const QPageLayout& layout, int dotsPerInch);

}  // namespace Vandeck
