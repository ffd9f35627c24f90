#pragma once

#include <exception>
#include <string>

// Which string-table text names a failure, by the command that met it and the failure's class,
// the most specific class first. The main window shows these texts in its boxes; the command line
// prints the same texts. An adapter that could not be opened is told by its reasons
// (AdapterFailureText.h).

// Opening the adapter: a missing driver library, or any other adapter failure.
std::string AdapterStartFailureText(std::exception_ptr failure);

// A servo command, whose adapter read and write errors are named by the given texts (Connect
// names both after reading, Write and Default after writing). Rethrows what is no servo failure.
std::string ServoFailureText(std::exception_ptr failure, unsigned readErrorText,
                             unsigned writeErrorText);

// Saving and loading a settings file.
unsigned SaveFailureText(std::exception_ptr failure);
unsigned OpenFailureText(std::exception_ptr failure);
