#pragma once

// What a window backend (framework/qt/, framework/win32/) defines, in one list: the framework's
// shared code declares each of these and calls it, and the backend chosen in CMake completes it.
// The declarations, with their full contracts, stay beside the classes they belong to; this header
// includes them all, so that a new backend starts here and the linker names what it left out.

#include "framework/CApplication.h"
#include "framework/CButton.h"
#include "framework/CComboBox.h"
#include "framework/CEdit.h"
#include "framework/CMenu.h"
#include "framework/CSliderCtrl.h"
#include "framework/CWaitCursor.h"
#include "framework/CWnd.h"
#include "framework/DialogImpl.h"
#include "framework/Icon.h"
#include "framework/NativeWindow.h"
#include "framework/UiHandler.h"
#include "framework/WindowSystem.h"

// The handles (NativeWindow.h): the backend's folder declares NativeWindow and NativeMenu as
// opaque pointers, forward-declared, so that no shared header includes a toolkit.
//
// The application (CApplication.h)
//   RunApplication          the event loop around CApplication::InitInstance; the exit status
//   InitCommonControlsEx    gets the system's common controls ready (nothing where none is needed)
//
// The controls, each on the toolkit's own widget (CButton.h ... CWnd.h)
//   CWnd                    EnableWindow, IsWindowEnabled, SetFocus, GetWindowText, SetWindowText
//   CButton                 GetCheck, SetCheck
//   CComboBox               AddString, GetCount, GetCurSel, SetCurSel
//   CEdit                   SetSel, SetReadOnly, IsReadOnly
//   CSliderCtrl             SetRange, GetRangeMin, GetRangeMax, SetPos, GetPos, SetTicFreq,
//                           SetTic, GetTickPositions, SetSelection, GetSelection
//   CMenu                   AppendMenu (the system menu's items)
//   CWaitCursor             constructor and destructor; IsWaitCursorShown
//
// The running dialog (DialogImpl.h, under "The backend's")
//   CDialog::Impl::Window   the backend's state of one running window, and WindowDeleter
//   CreateNativeWindow, DestroyNativeWindow, HasWindow, WindowHandle, EndNativeWindow
//                           the window's life, reporting each control by ControlCreated
//   ShowIcon, MenuItemEnabled, SetMenuItemEnabled, TabTo, IsIconic, ClientRect,
//   EraseBackground, DrawIcon, SystemMenu
//                           what the shared CDialog code asks of the window
//   IsDropDownOpen, MnemonicTakes
//                           the two questions of the dialog's keys that only the controls can
//                           answer; the keys themselves are decided in DialogKeys.cpp
//   and the backend turns its key presses into KeyMessages for CDialog::Impl::OfferKey.
//
// The window system (WindowSystem.h, Icon.h)
//   TopLevelWindow, ActiveModalWindow, ActiveWindow
//                           for ModalOwner's rule, which is decided once in ModalOwner.cpp
//   Beep                    the sound of a key that does nothing
//   LoadIconImages          an icon resource's images as the toolkit draws them
//   GetSystemMetrics        the icon sizes that the system asks for
//
// The default dialogs (UiHandler.h)
//   UiHandler::ShowMessageBox, ShowFileDialog, OpenDocument, RunModal
//                           the real message box, file dialog, document viewer and modal run,
//                           which tests replace with a handler of their own
