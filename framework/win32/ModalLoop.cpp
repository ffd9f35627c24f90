#include "ModalLoop.h"

#include "DialogImpl.h"

#include <algorithm>
#include <vector>

namespace framework {

namespace {

// The dialogs whose modal loops run, outermost first.
std::vector<HWND>& ModalWindows() {
    static std::vector<HWND> windows;
    return windows;
}

// The focus goes where the framework put it while the window was hidden, unless it is in the
// window already.
void RestoreFocus(CDialog::Impl::Window& window) {
    const HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == window.dialog || ::IsChild(window.dialog, focus))) {
        return;
    }
    if (window.focus != nullptr && ::IsWindowEnabled(window.focus)) {
        ::SendMessageW(window.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window.focus), TRUE);
    }
}

bool IsForDialog(HWND dialog, const MSG& message) {
    return message.hwnd != nullptr &&
           (message.hwnd == dialog || ::IsChild(dialog, message.hwnd) != FALSE);
}

// What the dialog does with a message before it is dispatched: the keys of its window go to the
// framework first, then to the dialog manager (Tab, arrows, mnemonics). true: handled.
bool PreTranslate(CDialog::Impl& impl, MSG& message) {
    const HWND dialog = impl.window->dialog;
    if (!IsForDialog(dialog, message)) {
        return false;
    }
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        OfferKey(impl, message)) {
        return true;
    }
    // The dialog may have ended, or gone, while it handled the key.
    return impl.window != nullptr && !impl.ended && ::IsDialogMessageW(dialog, &message) != FALSE;
}

} // namespace

int RunModalLoop(CDialog::Impl& impl) {
    if (!impl.HasWindow()) {
        return -1;
    }
    CDialog::Impl::Window& window = *impl.window;
    // The owner takes no input while the dialog runs, and gets the activation back afterwards.
    const HWND owner = ::GetWindow(window.dialog, GW_OWNER);
    if (owner != nullptr && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        window.disabledOwner = owner;
    }
    ModalWindows().push_back(window.dialog);
    ::ShowWindow(window.dialog, SW_SHOWNORMAL);
    ::SetForegroundWindow(window.dialog);
    RestoreFocus(window);

    MSG message{};
    while (!impl.ended) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The application is quitting: the loop that asked for it sees the request too.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            impl.End(IDCANCEL);
            break;
        }
        if (got == -1) {
            impl.End(IDCANCEL);
            break;
        }
        if (!PreTranslate(impl, message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    std::erase(ModalWindows(), window.dialog);
    EndModalLoop(impl);
    return impl.result;
}

NativeWindow InnermostModalWindow() {
    const std::vector<HWND>& windows = ModalWindows();
    return windows.empty() ? nullptr : windows.back();
}

void EndModalLoop(CDialog::Impl& impl) {
    CDialog::Impl::Window& window = *impl.window;
    // The owner first, so that it is the window that the activation goes back to.
    if (window.disabledOwner != nullptr) {
        ::EnableWindow(window.disabledOwner, TRUE);
        window.disabledOwner = nullptr;
    }
    if (::IsWindowVisible(window.dialog)) {
        ::ShowWindow(window.dialog, SW_HIDE);
    }
    ::PostMessageW(window.dialog, WM_NULL, 0, 0); // wakes the loop, which sees the end
}

} // namespace framework
