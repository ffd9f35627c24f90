#include "framework/WindowSystem.h"

#include "IconResource.h"
#include "ModalLoop.h"
#include "framework/Icon.h"
#include "res/ResourceTypes.h"

namespace framework {

namespace {

// The icon resource of the program, at the size of the system's large or small icons; the
// system's application icon where the program has none (a test program).
::HICON LoadSized(unsigned id, int widthMetric, int heightMetric) {
    const int width = ::GetSystemMetrics(widthMetric);
    const int height = ::GetSystemMetrics(heightMetric);
    auto* icon =
        static_cast<::HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                          IMAGE_ICON, width, height, LR_DEFAULTCOLOR | LR_SHARED));
    if (icon == nullptr) {
        icon = static_cast<::HICON>(
            ::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, width, height, LR_SHARED));
    }
    return icon;
}

} // namespace

NativeWindow TopLevelWindow(NativeWindow window) {
    return ::GetAncestor(window, GA_ROOT);
}

NativeWindow ActiveModalWindow() {
    return InnermostModalWindow();
}

NativeWindow ActiveWindow() {
    return ::GetActiveWindow();
}

const IconResource* LoadIconImages(const res::Icon& resource) {
    // The images are the program's icon resource of the same id (res/win32/Tarnwick.rc.in).
    auto* icon = new IconResource;
    icon->largeIcon = LoadSized(resource.id, SM_CXICON, SM_CYICON);
    icon->smallIcon = LoadSized(resource.id, SM_CXSMICON, SM_CYSMICON);
    return icon;
}

int GetSystemMetrics(int index) {
    if (index != SM_CXICON && index != SM_CYICON) {
        return 0;
    }
    return ::GetSystemMetrics(index);
}

} // namespace framework
