// The driver's message loop: the steps of the framework's modal loop, for the messages that wait.

#include "support/win32/MessagePump.h"

#include "framework/CDialog.h"
#include "framework/win32/DialogImpl.h"
#include "framework/win32/WindowsApi.h"

namespace test_support {

namespace {

// Enough for every message that one user's action gives, with the paints and timers that come
// along; a loop that never empties (a window that keeps invalidating itself) stops here.
constexpr int kMostMessages = 10000;

bool IsKeyPress(const MSG& message) {
    return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

// A window of the dialog manager's class, as the framework's dialogs and message boxes are.
bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return wcscmp(name, L"#32770") == 0;
}

} // namespace

void PumpMessages(framework::CDialog* keysFor) {
    MSG message;
    for (int i = 0; i < kMostMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (message.message == WM_QUIT) {
            // Someone's loop further out ends the thread's run: leave it the request.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (keysFor != nullptr && IsKeyPress(message) && root != nullptr &&
            root == keysFor->GetSafeHwnd() && framework::OfferKey(keysFor->impl(), message)) {
            continue;
        }
        if (root != nullptr && IsDialogWindow(root) && IsDialogMessageW(root, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace test_support
