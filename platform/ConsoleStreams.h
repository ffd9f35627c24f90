#pragma once

#include <iosfwd>

// Where the command line writes: the process's standard output and error, in UTF-8 text. A Windows
// console does not take UTF-8 bytes as text in every code page, so there the streams write to a
// console in UTF-16, and to a pipe or a file UTF-8 with CR LF line ends. Elsewhere they are
// std::cout and std::cerr.

namespace platform {

std::ostream& StandardOutput();
std::ostream& StandardError();

} // namespace platform
