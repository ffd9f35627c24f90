#pragma once

#include <iosfwd>

// Where the command line writes: the process's standard output and error, in UTF-8 text. A Windows
// console does not take UTF-8 bytes as text in every code page, so there the streams write to a
// console in UTF-16, and to a pipe or a file UTF-8 with CR LF line ends. Elsewhere they are
// std::cout and std::cerr.
//
// A windowed Windows program started without a console (from Explorer, a shortcut, a file dropped
// on its icon) has no standard error at all: what it writes there is kept, for
// ShowUnwrittenErrors to show.

namespace platform {

std::ostream& StandardOutput();
std::ostream& StandardError();

// Shows what standard error could not take, if anything, in the application's message box for an
// error, once, as the command line ends. Nothing where standard error always leads somewhere.
void ShowUnwrittenErrors();

} // namespace platform
