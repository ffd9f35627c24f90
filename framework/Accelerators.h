#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/KeyMessage.h"

namespace res {
struct AcceleratorTable;
}

namespace framework {

class CDialog;

using HACCEL = const res::AcceleratorTable*;

// The accelerator table with this id; null when there is none.
HACCEL LoadAccelerators(unsigned id);

// When the key is one of the table's (Ctrl with its letter, either case), gives its command to
// the window and returns true. A command whose item in the window's menu is greyed is not given,
// yet the key still counts as an accelerator and returns true, so no control acts on it.
bool TranslateAccelerator(CDialog& window, HACCEL table, const KeyMessage& message);

} // namespace framework
