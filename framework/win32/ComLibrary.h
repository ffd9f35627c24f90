#pragma once

// COM from ole32, loaded the first time it is needed: the library and what it loads in turn cost
// some MiB of memory that a run without a screen reader never uses.

#include "WindowsApi.h"

#include <objbase.h>

namespace framework {

// CoInitializeEx, CoCreateInstance and CoUninitialize of the system's ole32; E_NOTIMPL (nothing for
// CoUninitialize) when the library or the call cannot be loaded.
HRESULT ComInitialize(DWORD apartment);
HRESULT ComCreateInstance(REFCLSID object, DWORD context, REFIID wanted, void** result);
void ComUninitialize();

} // namespace framework
