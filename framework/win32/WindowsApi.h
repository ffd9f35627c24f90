#pragma once

// The one way the Win32 backend includes the Windows API: the system services' wrapper, and right
// after <windows.h> the removal of the macros that bear the framework's names (FrameworkNames.h),
// so that the framework's headers may come before or after this one.

#include "platform/win32/WindowsApi.h"

#include "FrameworkNames.h"
