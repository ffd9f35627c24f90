#include "Icon.h"

#include "WindowSystem.h"
#include "res/ResourceLookup.h"

#include <map>

namespace framework {

HICON LoadIconW(unsigned id) {
    // Loaded once, like the shared icons of a module, and kept for the whole run: never
    // destroyed, so no image outlives the application that drew it.
    static auto* loaded = new std::map<unsigned, HICON>();
    if (const auto found = loaded->find(id); found != loaded->end()) {
        return found->second;
    }
    const res::Icon* resource = res::FindIcon(id);
    if (resource == nullptr) {
        return nullptr;
    }
    return (*loaded)[id] = LoadIconImages(*resource);
}

} // namespace framework
