#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/CWnd.h"
#include "framework/Icon.h"
#include "framework/KeyMessage.h"
#include "framework/UiConstants.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace framework {

class CDataExchange;
class CMenu;

// A modal dialog built from a dialog template of the resources, in the user's language.
//
// DoModal creates the window and its controls (and the template's menu), runs InitWindow, runs
// the dialog until EndDialog and destroys the window again; the members stay. The keyboard
// works as in a Windows dialog: every key press is first offered to FilterMessage; Enter gives
// the command of the focused push button, else of the default push button, else IDOK; Escape,
// the close box and Alt+F4 give IDCANCEL. IDOK and IDCANCEL without a mapped handler call
// CloseWithOk and CloseWithCancel.
class CDialog : public CWnd {
public:
    // parent: the window it is modal over; null: the application's main window or active window.
    explicit CDialog(unsigned templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog and returns the result it ended with: IDOK or IDCANCEL (or EndDialog's).
    virtual int DoModal();
    // Ends the dialog with this result; also from InitWindow, then the dialog is never shown.
    void EndDialog(int result);
    bool IsEnded() const;
    int GetModalResult() const;

    // The overridables.
    // Binds members to controls with the DDX_ and DDV_ helpers, in the direction of dx.
    virtual void ExchangeData(CDataExchange& dx);
    // Sees every key press for the window and its controls first; true: consumed.
    virtual bool FilterMessage(const KeyMessage& message);
    // Adds the template's list items and runs the first exchange from members to controls.
    // true: the framework puts the focus on the first tab stop.
    virtual bool InitWindow();
    // ControlsToMembers, then EndDialog(IDOK) if that succeeded.
    virtual void CloseWithOk();
    // EndDialog(IDCANCEL).
    virtual void CloseWithCancel();
    // SC_CLOSE gives IDCANCEL; other system commands have nothing to do here.
    virtual void HandleSystemCommand(unsigned id, std::intptr_t param);
    // Paints the client area; the base paints nothing of its own.
    virtual void PaintWindow();

    // Data exchange, false when a validation failed.
    bool ControlsToMembers();
    bool MembersToControls();

    // The control with this id; null when the window does not exist or has no such control.
    CWnd* GetDlgItem(int id) const;
    unsigned GetTemplateId() const;

    // Gives a command as a menu item, an accelerator or a control would.
    void SendCommand(unsigned id);

    // The window's menu, by command id. Returns the previous state (MF_ENABLED or MF_GRAYED),
    // -1 when the menu has no such item.
    int EnableMenuItem(unsigned id, unsigned flags);
    bool IsMenuItemEnabled(unsigned id) const;
    // The window's system menu, whose items give their ids to HandleSystemCommand; null while the
    // window does not exist, and always on a toolkit whose windows have none (Qt). revert: back
    // to the system's own menu, which gives null.
    CMenu* GetSystemMenu(bool revert = false);

    // Icons and painting. DrawIcon and EraseBackground work inside PaintWindow.
    HICON SetIcon(HICON icon, bool big);
    HICON GetIcon(bool big) const;
    bool IsIconic() const;
    Rect GetClientRect() const;
    void EraseBackground();
    bool DrawIcon(int x, int y, HICON icon);

    // A message box owned by this window; returns IDOK, IDYES or IDNO.
    int MessageBox(const std::string& text, const std::string& caption = {},
                   unsigned flags = MB_OK);

    // Hidden: the framework's view of the running window.
    class Impl;
    Impl& impl() const { return *impl_; }

protected:
    // The message map: the handlers of the window's notifications, registered in the
    // constructor of the derived class.
    using CommandHandler = std::function<void()>;
    using ScrollHandler = std::function<void(int code, int position, CWnd* scrollBar)>;

    // A command: menu item, accelerator, or a click of a push button, check box or radio button
    // (also on a radio button that is already checked).
    void MapCommand(unsigned id, CommandHandler handler);
    void MapCommandRange(unsigned first, unsigned last, CommandHandler handler);
    // A new selection in a drop-down list.
    void MapSelectionChange(int controlId, CommandHandler handler);
    // Every move of any horizontal slider by the user; scrollBar is the control object attached
    // to the slider, position its new position.
    void MapHorizontalScroll(ScrollHandler handler);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace framework
