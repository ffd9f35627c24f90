#pragma once

#include "platform/Locale.h"
#include "res/ResourceTypes.h"

#include <string>

// Finds resources by id and picks the text of a language, as the framework's resource loader does.

namespace platform {

const res::Dialog* FindDialogTemplate(unsigned id);
const res::Menu* FindMenu(unsigned id);
const res::AcceleratorTable* FindAcceleratorTable(unsigned id);
const res::Icon* FindIcon(unsigned id);
const res::StringEntry* FindString(unsigned id);

// The text in this language; a resource that exists in English only gives its English text, and
// a missing text gives "".
std::string TextIn(const res::Text& text, UiLanguage language);

} // namespace platform
