#pragma once

// The one way the Windows backend includes the Windows API: Unicode, no min/max macros, and only
// the parts of the API that it uses. The platform's constants carry the API's own names, which the
// API defines as macros of the same values. Those of the system pieces (TIME_PERIODIC, ...) stay
// macros: include this after their headers. Those of the dialog framework (IDOK, MB_OK, VK_RETURN,
// ...) and its A/W-named operations are removed by FrameworkNames.h, so the framework's headers
// may come before or after this one.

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

#include "FrameworkNames.h"
