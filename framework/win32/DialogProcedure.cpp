// The dialog procedure: the window's notifications to the framework (commands, selection changes,
// slider moves, system commands, painting, the icon) and nothing that the dialog manager does
// well itself.

#include "DialogImpl.h"
#include "IconResource.h"
#include "framework/CWaitCursor.h"

namespace framework {

namespace {

// A system command's id lives in its upper 12 bits; those below 0xF000 are the application's own
// items of the system menu.
constexpr unsigned kSystemCommandMask = 0xFFF0;
constexpr unsigned kFirstSystemCommand = 0xF000;

// Posted to itself by a dialog that moved to a monitor of another density, to be fitted to its
// template once the dialog manager has rescaled it.
constexpr UINT kFitToDensity = WM_APP + 0x120;

CDialog::Impl* ImplOf(HWND window) {
    return reinterpret_cast<CDialog::Impl*>(::GetWindowLongPtrW(window, DWLP_USER));
}

// A message whose answer the dialog manager takes from DWLP_MSGRESULT.
INT_PTR Answer(HWND window, LRESULT result) {
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

void OnCommand(CDialog::Impl& impl, WPARAM wParam, LPARAM lParam) {
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if (lParam == 0) {
        impl.Dispatch(id); // a menu item (0) or an accelerator (1)
        return;
    }
    const CDialog::Impl::Control* control = impl.FindControl(reinterpret_cast<HWND>(lParam));
    if (control == nullptr || control->resource->id == res::kNoId) {
        return;
    }
    // The program writes a value box's text, enabled or not.
    if (control->resource->kind == res::ControlKind::Edit && code == EN_CHANGE) {
        DescribeValue(impl, *control);
        return;
    }
    // A disabled control takes no clicks from the user; a message that says otherwise is not one.
    if (::IsWindowEnabled(control->handle) == FALSE) {
        return;
    }
    switch (control->resource->kind) {
    case res::ControlKind::PushButton:
    case res::ControlKind::CheckBox:
    case res::ControlKind::RadioButton:
        if (code == BN_CLICKED) {
            impl.Dispatch(id);
        }
        break;
    case res::ControlKind::DropDownList:
        if (code == CBN_SELCHANGE) {
            impl.SelectionChanged(control->resource->id);
        }
        break;
    default:
        break;
    }
}

// A track bar's report of a key or mouse action: to the framework when the slider moved, with
// the action's code (an action at the end of the range, and the end of an action, move nothing).
void OnHorizontalScroll(CDialog::Impl& impl, WPARAM wParam, HWND slider) {
    const auto position = static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0));
    std::map<HWND, int>& positions = impl.window->sliderPositions;
    const auto before = positions.find(slider);
    if (before != positions.end() && before->second == position) {
        return;
    }
    positions[slider] = position;
    impl.SliderScrolled(slider, LOWORD(wParam), position);
}

void OnPaint(CDialog::Impl& impl, HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window, &paint);
    impl.window->paintDc = dc;
    impl.owner.PaintWindow();
    impl.window->paintDc = nullptr;
    ::EndPaint(window, &paint);
}

} // namespace

namespace {

// A control's own window procedure, which the dialog's takes the place of, and whether it is a
// slider. Replaced by hand rather than through SetWindowSubclass: its property lookup on every
// message is a round trip to the server under Wine.
struct Watched {
    WNDPROC procedure;
    bool slider;
};

// The controls of every dialog, all of the user-interface thread.
std::map<HWND, Watched>& WatchedControls() {
    static std::map<HWND, Watched> controls;
    return controls;
}

LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    std::map<HWND, Watched>& controls = WatchedControls();
    const auto found = controls.find(control);
    if (found == controls.end()) {
        return ::DefWindowProcW(control, message, wParam, lParam);
    }
    const Watched watched = found->second;
    if (message == WM_NCDESTROY) {
        controls.erase(found);
    }
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    // Only these two look for the dialog: every other message passes straight through.
    if (message == WM_GETOBJECT || (input && watched.slider)) {
        CDialog::Impl* impl = ImplOf(::GetParent(control));
        if (impl != nullptr && impl->window != nullptr) {
            if (message == WM_GETOBJECT) {
                NameControls(*impl);
            } else {
                impl->window->sliderPositions[control] = static_cast<int>(
                    ::CallWindowProcW(watched.procedure, control, TBM_GETPOS, 0, 0));
            }
        }
    }
    return ::CallWindowProcW(watched.procedure, control, message, wParam, lParam);
}

} // namespace

void WatchControl(HWND control, bool slider) {
    // Known before the first message comes through the new procedure.
    WatchedControls()[control] = {
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC)), slider};
    ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure));
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        return FALSE; // the framework puts the focus where it belongs
    }
    CDialog::Impl* impl = ImplOf(window);
    if (impl == nullptr || impl->window == nullptr) {
        return FALSE;
    }
    switch (message) {
    case WM_GETOBJECT:
        NameControls(*impl);
        return FALSE; // answered by the system, with the names
    case WM_COMMAND:
        OnCommand(*impl, wParam, lParam);
        return TRUE;
    case WM_HSCROLL:
        if (lParam != 0) {
            OnHorizontalScroll(*impl, wParam, reinterpret_cast<HWND>(lParam));
        }
        return TRUE;
    case WM_SYSCOMMAND: {
        const auto id = static_cast<unsigned>(wParam);
        if ((id & kSystemCommandMask) == SC_CLOSE || id < kFirstSystemCommand) {
            impl->owner.HandleSystemCommand(id, static_cast<std::intptr_t>(lParam));
            return Answer(window, 0);
        }
        return FALSE; // moving, minimising, the menu keys: the system's
    }
    case WM_CLOSE:
        // Closing the window otherwise than by its close box decides the same way.
        impl->owner.HandleSystemCommand(SC_CLOSE, 0);
        return Answer(window, 0);
    case WM_PAINT:
        OnPaint(*impl, window);
        return Answer(window, 0);
    case WM_QUERYDRAGICON: {
        const HICON icon = impl->ShownIcon();
        return reinterpret_cast<INT_PTR>(icon != nullptr ? icon->largeIcon : nullptr);
    }
    case WM_SETCURSOR:
        if (IsWaitCursorShown()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return Answer(window, TRUE);
        }
        return FALSE;
    case WM_HELP:
        return Answer(window, TRUE); // F1 is the dialog's Help command, given by the modal loop
    case WM_DPICHANGED: {
        // Where the system suggests, then rescaled by the dialog manager: its font, its controls'
        // places and its size, which the framework's menu bar is then added to.
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                       suggested.right - suggested.left, suggested.bottom - suggested.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::PostMessageW(window, kFitToDensity, 0, 0);
        return FALSE;
    }
    case kFitToDensity:
        if (impl->resource != nullptr) {
            FitWindowToClient(window, *impl->resource);
        }
        return Answer(window, 0);
    default:
        return FALSE;
    }
}

} // namespace framework
