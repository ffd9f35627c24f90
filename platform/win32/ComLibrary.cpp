#include "ComLibrary.h"

namespace platform {

namespace {

HMODULE Library() {
    // From the system folder only, never from the program's or the working folder; loaded once
    // and kept for the rest of the run.
    static const HMODULE library =
        ::LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library;
}

template <typename Call> Call Load(const char* name) {
    const HMODULE library = Library();
    return library != nullptr
               ? reinterpret_cast<Call>(reinterpret_cast<void*>(::GetProcAddress(library, name)))
               : nullptr;
}

} // namespace

HRESULT ComInitialize(DWORD apartment) {
    using Call = HRESULT(WINAPI*)(void*, DWORD);
    static const Call call = Load<Call>("CoInitializeEx");
    return call != nullptr ? call(nullptr, apartment) : E_NOTIMPL;
}

HRESULT ComCreateInstance(REFCLSID object, DWORD context, REFIID wanted, void** result) {
    using Call = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    static const Call call = Load<Call>("CoCreateInstance");
    return call != nullptr ? call(object, nullptr, context, wanted, result) : E_NOTIMPL;
}

void ComUninitialize() {
    using Call = void(WINAPI*)();
    static const Call call = Load<Call>("CoUninitialize");
    if (call != nullptr) {
        call();
    }
}

} // namespace platform
