#pragma once

// Shows what standard error could not take (platform::TakeUnwrittenErrors), if anything, in the
// application's message box for an error, once, as the command line ends. Nothing where standard
// error always leads somewhere.

namespace framework {

void ShowUnwrittenErrors();

} // namespace framework
