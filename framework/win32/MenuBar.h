#pragma once

#include "WindowsApi.h"
#include "res/Language.h"
#include "res/ResourceTypes.h"

namespace framework {

// The menu bar of a menu resource in this language: one popup per top-level item, its commands
// with their ids (a caption's shortcut text after a tab, as the menu shows it), and separators.
HMENU BuildMenuBar(const res::Menu& menu, res::Language language);

} // namespace framework
