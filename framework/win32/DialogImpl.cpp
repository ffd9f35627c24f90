#include "DialogImpl.h"

#include "DialogTemplate.h"
#include "IconResource.h"
#include "MenuBar.h"
#include "ModalLoop.h"
#include "framework/ModalOwner.h"
#include "res/ResourceLookup.h"

namespace framework {

namespace {

// The frame around a client area at the window's own density where Windows knows densities per
// window (10, version 1607 on), at the system's before.
void AdjustForFrame(HWND window, RECT& rect) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    static const HMODULE user = ::GetModuleHandleW(L"user32.dll");
    static const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(::GetProcAddress(user, "AdjustWindowRectExForDpi")));
    static const auto dpiOf = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")));
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    const BOOL menu = ::GetMenu(window) != nullptr;
    if (adjust != nullptr && dpiOf != nullptr) {
        adjust(&rect, style, menu, exStyle, dpiOf(window));
    } else {
        ::AdjustWindowRectEx(&rect, style, menu, exStyle);
    }
}

} // namespace

void FitWindowToClient(HWND dialog, const res::Dialog& resource) {
    RECT rect{0, 0, resource.width, resource.height};
    ::MapDialogRect(dialog, &rect);
    AdjustForFrame(dialog, rect);
    ::SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::Impl::WindowDeleter::operator()(Window* window) const {
    delete window;
}

void CDialog::Impl::CreateNativeWindow() {
    window.reset(new Window);
    Window& w = *window;
    const std::vector<std::uint32_t> dialogTemplate = BuildDialogTemplate(*resource, language);
    // Made hidden, as a modeless dialog; the modal loop shows it.
    w.dialog = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
        ModalOwner(parent, &owner), DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (w.dialog == nullptr) {
        return;
    }

    // The dialog manager creates the controls in template order, each after the one before.
    HWND child = ::GetWindow(w.dialog, GW_CHILD);
    for (const res::Control& control : resource->controls) {
        if (child == nullptr) {
            break;
        }
        if (control.kind == res::ControlKind::Picture) {
            if (HICON icon = LoadIconW(control.icon)) {
                ::SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon->largeIcon), 0);
            }
        }
        WatchControl(child, control.kind == res::ControlKind::Slider);
        ControlCreated(control, child);
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    // An accessibility client may ask from now on.
    w.names = Window::Names::Ready;

    if (const res::Menu* menu = resource->menu != 0 ? res::FindMenu(resource->menu) : nullptr) {
        w.menu = BuildMenuBar(*menu, language);
        ::SetMenu(w.dialog, w.menu);
        FitWindowToClient(w.dialog, *resource);
    }
    if (const HICON icon = ShownIcon()) {
        ShowIcon(icon);
    }
}

void CDialog::Impl::DestroyNativeWindow() {
    if (window == nullptr) {
        return;
    }
    if (window->dialog != nullptr) {
        EndModalLoop(*this);
        ForgetControlNames(*this);
        // The window's messages no longer reach the framework, which is letting it go.
        ::SetWindowLongPtrW(window->dialog, DWLP_USER, 0);
        ::DestroyWindow(window->dialog); // with its menu bar and system menu
    }
    window.reset();
}

bool CDialog::Impl::HasWindow() const {
    return window != nullptr && window->dialog != nullptr;
}

NativeWindow CDialog::Impl::WindowHandle() const {
    return window != nullptr ? window->dialog : nullptr;
}

void CDialog::Impl::EndNativeWindow(int /*result*/) {
    EndModalLoop(*this);
}

void CDialog::Impl::ShowIcon(HICON icon) {
    ::SendMessageW(window->dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->largeIcon));
    ::SendMessageW(window->dialog, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(icon->smallIcon));
}

std::optional<bool> CDialog::Impl::MenuItemEnabled(unsigned id) const {
    if (window == nullptr || window->menu == nullptr) {
        return std::nullopt;
    }
    const UINT state = ::GetMenuState(window->menu, id, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) {
        return std::nullopt;
    }
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void CDialog::Impl::SetMenuItemEnabled(unsigned id, bool enabled) {
    if (window == nullptr || window->menu == nullptr) {
        return;
    }
    const UINT state = enabled ? MF_ENABLED : MF_GRAYED;
    const UINT previous = ::EnableMenuItem(window->menu, id, MF_BYCOMMAND | state);
    // The bar is drawn again only for a change that is on the screen: a hidden window draws it
    // with its items' states when it shows. Each drawing is a round of frame messages, which
    // under Wine cost the start-up several milliseconds.
    const bool changed =
        previous == static_cast<UINT>(-1) || (previous & (MF_GRAYED | MF_DISABLED)) != state;
    if (changed && ::IsWindowVisible(window->dialog) != FALSE) {
        ::DrawMenuBar(window->dialog);
    }
}

void CDialog::Impl::TabTo(Control& control) {
    window->focus = control.handle;
    if (::IsWindowVisible(window->dialog)) {
        // As the Tab key does: an edit box selects its text, the default button follows.
        ::SendMessageW(window->dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.handle),
                       TRUE);
    } else if (control.resource->kind == res::ControlKind::Edit) {
        // A hidden window takes no focus; the modal loop gives it when the window shows.
        ::SendMessageW(control.handle, EM_SETSEL, 0, -1);
    }
}

bool CDialog::Impl::IsIconic() const {
    return ::IsIconic(window->dialog) != FALSE;
}

Rect CDialog::Impl::ClientRect() const {
    RECT client{};
    ::GetClientRect(window->dialog, &client);
    return {client.left, client.top, client.right, client.bottom};
}

void CDialog::Impl::EraseBackground() {
    if (window != nullptr && window->paintDc != nullptr) {
        RECT client{};
        ::GetClientRect(window->dialog, &client);
        ::FillRect(window->paintDc, &client, ::GetSysColorBrush(COLOR_3DFACE));
    }
}

bool CDialog::Impl::DrawIcon(int x, int y, HICON icon) {
    return window != nullptr && window->paintDc != nullptr &&
           ::DrawIcon(window->paintDc, x, y, icon->largeIcon) != FALSE;
}

CMenu* CDialog::Impl::SystemMenu(bool revert) {
    if (!HasWindow()) {
        return nullptr;
    }
    if (revert) {
        // Back to the system's own menu; there is no copy to hand out.
        window->systemMenu.reset();
        ::GetSystemMenu(window->dialog, TRUE);
        return nullptr;
    }
    if (window->systemMenu == nullptr) {
        HMENU menu = ::GetSystemMenu(window->dialog, FALSE);
        if (menu == nullptr) {
            return nullptr;
        }
        window->systemMenu = std::make_unique<CMenu>(menu, owner);
    }
    return window->systemMenu.get();
}

} // namespace framework
