#include "Icon.h"

#include "ResourceLookup.h"
#include "UiConstants.h"
#include "qt/IconResource.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QStyle>
#include <map>
#include <memory>

namespace platform {

HICON LoadIconW(unsigned id) {
    // Loaded once, like the shared icons of a module, and kept for the whole run.
    static std::map<unsigned, std::unique_ptr<IconResource>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return found->second.get();
    }
    const res::Icon* resource = FindIcon(id);
    if (resource == nullptr) {
        return nullptr;
    }
    auto icon = std::make_unique<IconResource>();
    for (const res::IconImage& image : resource->images) {
        icon->icon.addFile(QString::fromUtf8(image.path), QSize(image.size, image.size));
    }
    return loaded.emplace(id, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index) {
    if (index != SM_CXICON && index != SM_CYICON) {
        return 0;
    }
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

} // namespace platform
