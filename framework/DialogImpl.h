#pragma once

#include "framework/CDialog.h"
#include "framework/NativeWindow.h"
#include "res/Language.h"
#include "res/ResourceTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace framework {

// The framework's view of a CDialog: its message map and the behaviour that every backend shares
// (control lookup, dispatch, data exchange, the default command, ending, icons), and the running
// window, which the backend makes and works. The members under "The backend's" are declared once
// here and defined in the backend's folder; the backend keeps its own state in Window.
class CDialog::Impl {
public:
    Impl(CDialog& owner, unsigned templateId, CWnd* parent);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // One control of the template while the window exists.
    struct Control {
        const res::Control* resource;
        NativeWindow handle;
        // The object of the control's class (CEdit, CButton, ...) that the framework works
        // through; GetDlgItem gives it while no control object is attached.
        std::unique_ptr<CWnd> item;
    };

    // Makes the window and its controls through the backend, attaches the dialog to it and clears
    // the end of a previous run.
    void Create();
    // Detaches every control object and the dialog, then lets the backend destroy the window.
    void Destroy();

    Control* FindControl(int id);
    Control* FindControl(NativeWindow handle);
    // The object that stands for a control: the one attached by DDX_Control, else its item.
    CWnd* ControlObject(Control& control);
    // The radio buttons of the group that this radio button belongs to, in template order: from a
    // control with the Group style up to the next one. Empty when the control is no radio button.
    std::vector<Control*> RadioGroup(int radioId);

    void Attach(CWnd& control);
    void Forget(CWnd& control);

    bool UpdateData(bool saveAndValidate);
    void AddListItems();
    void FocusFirstTabStop();
    // A command to the message map; what it does not handle goes to the application, and OK and
    // Cancel, unhandled there too, close the dialog.
    void Dispatch(unsigned id);
    // The command of the template's default push button, else IDOK.
    unsigned DefaultCommand() const;
    void End(int result);
    HICON SetIcon(HICON icon, bool big);
    // The icon that the window shows: the big one, else the small one.
    HICON ShownIcon() const;
    // The previous state (MF_ENABLED or MF_GRAYED); -1 when the menu has no such item.
    int EnableMenuItem(unsigned id, unsigned flags);

    // What the backend reports of its controls.
    // A control made while the window is being created, in template order.
    void ControlCreated(const res::Control& control, NativeWindow handle);
    // A new selection in a drop-down list by the user.
    void SelectionChanged(int id);
    // A move of a slider by the user.
    void SliderScrolled(NativeWindow slider, int code, int position);
    // A key press for the window or one of its controls (target; null: the window), before the
    // control sees it: offered to FilterMessage, then the keys that a dialog handles itself
    // (Enter, Escape, F1, Alt+F4, Alt with a character that no mnemonic takes). true: consumed;
    // false: the backend hands it on to the control or its dialog manager.
    bool OfferKey(KeyMessage key, Control* target);

    // The backend's.
    struct Window;
    struct WindowDeleter {
        void operator()(Window* window) const;
    };
    // Makes the window with its menu and controls (reporting each by ControlCreated) and shows the
    // icon set so far.
    void CreateNativeWindow();
    void DestroyNativeWindow();
    bool HasWindow() const;
    NativeWindow WindowHandle() const;
    // Hides the window and ends its modal run with this result.
    void EndNativeWindow(int result);
    void ShowIcon(HICON icon);
    // Whether the menu item is enabled; nothing when the menu has no such item.
    std::optional<bool> MenuItemEnabled(unsigned id) const;
    void SetMenuItemEnabled(unsigned id, bool enabled);
    // Puts the focus on the control as the Tab key does (an edit box selects its text).
    void TabTo(Control& control);
    bool IsIconic() const;
    Rect ClientRect() const;
    // Painting, while PaintWindow runs.
    void EraseBackground();
    bool DrawIcon(int x, int y, HICON icon);
    // The window's system menu, for adding items whose commands go to HandleSystemCommand; null
    // where the toolkit gives the window none. revert: back to the system's own menu (null).
    CMenu* SystemMenu(bool revert);
    // Whether the control is a drop-down list whose list is open now.
    bool IsDropDownOpen(const Control& control) const;
    // Whether Alt with this key goes to a mnemonic of the menu bar or of a shown control, which
    // the backend then carries out.
    bool MnemonicTakes(const KeyMessage& key) const;

    CDialog& owner;
    const unsigned templateId;
    CWnd* const parent;
    const res::Dialog* const resource; // null: no such template

    // The message map.
    struct CommandRange {
        unsigned first;
        unsigned last;
        CommandHandler handler;
    };
    std::map<unsigned, CommandHandler> commands;
    std::vector<CommandRange> commandRanges;
    std::map<int, CommandHandler> selectionChanges;
    ScrollHandler horizontalScroll;

    // While the window exists: its language, chosen as it is made and kept while it lives.
    std::unique_ptr<Window, WindowDeleter> window;
    res::Language language = res::Language::English;
    std::vector<Control> controls;
    std::vector<CWnd*> attached;

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool ended = false;
    int result = 0;
};

} // namespace framework
