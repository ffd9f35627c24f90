/*
 * Answers each lookup with a linear scan over a table of Resources.h, so the tables need no
 * sorting, and of two equal ids the first wins.
 */
#include "ResourceLookup.h"

#include "res/Resources.h"

#include <algorithm>

namespace res {

namespace {

// Gives a pointer to the matching element, typed from the range's own elements, or null when the
// id is absent.
template <typename Range>
auto FindById(const Range& range, unsigned id) -> decltype(&*range.begin()) {
    const auto found = std::find_if(range.begin(), range.end(),
                                    [id](const auto& entry) { return entry.id == id; });
    return found == range.end() ? nullptr : &*found;
}

} // namespace

// The dialogs span holds pointers, which have no id member to compare, so this loop dereferences
// each one.
const Dialog* FindDialogTemplate(unsigned id) {
    for (const Dialog* dialog : dialogs) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

const Menu* FindMenu(unsigned id) {
    return FindById(menus, id);
}

const AcceleratorTable* FindAcceleratorTable(unsigned id) {
    return FindById(acceleratorTables, id);
}

const Icon* FindIcon(unsigned id) {
    return FindById(icons, id);
}

const StringEntry* FindString(unsigned id) {
    return FindById(strings, id);
}

// The About box's title, for example, has English only, so German reads it in English; an empty
// Text gives "".
std::string TextIn(const Text& text, Language language) {
    const char* chosen = text.en;
    if (language == Language::German && text.de != nullptr) {
        chosen = text.de;
    } else if (language == Language::Japanese && text.ja != nullptr) {
        chosen = text.ja;
    }
    return chosen == nullptr ? std::string() : std::string(chosen);
}

std::string StringIn(unsigned id, Language language) {
    const StringEntry* entry = FindString(id);
    return entry == nullptr ? std::string() : TextIn(entry->text, language);
}

} // namespace res
