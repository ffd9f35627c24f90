#pragma once

#include "res/Language.h"
#include "res/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace framework {

// The in-memory DLGTEMPLATEEX of a dialog template of the resources, with its texts in this
// language: DWORD-aligned storage, as CreateDialogIndirectParamW needs it. The window carries no
// menu here (the backend sets its own) and is created hidden.
std::vector<std::uint32_t> BuildDialogTemplate(const res::Dialog& dialog, res::Language language);

// The window styles of the dialog's window and of one control.
std::uint32_t DialogStyle(const res::Dialog& dialog);
std::uint32_t DialogExtendedStyle(const res::Dialog& dialog);
std::uint32_t ControlStyle(const res::Control& control);

} // namespace framework
