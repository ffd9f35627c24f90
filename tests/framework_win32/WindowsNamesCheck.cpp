// Compiled, not run: the framework's headers and the Windows API in one file, in the order that
// WINDOWS_API_FIRST chooses. The names the two share must keep the framework's meaning, qualified
// or not, and the API's functions must stay callable under their W names.

#if defined(WINDOWS_API_FIRST)
#include "framework/win32/WindowsApi.h"
#endif

#include "framework/Accelerators.h"
#include "framework/CButton.h"
#include "framework/CComboBox.h"
#include "framework/CDataExchange.h"
#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/CMenu.h"
#include "framework/CSliderCtrl.h"
#include "framework/KeyMessage.h"
#include "framework/MessageBox.h"
#include "framework/UiConstants.h"

#if !defined(WINDOWS_API_FIRST)
#include "framework/win32/WindowsApi.h"
#endif

#include <type_traits>

namespace framework {

// The framework's handles are the API's, without its header.
static_assert(std::is_same_v<NativeWindow, HWND> && std::is_same_v<NativeMenu, HMENU>);

int UseNames(CDialog& dialog, CWnd& window, CMenu& menu, CButton& button, CComboBox& list) {
    window.SetWindowText(window.GetWindowText());
    menu.AppendMenu(MF_STRING | MF_GRAYED, SC_CLOSE, "Close");
    const HACCEL table = LoadAccelerators(1);
    const KeyMessage key{VK_RETURN, false, false, false, &window};
    const bool translated = TranslateAccelerator(dialog, table, key);
    button.SetCheck(BST_CHECKED);
    const int answer = dialog.MessageBox("text", "caption", MB_YESNO | MB_ICONQUESTION);
    const int checked = button.GetCheck() == BST_CHECKED ? IDOK : framework::IDCANCEL;
    const int selection = list.GetCurSel() == CB_ERR ? TB_ENDTRACK : framework::TB_THUMBTRACK;
    return answer + checked + selection + (translated ? 1 : 0) + GetSystemMetrics(SM_CXICON);
}

// The API's own functions, beside the framework's names.
int UseApi(HWND window) {
    ::SetWindowTextW(window, L"text");
    const int metrics = ::GetSystemMetrics(SM_CYICON);
    return ::MessageBoxW(window, L"text", L"caption", MB_OK | MB_ICONERROR) + metrics;
}

} // namespace framework
