/*
 * Gathers the resource objects into the spans that the lookups scan.
 */
#include "res/Resources.h"

namespace res {

extern const Dialog aboutDialog;
extern const Dialog mainDialog;
extern const Dialog connectDialog;
extern const Menu mainMenu;
extern const AcceleratorTable mainAccelerators;
extern const Icon applicationIcon;

namespace {

const Dialog* const kDialogs[] = {&aboutDialog, &mainDialog, &connectDialog};

} // namespace

const std::span<const Dialog* const> dialogs{kDialogs};
// The single menu, accelerator table and icon each form a span of length one over the object
// itself, with no array behind it.
const std::span<const Menu> menus{&mainMenu, 1};
const std::span<const AcceleratorTable> acceleratorTables{&mainAccelerators, 1};
const std::span<const Icon> icons{&applicationIcon, 1};

} // namespace res
