#pragma once
// Printing a form: one job on the printer object's current printer with an image of the form's client
// area at the top left of the page, scaled from the screen's 96 pixels per inch to the printer's
// resolution, so it prints at about its size on the screen.

#include <vandeck/vandeck_export.h>

class QWidget;

namespace Vandeck {

VANDECK_EXPORT void PrintForm(QWidget* form);

}  // namespace Vandeck
