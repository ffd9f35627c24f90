#pragma once

#include "platform/Locale.h"

#include <QFont>

namespace platform {

// The font of a dialog template. The Windows faces that templates name do not exist here: every
// face maps to the platform's default user-interface family at the template's point size, and
// Japanese texts get a Japanese font first, so their glyphs are Japanese and the metrics come from
// the font they use.
QFont DialogFont(int pointSize, UiLanguage language);

// The platform's default font with a Japanese font first for Japanese texts, for menus.
QFont UiFont(UiLanguage language);

} // namespace platform
