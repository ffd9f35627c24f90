#pragma once

// Run-time loading of shared libraries with the meaning of the Windows calls of the same names:
// null on failure, and a loaded module is never unloaded.

namespace platform {

using HMODULE = void*;
using FARPROC = void*;

// The file name under which the D2XX driver library is shipped on this platform: "Ftd2xx.dll" on
// Windows, "libftd2xx.so" on Linux, "libftd2xx.dylib" on macOS.
extern const wchar_t* const kDriverLibraryName;

// Loads a library by file name; a plain name follows the platform's library search order.
HMODULE LoadLibraryW(const wchar_t* fileName);

// Looks an exported name up in a loaded module; null when the module or the name is missing.
FARPROC GetProcAddress(HMODULE module, const char* name);

} // namespace platform
