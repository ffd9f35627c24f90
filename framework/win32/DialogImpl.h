#pragma once

#include "WindowsApi.h"
#include "framework/AccessibleNames.h"
#include "framework/CMenu.h"
#include "framework/DialogImpl.h"
#include "res/Language.h"

#include <map>
#include <memory>
#include <vector>

struct IAccPropServices;

namespace framework {

// The Win32 window of a running CDialog: a dialog of the system's dialog manager, made from an
// in-memory template, with its menu and, while PaintWindow runs, the device context it paints on.
struct CDialog::Impl::Window {
    HWND dialog = nullptr;
    HMENU menu = nullptr;
    // The system menu, once GetSystemMenu asked for it.
    std::unique_ptr<CMenu> systemMenu;
    // The owner that the modal run disabled, enabled again when it ends.
    HWND disabledOwner = nullptr;
    // The control that the framework put the focus on, given the focus again when the window
    // shows (a hidden window's focus does not last until then).
    HWND focus = nullptr;
    HDC paintDc = nullptr;
    // Each slider's position before the key or mouse message that it takes now: a track bar
    // reports every action, the framework only those that move it.
    std::map<HWND, int> sliderPositions;
    // What assistive technology is told of the controls (ControlNames.cpp), and the service that
    // tells it, with the COM initialisation that it needed. The names are given on the first
    // request of an accessibility client, once the controls are all known.
    enum class Names { NotReady, Ready, Given };
    Names names = Names::NotReady;
    std::vector<AccessibleName> accessibleNames;
    IAccPropServices* accessibility = nullptr;
    bool comInitialized = false;
};

// Gives the controls the framework's names, once, on an accessibility client's first request to the
// window or any of its controls (WM_GETOBJECT), before it is answered; and takes them back before
// the window is destroyed.
void NameControls(CDialog::Impl& impl);
void ForgetControlNames(CDialog::Impl& impl);
// A new text in an edit: the sliders whose value box it is describe their value with it.
void DescribeValue(CDialog::Impl& impl, const CDialog::Impl::Control& valueBox);

// A key press (WM_KEYDOWN or WM_SYSKEYDOWN) for the dialog's window or one of its controls,
// before the control sees it: offered to FilterMessage, then handled as a dialog handles its keys.
// true: consumed.
bool OfferKey(CDialog::Impl& impl, const MSG& message);

// Has a control of the dialog name all controls when an accessibility client first asks it, and a
// slider note its position before each key and mouse message it takes, so that the report of its
// move can tell whether it moved at all.
void WatchControl(HWND control, bool slider);

// Sizes the window so that its client area, below its menu bar, has the template's size in the
// dialog's font. The dialog manager sizes a dialog without the menu bar that the framework adds
// when it makes it, and need not count it when it rescales the dialog for another density.
void FitWindowToClient(HWND dialog, const res::Dialog& resource);

// The dialog procedure of every framework dialog; its Impl comes with WM_INITDIALOG.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace framework
