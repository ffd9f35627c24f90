#pragma once

// The framework's names in a file that includes the Windows API.
//
// The framework keeps the Windows API's names for its constants, with the API's values (IDOK,
// MB_ICONERROR, MF_GRAYED, VK_RETURN, BST_CHECKED, CB_ERR, TB_THUMBTRACK, ...), and for some of
// its operations (CDialog::MessageBox, CWnd::SetWindowText and GetWindowText, CMenu::AppendMenu,
// LoadAccelerators, TranslateAccelerator). The Windows headers define every one of these as a
// macro: `inline constexpr int IDOK = 1;` would read `inline constexpr int 1 = 1;`, and a method
// would be MessageBoxW in one file and MessageBox in another.
//
// So the backend includes the API only through its wrapper, WindowsApi.h, which includes this
// header right after <windows.h> (and nothing of the API after it). It takes the API's value of
// each constant, removes the macro and, once the framework's headers are in, checks that the
// framework's constant has the same value; it removes the A/W macros of the operations' names too.
// After it the names are the framework's in every file of the backend, whichever header came first,
// and `framework::IDOK` works as well as `IDOK`; the backend passes them to the API (same values)
// and calls the API's functions by their W names (MessageBoxW, SetWindowTextW, AppendMenuW, ...).
// Functions of both (LoadIconW, GetSystemMetrics) are the API's as ::LoadIconW and
// ::GetSystemMetrics.

#if !defined(_WINDOWS_)
#error "Include framework/win32/WindowsApi.h, which includes <windows.h> first."
#endif

#include <commctrl.h> // the track bar's notification codes and the common-control classes

namespace framework::windows_api {

// The API's values, taken while they are macros.
inline constexpr long long kIdOk = IDOK;
inline constexpr long long kIdCancel = IDCANCEL;
inline constexpr long long kIdYes = IDYES;
inline constexpr long long kIdNo = IDNO;
inline constexpr long long kMbOk = MB_OK;
inline constexpr long long kMbYesNo = MB_YESNO;
inline constexpr long long kMbIconError = MB_ICONERROR;
inline constexpr long long kMbIconStop = MB_ICONSTOP;
inline constexpr long long kMbIconQuestion = MB_ICONQUESTION;
inline constexpr long long kMbIconWarning = MB_ICONWARNING;
inline constexpr long long kMbIconExclamation = MB_ICONEXCLAMATION;
inline constexpr long long kMbIconInformation = MB_ICONINFORMATION;
inline constexpr long long kMbTypeMask = MB_TYPEMASK;
inline constexpr long long kMbIconMask = MB_ICONMASK;
inline constexpr long long kMfEnabled = MF_ENABLED;
inline constexpr long long kMfGrayed = MF_GRAYED;
inline constexpr long long kMfString = MF_STRING;
inline constexpr long long kMfSeparator = MF_SEPARATOR;
inline constexpr long long kScClose = SC_CLOSE;
inline constexpr long long kSmCxIcon = SM_CXICON;
inline constexpr long long kSmCyIcon = SM_CYICON;
inline constexpr long long kTbLineUp = TB_LINEUP;
inline constexpr long long kTbLineDown = TB_LINEDOWN;
inline constexpr long long kTbPageUp = TB_PAGEUP;
inline constexpr long long kTbPageDown = TB_PAGEDOWN;
inline constexpr long long kTbThumbPosition = TB_THUMBPOSITION;
inline constexpr long long kTbThumbTrack = TB_THUMBTRACK;
inline constexpr long long kTbTop = TB_TOP;
inline constexpr long long kTbBottom = TB_BOTTOM;
inline constexpr long long kTbEndTrack = TB_ENDTRACK;
inline constexpr long long kIccWin95Classes = ICC_WIN95_CLASSES;
inline constexpr long long kVkTab = VK_TAB;
inline constexpr long long kVkReturn = VK_RETURN;
inline constexpr long long kVkEscape = VK_ESCAPE;
inline constexpr long long kVkSpace = VK_SPACE;
inline constexpr long long kVkF1 = VK_F1;
inline constexpr long long kVkF4 = VK_F4;
inline constexpr long long kBstUnchecked = BST_UNCHECKED;
inline constexpr long long kBstChecked = BST_CHECKED;
inline constexpr long long kCbErr = CB_ERR;

} // namespace framework::windows_api

#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#undef MB_OK
#undef MB_YESNO
#undef MB_ICONERROR
#undef MB_ICONSTOP
#undef MB_ICONQUESTION
#undef MB_ICONWARNING
#undef MB_ICONEXCLAMATION
#undef MB_ICONINFORMATION
#undef MB_TYPEMASK
#undef MB_ICONMASK
#undef MF_ENABLED
#undef MF_GRAYED
#undef MF_STRING
#undef MF_SEPARATOR
#undef SC_CLOSE
#undef SM_CXICON
#undef SM_CYICON
#undef TB_LINEUP
#undef TB_LINEDOWN
#undef TB_PAGEUP
#undef TB_PAGEDOWN
#undef TB_THUMBPOSITION
#undef TB_THUMBTRACK
#undef TB_TOP
#undef TB_BOTTOM
#undef TB_ENDTRACK
#undef ICC_WIN95_CLASSES
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_F1
#undef VK_F4
#undef BST_UNCHECKED
#undef BST_CHECKED
#undef CB_ERR

// The A/W macros of the framework's operations.
#undef MessageBox
#undef SetWindowText
#undef GetWindowText
#undef AppendMenu
#undef LoadAccelerators
#undef TranslateAccelerator

#include "framework/KeyMessage.h"
#include "framework/UiConstants.h"

namespace framework::windows_api {

static_assert(kIdOk == IDOK && kIdCancel == IDCANCEL && kIdYes == IDYES && kIdNo == IDNO);
static_assert(kMbOk == MB_OK && kMbYesNo == MB_YESNO && kMbTypeMask == MB_TYPEMASK);
static_assert(kMbIconError == MB_ICONERROR && kMbIconStop == MB_ICONSTOP &&
              kMbIconQuestion == MB_ICONQUESTION && kMbIconWarning == MB_ICONWARNING &&
              kMbIconExclamation == MB_ICONEXCLAMATION &&
              kMbIconInformation == MB_ICONINFORMATION && kMbIconMask == MB_ICONMASK);
static_assert(kMfEnabled == MF_ENABLED && kMfGrayed == MF_GRAYED && kMfString == MF_STRING &&
              kMfSeparator == MF_SEPARATOR);
static_assert(kScClose == SC_CLOSE && kSmCxIcon == SM_CXICON && kSmCyIcon == SM_CYICON);
static_assert(kTbLineUp == TB_LINEUP && kTbLineDown == TB_LINEDOWN && kTbPageUp == TB_PAGEUP &&
              kTbPageDown == TB_PAGEDOWN && kTbThumbPosition == TB_THUMBPOSITION &&
              kTbThumbTrack == TB_THUMBTRACK && kTbTop == TB_TOP && kTbBottom == TB_BOTTOM &&
              kTbEndTrack == TB_ENDTRACK);
static_assert(kIccWin95Classes == ICC_WIN95_CLASSES);
static_assert(kVkTab == VK_TAB && kVkReturn == VK_RETURN && kVkEscape == VK_ESCAPE &&
              kVkSpace == VK_SPACE && kVkF1 == VK_F1 && kVkF4 == VK_F4);
static_assert(kBstUnchecked == BST_UNCHECKED && kBstChecked == BST_CHECKED && kCbErr == CB_ERR);

} // namespace framework::windows_api
