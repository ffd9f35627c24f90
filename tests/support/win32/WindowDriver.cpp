// The window driver on Windows: the dialog manager's real windows and controls, read and driven
// through the Windows API as the user's input arrives there.
//
// Keys are posted to the control's queue with the modifiers' key state set, and the driver then
// runs the thread's message loop the way the framework's modal loop does (a key press offered to
// the framework first, then to the dialog manager), so the framework sees each key where it sees
// the user's. A click on a button is BM_CLICK, which Windows defines as the user's click: the
// button gets its WM_LBUTTONDOWN and WM_LBUTTONUP and reports BN_CLICKED. Other controls get a
// left click posted at their centre. A disabled control, or one of a disabled window, gets no
// click, as it gets no mouse input. A menu item is chosen by the WM_COMMAND that the menu sends
// when the user picks it, and only while the menu shows the item enabled, as Windows' menu gives
// greyed items nothing.

#include "support/WindowDriver.h"
#include "support/win32/MessagePump.h"

#include "framework/win32/DialogImpl.h"
#include "framework/win32/WindowsApi.h"
#include "res/ResourceLookup.h"
#include "res/ResourceTypes.h"

#include <initguid.h> // the ids of oleacc.h, defined here
#include <oleacc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

namespace window_driver {

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8(text);
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsClass(HWND window, const wchar_t* name) {
    return _wcsicmp(ClassName(window).c_str(), name) == 0;
}

HWND Window(framework::CDialog& dialog) {
    HWND window = dialog.GetSafeHwnd();
    if (window == nullptr || !IsWindow(window)) {
        throw std::logic_error("the dialog has no window");
    }
    return window;
}

// The control as the dialog manager knows it: the dialog's child with that id.
HWND Control(framework::CDialog& dialog, int id) {
    HWND control = GetDlgItem(Window(dialog), id);
    if (control == nullptr) {
        throw std::logic_error("the dialog has no control " + std::to_string(id));
    }
    return control;
}

HWND ControlOfClass(framework::CDialog& dialog, int id, const wchar_t* className,
                    const char* kind) {
    HWND control = Control(dialog, id);
    if (!IsClass(control, className)) {
        throw std::logic_error("control " + std::to_string(id) + " is no " + kind);
    }
    return control;
}

LONG Style(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

// The keys whose scan codes carry the extended flag on a PC keyboard.
bool IsExtendedKey(unsigned code) {
    switch (code) {
    case 0x21: // Page Up
    case 0x22: // Page Down
    case 0x23: // End
    case 0x24: // Home
    case 0x25: // arrows
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x2D: // Insert
    case 0x2E: // Delete
        return true;
    default:
        return false;
    }
}

// Holds the modifiers in the thread's key state while it lives, as the keyboard would.
class HeldModifiers {
public:
    explicit HeldModifiers(Modifiers modifiers) {
        GetKeyboardState(saved_);
        BYTE state[256];
        GetKeyboardState(state);
        Hold(state, VK_SHIFT, VK_LSHIFT, (modifiers & kShift) != 0);
        Hold(state, VK_CONTROL, VK_LCONTROL, (modifiers & kCtrl) != 0);
        Hold(state, VK_MENU, VK_LMENU, (modifiers & kAlt) != 0);
        SetKeyboardState(state);
    }
    ~HeldModifiers() { SetKeyboardState(saved_); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    static void Hold(BYTE* state, int key, int leftKey, bool down) {
        const BYTE value = down ? 0x80 : 0;
        state[key] = value;
        state[leftKey] = value;
    }

    BYTE saved_[256];
};

// The key's press and release, posted to the window as the keyboard posts them, each followed by
// the thread's loop until it has handled them (and the characters they give).
void PostKey(framework::CDialog& dialog, HWND target, Key key, Modifiers modifiers) {
    const HeldModifiers held(modifiers);
    const bool alt = (modifiers & kAlt) != 0;
    const UINT scanCode = MapVirtualKeyW(key.code, MAPVK_VK_TO_VSC);
    LPARAM flags = 1 | static_cast<LPARAM>(scanCode & 0xFF) << 16;
    if (IsExtendedKey(key.code)) {
        flags |= LPARAM{1} << 24;
    }
    if (alt) {
        flags |= LPARAM{1} << 29; // the context code: Alt is down
    }
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.code, flags);
    test_support::PumpMessages(&dialog);
    if (!IsWindow(target)) {
        return; // the key closed its window
    }
    const LPARAM released = flags | LPARAM{1} << 30 | LPARAM{1} << 31;
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key.code, released);
    test_support::PumpMessages(&dialog);
}

// The driver's own window, which never shows: it owns what the driver puts on the clipboard.
HWND DriverWindow() {
    static const HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TarnwickWindowDriver";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

// The clipboard, opened for the driver's window; another program may hold it for a moment.
class OpenedClipboard {
public:
    OpenedClipboard() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (OpenClipboard(DriverWindow())) {
                return;
            }
            Sleep(10);
        }
        throw std::runtime_error("the clipboard stays held by another program");
    }
    ~OpenedClipboard() { CloseClipboard(); }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

std::string MenuString(HMENU menu, UINT item, BOOL byPosition) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = nullptr;
    if (!GetMenuItemInfoW(menu, item, byPosition, &info)) {
        return {};
    }
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch += 1;
    if (!GetMenuItemInfoW(menu, item, byPosition, &info)) {
        return {};
    }
    text.resize(info.cch);
    return Utf8(text);
}

// The window's menu bar; null when it has none.
HMENU MenuBar(framework::CDialog& dialog) {
    return GetMenu(Window(dialog));
}

// The state of the command's item in the window's menu; nothing when the menu has no such item.
std::optional<UINT> MenuItemState(framework::CDialog& dialog, unsigned command) {
    HMENU bar = MenuBar(dialog);
    if (bar == nullptr) {
        return std::nullopt;
    }
    const UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) {
        return std::nullopt;
    }
    return state;
}

// Thread timers that run one action each, once, the next time a message loop of this thread runs.
std::map<UINT_PTR, std::function<void()>>& IdleActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK RunIdleAction(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto& actions = IdleActions();
    const auto found = actions.find(timer);
    if (found == actions.end()) {
        return;
    }
    std::function<void()> action = std::move(found->second);
    actions.erase(found);
    action();
}

} // namespace

void Show(framework::CDialog& dialog) {
    HWND window = Window(dialog);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // Without a window manager nothing activates a new window for it: the driver does, as the
    // user's click on it would.
    SetForegroundWindow(window);
    SetActiveWindow(window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        test_support::PumpMessages(&dialog);
        if (IsWindowVisible(window) && GetActiveWindow() == window &&
            GetForegroundWindow() == window) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // What the test checks next would fail for this reason: say it.
            ADD_FAILURE() << "the window did not become the active one within 5 s";
            break;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    // The focus goes where the framework put it while the window was hidden, as the modal run
    // puts it, unless it is in the window already.
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != window && !IsChild(window, focus))) {
        const framework::CDialog::Impl::Window* native = dialog.impl().window.get();
        if (native != nullptr && native->focus != nullptr && IsWindowEnabled(native->focus)) {
            SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(native->focus), TRUE);
        } else {
            SetFocus(window);
        }
    }
    test_support::PumpMessages(&dialog);
}

void Click(framework::CDialog& dialog, int id) {
    HWND control = Control(dialog, id);
    if (!IsWindowEnabled(control) || !IsWindowEnabled(Window(dialog))) {
        return; // a disabled window gets no mouse input
    }
    if (IsClass(control, WC_BUTTONW)) {
        SendMessageW(control, BM_CLICK, 0, 0);
    } else {
        RECT area{};
        GetClientRect(control, &area);
        const LPARAM centre =
            MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        PostMessageW(control, WM_LBUTTONUP, 0, centre);
    }
    test_support::PumpMessages(&dialog);
}

void PressKey(framework::CDialog& dialog, int id, Key key, Modifiers modifiers) {
    PostKey(dialog, Control(dialog, id), key, modifiers);
}

void PressKey(framework::CDialog& dialog, Key key, Modifiers modifiers) {
    PostKey(dialog, Window(dialog), key, modifiers);
}

void PressKeyOnFocus(framework::CDialog& dialog, Key key, Modifiers modifiers) {
    HWND window = Window(dialog);
    HWND focus = GetFocus();
    PostKey(dialog,
            focus != nullptr && (focus == window || IsChild(window, focus)) ? focus : window, key,
            modifiers);
}

void ClickCloseBox(framework::CDialog& dialog) {
    // What the caption's close box gives its window when the user releases the mouse on it.
    HWND window = Window(dialog);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int buttonSize = GetSystemMetrics(SM_CYCAPTION);
    PostMessageW(window, WM_SYSCOMMAND, framework::SC_CLOSE,
                 MAKELPARAM(frame.right - buttonSize / 2, frame.top + buttonSize / 2));
    test_support::PumpMessages(&dialog);
}

bool IsShown(framework::CDialog& dialog) {
    HWND window = dialog.GetSafeHwnd();
    return window != nullptr && IsWindow(window) && IsWindowVisible(window);
}

std::string Text(framework::CDialog& dialog, int id) {
    HWND control = Control(dialog, id);
    if (IsClass(control, WC_COMBOBOXW)) {
        const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
        if (selected < 0) {
            return {};
        }
        const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, selected, 0);
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(control, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
        return Utf8(text);
    }
    if (IsClass(control, WC_EDITW) || IsClass(control, WC_BUTTONW) ||
        IsClass(control, WC_STATICW)) {
        return WindowText(control);
    }
    throw std::logic_error("control " + std::to_string(id) + " shows no text");
}

void SetText(framework::CDialog& dialog, int id, const std::string& text) {
    HWND edit = ControlOfClass(dialog, id, WC_EDITW, "edit box");
    SetWindowTextW(edit, Wide(text).c_str());
    test_support::PumpMessages(&dialog);
}

std::string SelectedText(framework::CDialog& dialog, int id) {
    HWND edit = ControlOfClass(dialog, id, WC_EDITW, "edit box");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = Wide(WindowText(edit));
    if (start >= end || start >= text.size()) {
        return {};
    }
    return Utf8(text.substr(start, end - start));
}

bool IsReadOnly(framework::CDialog& dialog, int id) {
    return (Style(ControlOfClass(dialog, id, WC_EDITW, "edit box")) & ES_READONLY) != 0;
}

bool IsChecked(framework::CDialog& dialog, int id) {
    HWND button = ControlOfClass(dialog, id, WC_BUTTONW, "button");
    return SendMessageW(button, BM_GETCHECK, 0, 0) == framework::BST_CHECKED;
}

void SetChecked(framework::CDialog& dialog, int id, bool checked) {
    HWND button = ControlOfClass(dialog, id, WC_BUTTONW, "button");
    SendMessageW(button, BM_SETCHECK, checked ? framework::BST_CHECKED : framework::BST_UNCHECKED,
                 0);
}

std::vector<std::string> ListItems(framework::CDialog& dialog, int id) {
    HWND list = ControlOfClass(dialog, id, WC_COMBOBOXW, "drop-down list");
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const LRESULT copied = SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                            reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
        items.push_back(Utf8(text));
    }
    return items;
}

int SelectedIndex(framework::CDialog& dialog, int id) {
    HWND list = ControlOfClass(dialog, id, WC_COMBOBOXW, "drop-down list");
    const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    return selected == framework::CB_ERR ? -1 : static_cast<int>(selected);
}

void SelectListItem(framework::CDialog& dialog, int id, int index) {
    HWND list = ControlOfClass(dialog, id, WC_COMBOBOXW, "drop-down list");
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int FocusedControl(framework::CDialog& dialog) {
    HWND window = dialog.GetSafeHwnd();
    HWND focus = GetFocus();
    if (window == nullptr || focus == nullptr || !IsChild(window, focus)) {
        return res::kNoId;
    }
    // The focus may be inside a control (a combo box's edit): the dialog's own child counts.
    while (GetParent(focus) != window) {
        focus = GetParent(focus);
    }
    const res::Dialog* resource = res::FindDialogTemplate(dialog.GetTemplateId());
    const int id = GetDlgCtrlID(focus);
    if (resource == nullptr) {
        return res::kNoId;
    }
    for (const res::Control& control : resource->controls) {
        if (control.id != res::kNoId && control.id == id) {
            return id;
        }
    }
    return res::kNoId;
}

std::string Title(framework::CDialog& dialog) {
    return WindowText(Window(dialog));
}

std::vector<std::string> ShownTexts(framework::CDialog& dialog) {
    HWND window = Window(dialog);
    std::vector<std::string> texts{WindowText(window)};
    // Labels, group boxes and every kind of button show their window text; edits and lists show
    // the user's data.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClass(child, WC_STATICW) || IsClass(child, WC_BUTTONW)) {
            texts.push_back(WindowText(child));
        }
    }
    return texts;
}

std::vector<std::string> MenuTitles(framework::CDialog& dialog) {
    std::vector<std::string> titles;
    HMENU bar = MenuBar(dialog);
    if (bar == nullptr) {
        return titles;
    }
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        titles.push_back(MenuString(bar, static_cast<UINT>(i), TRUE));
    }
    return titles;
}

std::string MenuItemText(framework::CDialog& dialog, unsigned command) {
    HMENU bar = MenuBar(dialog);
    if (bar == nullptr || !MenuItemState(dialog, command)) {
        return {};
    }
    return MenuString(bar, command, FALSE);
}

bool IsMenuItemShownEnabled(framework::CDialog& dialog, unsigned command) {
    const std::optional<UINT> state = MenuItemState(dialog, command);
    return state && (*state & (framework::MF_GRAYED | MF_DISABLED)) == 0;
}

void ChooseMenuItem(framework::CDialog& dialog, unsigned command) {
    const std::optional<UINT> state = MenuItemState(dialog, command);
    if (!state) {
        throw std::logic_error("the menu has no item " + std::to_string(command));
    }
    if ((*state & (framework::MF_GRAYED | MF_DISABLED)) != 0) {
        return; // Windows' menu lets nobody choose a greyed item
    }
    PostMessageW(Window(dialog), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    test_support::PumpMessages(&dialog);
}

std::string OpenMenuTitle() {
    // A menu of Windows is open only while it tracks, in its own modal loop on this thread.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &thread) || (thread.flags & GUI_INMENUMODE) == 0 ||
        thread.hwndMenuOwner == nullptr) {
        return {};
    }
    HMENU bar = GetMenu(thread.hwndMenuOwner);
    if (bar == nullptr) {
        return {};
    }
    // The drop-down that shows now, else the bar's highlighted title whose drop-down is on its way.
    HMENU shown = nullptr;
    for (HWND popup = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); popup != nullptr;
         popup = FindWindowExW(nullptr, popup, L"#32768", nullptr)) {
        if (IsWindowVisible(popup) &&
            GetWindowThreadProcessId(popup, nullptr) == GetCurrentThreadId()) {
            shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
            break;
        }
    }
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        const auto position = static_cast<UINT>(i);
        const bool isShown = shown != nullptr && GetSubMenu(bar, i) == shown;
        if (isShown ||
            (shown == nullptr && (GetMenuState(bar, position, MF_BYPOSITION) & MF_HILITE) != 0)) {
            return MenuString(bar, position, TRUE);
        }
    }
    return {};
}

void CloseOpenMenu() {
    EndMenu();
}

std::string ClipboardText() {
    const OpenedClipboard clipboard;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) {
        return {};
    }
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr) {
        return {};
    }
    std::wstring copy(text);
    GlobalUnlock(data);
    return Utf8(copy);
}

void SetClipboardText(const std::string& text) {
    const std::wstring wide = Wide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (data == nullptr) {
        throw std::runtime_error("no memory for the clipboard's text");
    }
    std::memcpy(GlobalLock(data), wide.c_str(), bytes);
    GlobalUnlock(data);
    const OpenedClipboard clipboard;
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) {
        GlobalFree(data);
        throw std::runtime_error("the clipboard took no text");
    }
}

namespace {

// The control's accessible object, as a screen reader gets it; released when it goes.
class AccessibleControl {
public:
    AccessibleControl(framework::CDialog& dialog, int id) {
        void* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(Control(dialog, id), static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IAccessible, &object)) ||
            object == nullptr) {
            throw std::logic_error("control " + std::to_string(id) + " is not accessible");
        }
        accessible_ = static_cast<IAccessible*>(object);
    }
    ~AccessibleControl() { accessible_->Release(); }
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    std::string Name() const { return Text(&IAccessible::get_accName); }
    std::string Value() const { return Text(&IAccessible::get_accValue); }
    long Role() const {
        VARIANT role;
        VariantInit(&role);
        const HRESULT result = accessible_->get_accRole(Self(), &role);
        return SUCCEEDED(result) && role.vt == VT_I4 ? role.lVal : 0;
    }

private:
    static VARIANT Self() {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }

    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        BSTR text = nullptr;
        if (FAILED((accessible_->*get)(Self(), &text)) || text == nullptr) {
            return {};
        }
        const std::string value = Utf8(std::wstring(text, SysStringLen(text)));
        SysFreeString(text);
        return value;
    }

    IAccessible* accessible_ = nullptr;
};

} // namespace

std::string AccessibleName(framework::CDialog& dialog, int id) {
    return AccessibleControl(dialog, id).Name();
}

std::string AccessibleRole(framework::CDialog& dialog, int id) {
    switch (AccessibleControl(dialog, id).Role()) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    case ROLE_SYSTEM_CHECKBUTTON:
        return "check box";
    case ROLE_SYSTEM_RADIOBUTTON:
        return "radio button";
    case ROLE_SYSTEM_SLIDER:
        return "slider";
    case ROLE_SYSTEM_TEXT:
        return "text";
    case ROLE_SYSTEM_COMBOBOX:
        return "combo box";
    default:
        return "";
    }
}

std::string AccessibleValue(framework::CDialog& dialog, int id) {
    return AccessibleControl(dialog, id).Value();
}

bool SystemCarriesAccessibleNames() {
    // A name given to a window of its own through the annotation service, read back as a screen
    // reader reads it.
    static const bool carried = [] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        HWND window = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      nullptr, nullptr);
        void* services = nullptr;
        bool read = false;
        if (window != nullptr &&
            SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, &services))) {
            auto* annotation = static_cast<IAccPropServices*>(services);
            annotation->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       PROPID_ACC_NAME, L"annotated");
            void* object = nullptr;
            if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, &object))) {
                auto* accessible = static_cast<IAccessible*>(object);
                VARIANT self;
                VariantInit(&self);
                self.vt = VT_I4;
                self.lVal = CHILDID_SELF;
                BSTR name = nullptr;
                if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
                    read = std::wstring(name, SysStringLen(name)) == L"annotated";
                    SysFreeString(name);
                }
                accessible->Release();
            }
            annotation->Release();
        }
        if (window != nullptr) {
            DestroyWindow(window);
        }
        if (SUCCEEDED(com)) {
            CoUninitialize();
        }
        return read;
    }();
    return carried;
}

void Wait(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        test_support::PumpMessages();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

void RunWhenIdle(std::function<void()> action) {
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunIdleAction);
    if (timer == 0) {
        throw std::runtime_error("no timer for an idle action");
    }
    IdleActions()[timer] = std::move(action);
}

} // namespace window_driver
