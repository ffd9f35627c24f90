#pragma once

#include "res/Language.h"
#include "res/ResourceTypes.h"

#include <string>

// Finds resources by id, and the text of a resource in a given language. Which language the user
// reads is decided above the resources, where the texts are shown.

namespace res {

// Null for an id without such a resource.
const Dialog* FindDialogTemplate(unsigned id);
const Menu* FindMenu(unsigned id);
const AcceleratorTable* FindAcceleratorTable(unsigned id);
const Icon* FindIcon(unsigned id);
const StringEntry* FindString(unsigned id);

// The text in this language; a resource that exists in English only gives its English text, and
// a missing text gives "".
std::string TextIn(const Text& text, Language language);

// The string-table entry with this id in this language, UTF-8; "" for an entry that is missing or
// empty.
std::string StringIn(unsigned id, Language language);

} // namespace res
