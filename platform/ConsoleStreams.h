#pragma once

#include <iosfwd>
#include <string>

// Where the command line writes: the process's standard output and error, in UTF-8 text. A Windows
// console does not take UTF-8 bytes as text in every code page, so there the streams write to a
// console in UTF-16, and to a pipe or a file UTF-8 with CR LF line ends. Elsewhere they are
// std::cout and std::cerr.
//
// A windowed Windows program started without a console (from Explorer, a shortcut, a file dropped
// on its icon) has no standard error at all: what it writes there is kept, for
// TakeUnwrittenErrors, so that the program can show it in a window instead.

namespace platform {

std::ostream& StandardOutput();
std::ostream& StandardError();

// What standard error could not take since the last call, after flushing it; "" where standard
// error always leads somewhere.
std::string TakeUnwrittenErrors();

} // namespace platform
