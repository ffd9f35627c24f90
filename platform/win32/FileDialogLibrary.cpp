#include "FileDialogLibrary.h"

namespace platform {

namespace {

using FileDialogCall = BOOL(WINAPI*)(LPOPENFILENAMEW);

FileDialogCall LoadCall(const char* name) {
    // From the system folder only, never from the program's or the working folder; loaded once
    // and kept for the rest of the run.
    static const HMODULE library =
        ::LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FileDialogCall>(
        reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

} // namespace

BOOL ShowSystemFileDialog(OPENFILENAMEW& dialog, bool open) {
    static const FileDialogCall openCall = LoadCall("GetOpenFileNameW");
    static const FileDialogCall saveCall = LoadCall("GetSaveFileNameW");
    const FileDialogCall call = open ? openCall : saveCall;
    return call == nullptr ? FALSE : call(&dialog);
}

} // namespace platform
