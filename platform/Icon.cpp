#include "Icon.h"

#include "ResourceLookup.h"
#include "UiConstants.h"
#include "qt/IconResource.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QStyle>
#include <map>

namespace platform {

HICON LoadIconW(unsigned id) {
    // Loaded once, like the shared icons of a module, and kept for the whole run: never
    // destroyed, so no image outlives the application that drew it.
    static auto* loaded = new std::map<unsigned, IconResource>();
    if (const auto found = loaded->find(id); found != loaded->end()) {
        return &found->second;
    }
    const res::Icon* resource = FindIcon(id);
    if (resource == nullptr) {
        return nullptr;
    }
    IconResource& icon = (*loaded)[id];
    for (const res::IconImage& image : resource->images) {
        icon.icon.addFile(QString::fromUtf8(image.path), QSize(image.size, image.size));
    }
    return &icon;
}

int GetSystemMetrics(int index) {
    if (index != SM_CXICON && index != SM_CYICON) {
        return 0;
    }
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

} // namespace platform
