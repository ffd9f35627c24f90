#pragma once

// The one way the system services include the Windows API: Unicode, no min/max macros, and only
// the parts of the API that they use. Their constants carry the API's own names, which the API
// defines as macros of the same values (TIME_PERIODIC, ...): include this after their headers. The
// dialog framework's code includes framework/win32/WindowsApi.h instead, which also removes the
// macros that bear the framework's names.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
