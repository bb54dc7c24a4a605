#pragma once
// The page that a device mode describes, as Qt lays pages out.

#include "platform/devmode.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

namespace Vandeck {

// Which way a landscape page lies on the sheet: turned a quarter to the right (its top along the sheet's
// right edge) or to the left.
enum class LandscapeTurn { Right, Left };

// The paper (its portrait size in millimetres) turned for landscape, with the printer's margins (the border it
// cannot print on, in millimetres on the portrait paper) as the layout's margins and its minimum margins.
QPageLayout pageLayoutOf(QSizeF portraitMm, int16_t orientation, QMarginsF portraitMarginsMm,
                         LandscapeTurn turn = LandscapeTurn::Right);

}  // namespace Vandeck
