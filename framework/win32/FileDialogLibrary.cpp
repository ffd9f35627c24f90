/*
 * Shows the system's Open or Save dialog through comdlg32 functions that are looked up at run
 * time.
 */
#include "FileDialogLibrary.h"

#include "platform/win32/SystemLibrary.h"

namespace framework {

BOOL ShowSystemFileDialog(OPENFILENAMEW& dialog, bool open) {
    using FileDialogCall = BOOL(WINAPI*)(LPOPENFILENAMEW);
    // Each pointer is looked up once, on the first call, and then kept. A null pointer gives
    // FALSE.
    static const auto openCall =
        platform::SystemFunction<FileDialogCall>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveCall =
        platform::SystemFunction<FileDialogCall>(L"comdlg32.dll", "GetSaveFileNameW");
    const FileDialogCall call = open ? openCall : saveCall;
    return call == nullptr ? FALSE : call(&dialog);
}

} // namespace framework
