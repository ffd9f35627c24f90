#pragma once

// The one way the Windows backend includes the Windows API: Unicode, no min/max macros, and only
// the parts of the API that it uses. Include it after the platform headers: their constants carry
// the API's own names (TIME_PERIODIC, ...), which the API defines as macros of the same values.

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
