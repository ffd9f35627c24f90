#pragma once

// The numbers of the dialog framework's interface, with the names and values of the Windows API so
// that the window code reads as it would there. The Windows headers define these names as macros;
// the Win32 backend includes them only through win32/WindowsApi.h, which takes their values,
// removes the macros and checks that the values are these (win32/FrameworkNames.h). So the names
// stay the framework's in every file, qualified or not, whichever header comes first.

#include "framework/ApiNameCheck.h"

namespace framework {

// Dialog results, message box results and the commands of a dialog's OK and Cancel.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message box buttons and icons.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// Check states of a check box or radio button.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// A drop-down list's answer for "no such item" and "no selection".
inline constexpr int CB_ERR = -1;

// Menu item states and kinds.
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// System commands.
inline constexpr unsigned SC_CLOSE = 0xF060;

// The framework's standard Help command, which F1 raises.
inline constexpr unsigned ID_HELP = 0xE146;

// System metrics: the size of a large icon.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// Scroll notification codes of a slider.
inline constexpr int TB_LINEUP = 0;
inline constexpr int TB_LINEDOWN = 1;
inline constexpr int TB_PAGEUP = 2;
inline constexpr int TB_PAGEDOWN = 3;
inline constexpr int TB_THUMBPOSITION = 4;
inline constexpr int TB_THUMBTRACK = 5;
inline constexpr int TB_TOP = 6;
inline constexpr int TB_BOTTOM = 7;
inline constexpr int TB_ENDTRACK = 8;

// The common-control classes of InitCommonControlsEx.
inline constexpr unsigned ICC_WIN95_CLASSES = 0xFF;

} // namespace framework
