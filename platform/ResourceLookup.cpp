/*
 * Looks up resources by id in the res tables and picks a text's language. Menus, accelerator
 * tables, icons and strings go through FindById, which returns the first entry with a matching id.
 * The dialog table is scanned by hand because its elements are pointers.
 */
#include "ResourceLookup.h"

#include "res/Resources.h"

#include <algorithm>

namespace platform {

namespace {

template <typename Range>
auto FindById(const Range& range, unsigned id) -> decltype(&*range.begin()) {
    const auto found = std::find_if(range.begin(), range.end(),
                                    [id](const auto& entry) { return entry.id == id; });
    // A pointer into the table itself, or null when no entry has the id. With duplicate ids the
    // earliest entry wins.
    return found == range.end() ? nullptr : &*found;
}

} // namespace

const res::Dialog* FindDialogTemplate(unsigned id) {
    for (const res::Dialog* dialog : res::dialogs) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

const res::Menu* FindMenu(unsigned id) {
    return FindById(res::menus, id);
}

const res::AcceleratorTable* FindAcceleratorTable(unsigned id) {
    return FindById(res::acceleratorTables, id);
}

const res::Icon* FindIcon(unsigned id) {
    return FindById(res::icons, id);
}

const res::StringEntry* FindString(unsigned id) {
    return FindById(res::strings, id);
}

std::string TextIn(const res::Text& text, UiLanguage language) {
    const char* chosen = text.en;
    if (language == UiLanguage::German && text.de != nullptr) {
        chosen = text.de;
    } else if (language == UiLanguage::Japanese && text.ja != nullptr) {
        chosen = text.ja;
    }
    // A text with neither the chosen language nor English gives an empty string rather than a
    // string built from null.
    return chosen == nullptr ? std::string() : std::string(chosen);
}

} // namespace platform
