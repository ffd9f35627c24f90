#pragma once

#include "res/Language.h"

#include <QFont>

namespace framework {

// The font of a dialog template. The Windows faces that templates name do not exist here: every
// face maps to the platform's default user-interface family at the template's point size, and
// Japanese texts get a Japanese font first, so their glyphs are Japanese and the metrics come from
// the font they use.
QFont DialogFont(int pointSize, res::Language language);

// The platform's default font with a Japanese font first for Japanese texts, for menus.
QFont UiFont(res::Language language);

} // namespace framework
