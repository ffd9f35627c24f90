#include "platform/DynamicLibrary.h"

#include "WindowsApi.h"

namespace platform {

HMODULE LoadLibraryW(const wchar_t* fileName) {
    if (fileName == nullptr || *fileName == L'\0') {
        return nullptr;
    }
    // A library that is there but cannot load (a missing dependency, a wrong architecture) is
    // reported by the caller like a missing one, not by a system error box.
    DWORD previousMode = 0;
    const bool quiet = ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode) != 0;
    // Never freed: the library stays loaded for the whole run.
    const ::HMODULE module = ::LoadLibraryW(fileName);
    if (quiet) {
        ::SetThreadErrorMode(previousMode, nullptr);
    }
    return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(::GetProcAddress(static_cast<::HMODULE>(module), name));
}

} // namespace platform
