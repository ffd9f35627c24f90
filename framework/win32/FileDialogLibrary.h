#pragma once

// The system's Open and Save dialogs, from comdlg32 loaded the first time one is shown: the library
// and what it loads in turn cost a few MiB of memory that most runs never use.

#include "WindowsApi.h"

#include <commdlg.h>

namespace framework {

// Shows the Open dialog (open) or the Save dialog; what GetOpenFileNameW/GetSaveFileNameW return,
// and FALSE, as on a cancel, when the library or the call cannot be loaded.
BOOL ShowSystemFileDialog(OPENFILENAMEW& dialog, bool open);

} // namespace framework
