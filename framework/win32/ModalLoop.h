#pragma once

#include "framework/DialogImpl.h"

namespace framework {

// The modal run of a dialog whose window exists, as a Windows dialog runs: its owner disabled,
// the window shown, the thread's messages fetched and dispatched (with every key offered to the
// dialog first) until the dialog has ended; then the owner enabled and the window hidden. Returns
// the dialog's result.
int RunModalLoop(CDialog::Impl& impl);

// The dialog window whose modal loop runs now, innermost first; null when none does.
NativeWindow InnermostModalWindow();

// Ends the run of a window: enables the owner that the run disabled, hides the window and wakes
// the loop so that it sees the end.
void EndModalLoop(CDialog::Impl& impl);

} // namespace framework
