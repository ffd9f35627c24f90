#pragma once

#include "WindowsApi.h"
#include "platform/Locale.h"
#include "res/ResourceTypes.h"

namespace platform {

// The menu bar of a menu resource in this language: one popup per top-level item, its commands
// with their ids (a caption's shortcut text after a tab, as the menu shows it), and separators.
HMENU BuildMenuBar(const res::Menu& menu, UiLanguage language);

} // namespace platform
