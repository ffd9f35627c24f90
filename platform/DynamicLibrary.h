#pragma once

// Run-time loading of shared libraries with the meaning of the Windows calls of the same names:
// null on failure, and a loaded module is never unloaded.

namespace platform {

using HMODULE = void*;
using FARPROC = void*;

// Loads a library by file name; a plain name follows the platform's library search order.
HMODULE LoadLibraryW(const wchar_t* fileName);

// Looks an exported name up in a loaded module; null when the module or the name is missing.
FARPROC GetProcAddress(HMODULE module, const char* name);

} // namespace platform
