#pragma once

#include "res/ResourceTypes.h"

#include <QFont>
#include <QRect>

// Dialog units, converted to pixels from the dialog font's metrics as the Windows dialog manager
// does, so that a template's layout grows and shrinks with its font.

namespace framework {

struct DialogBaseUnits {
    int x = 0; // average character width: the width of the 52 letters / 52, rounded
    int y = 0; // character height

    static DialogBaseUnits Of(const QFont& font);

    // units × x / 4 horizontally and units × y / 8 vertically, rounded to the nearest pixel
    // with halves away from zero.
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(const res::Rect& rect) const;
};

} // namespace framework
