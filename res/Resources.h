#pragma once

#include "res/ResourceTypes.h"

#include <span>

// Every resource of the application, looked up by the dialog framework.

namespace res {

extern const std::span<const Dialog* const> dialogs;
extern const std::span<const Menu> menus;
extern const std::span<const AcceleratorTable> acceleratorTables;
extern const std::span<const StringEntry> strings;
extern const std::span<const Icon> icons;

} // namespace res
