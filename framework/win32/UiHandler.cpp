// The default handler: the system's message box and common file dialogs, the shell for documents,
// and the framework's own modal loop.

#include "framework/UiHandler.h"

#include "FileDialogLibrary.h"
#include "ModalLoop.h"
#include "WindowsApi.h"
#include "framework/ModalOwner.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"

#include <vector>

namespace framework {

int UiHandler::ShowMessageBox(const MessageBoxRequest& request) {
    const std::wstring text = platform::Widen(request.text);
    const std::wstring caption = platform::Widen(request.caption);
    const HWND owner = ModalOwner(request.window);
    // Without an owner it is modal over the application's windows all the same; without a window
    // on the screen (a failure at start-up) it comes to the front itself.
    UINT flags = request.flags | (owner == nullptr ? MB_TASKMODAL : 0);
    if (owner == nullptr || ::IsWindowVisible(owner) == FALSE) {
        flags |= MB_SETFOREGROUND;
    }
    switch (::MessageBoxW(owner, text.c_str(), caption.c_str(), flags)) {
    case IDYES:
        return IDYES;
    case IDNO:
        return IDNO;
    case IDOK:
        return IDOK;
    default:
        // No box could be shown: a question is answered No, anything else acknowledged.
        return (request.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
}

bool UiHandler::ShowFileDialog(FileDialogRequest& request) {
    // The filter: its description and its pattern, each ended by a null, the list by another.
    std::wstring filter = platform::Widen(request.filterDescription);
    filter += L'\0';
    filter += platform::Widen(request.pattern);
    filter += L'\0';
    filter += L'\0';
    const std::wstring extension = platform::Widen(request.defaultExtension);
    // The name field starts with the preset name; the answer comes back in the same buffer.
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring initial = platform::Widen(request.pathName);
    if (initial.size() < name.size()) {
        std::copy(initial.begin(), initial.end(), name.begin());
    }

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = ModalOwner(request.parent);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // Open takes names of files that do not exist yet; Save does not ask about an existing file,
    // its caller does. Neither moves the process's working folder.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    const BOOL chosen = ShowSystemFileDialog(dialog, request.open);
    if (chosen == FALSE) {
        return false;
    }
    request.pathName = platform::Narrow(name.data());
    return true;
}

bool UiHandler::OpenDocument(const std::string& path) {
    // shell32 only for the help: the program does not load it at its start.
    using Call = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute =
        platform::SystemFunction<Call>(L"shell32.dll", "ShellExecuteW");
    if (shellExecute == nullptr) {
        return false;
    }
    const std::wstring document = platform::Widen(path);
    const HINSTANCE result =
        shellExecute(nullptr, L"open", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

int UiHandler::RunModal(CDialog& dialog) {
    return RunModalLoop(dialog.impl());
}

} // namespace framework
