#include "Icon.h"

#include "WindowSystem.h"
#include "platform/ResourceLookup.h"

#include <map>

namespace platform {

HICON LoadIconW(unsigned id) {
    // Loaded once, like the shared icons of a module, and kept for the whole run: never
    // destroyed, so no image outlives the application that drew it.
    static auto* loaded = new std::map<unsigned, HICON>();
    if (const auto found = loaded->find(id); found != loaded->end()) {
        return found->second;
    }
    const res::Icon* resource = FindIcon(id);
    if (resource == nullptr) {
        return nullptr;
    }
    return (*loaded)[id] = LoadIconImages(*resource);
}

} // namespace platform
