/*
 * Answers the framework's window queries through Qt: the top-level, modal and active windows come
 * from QWidget and QApplication, icons are built from embedded image files, and the only system
 * metric reported is the icon size.
 */
#include "framework/WindowSystem.h"

#include "IconResource.h"
#include "framework/Icon.h"
#include "framework/UiConstants.h"
#include "res/ResourceTypes.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace framework {

NativeWindow TopLevelWindow(NativeWindow window) {
    return window->window();
}

NativeWindow ActiveModalWindow() {
    return QApplication::activeModalWidget();
}

NativeWindow ActiveWindow() {
    return QApplication::activeWindow();
}

const IconResource* LoadIconImages(const res::Icon& resource) {
    // Each call returns a new IconResource to the caller; an empty image list gives an icon with
    // no files.
    auto* icon = new IconResource;
    for (const res::IconImage& image : resource.images) {
        // The images are embedded under this prefix (platform/CMakeLists.txt).
        icon->icon.addFile(QStringLiteral(":/res/icon/") + QString::fromUtf8(image.file),
                           QSize(image.size, image.size));
    }
    return icon;
}

int GetSystemMetrics(int index) {
    // Every other metric index answers 0; both icon dimensions share Qt's one square large-icon
    // size.
    if (index != SM_CXICON && index != SM_CYICON) {
        return 0;
    }
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

} // namespace framework
