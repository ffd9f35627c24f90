#pragma once

#include <string>
#include <vector>

// What a program does first: takes its arguments in the encoding that the rest of it speaks, and
// makes sure that what it prints reaches the console it was started from.

namespace platform {

// The program's arguments, its own name first, as UTF-8. Windows hands main() its arguments in
// the system's code page; they come from the wide command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A windowed Windows program has no console of its own: when it is started from one and its
// output goes nowhere else, its standard output and error go to that console. Elsewhere nothing
// needs doing.
void AttachParentConsole();

} // namespace platform
