#pragma once

// Functions of the system's libraries that the program needs only now and then, loaded the first
// time they are asked for: each library, with what it loads in turn, costs memory from the start
// when the program imports it.

#include "WindowsApi.h"

namespace platform {

// The function of that name in the library of the system folder (never the program's or the
// working folder); null when the library or the function cannot be loaded. The library stays
// loaded for the rest of the run.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

template <typename Function> Function SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

} // namespace platform
