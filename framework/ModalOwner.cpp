/*
 * Chooses the parent window for a modal dialog or box from a fixed chain of fallbacks.
 */
#include "ModalOwner.h"

#include "CApplication.h"
#include "CDialog.h"
#include "WindowSystem.h"

namespace framework {

NativeWindow ModalOwner(const CWnd* owner, const CDialog* opening) {
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr) {
        // An owner that is a control still yields its top-level window.
        return TopLevelWindow(owner->GetSafeHwnd());
    }
    if (NativeWindow modal = ActiveModalWindow()) {
        return modal;
    }
    const CApplication* application = CApplication::Instance();
    const CDialog* mainWindow = application != nullptr ? application->GetMainWindow() : nullptr;
    // Skipped while it is the dialog being opened or has no window yet.
    if (mainWindow != nullptr && mainWindow != opening && mainWindow->GetSafeHwnd() != nullptr) {
        return mainWindow->GetSafeHwnd();
    }
    return ActiveWindow();
}

} // namespace framework
