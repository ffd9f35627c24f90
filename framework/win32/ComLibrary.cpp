/*
 * Calls ole32's COM start-up, object creation and shutdown through pointers that each function
 * looks up on its first use and keeps in a function-local static. A missing library or entry point
 * gives E_NOTIMPL, or no call at all when uninitialising.
 */
#include "ComLibrary.h"

#include "platform/win32/SystemLibrary.h"

namespace framework {

HRESULT ComInitialize(DWORD apartment) {
    using Call = HRESULT(WINAPI*)(void*, DWORD);
    // The lookup happens only once, and a null result stays cached, so later calls fail the same
    // way without trying the lookup again.
    static const auto call = platform::SystemFunction<Call>(L"ole32.dll", "CoInitializeEx");
    return call != nullptr ? call(nullptr, apartment) : E_NOTIMPL;
}

HRESULT ComCreateInstance(REFCLSID object, DWORD context, REFIID wanted, void** result) {
    using Call = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    static const auto call = platform::SystemFunction<Call>(L"ole32.dll", "CoCreateInstance");
    return call != nullptr ? call(object, nullptr, context, wanted, result) : E_NOTIMPL;
}

void ComUninitialize() {
    using Call = void(WINAPI*)();
    static const auto call = platform::SystemFunction<Call>(L"ole32.dll", "CoUninitialize");
    if (call != nullptr) {
        call();
    }
}

} // namespace framework
