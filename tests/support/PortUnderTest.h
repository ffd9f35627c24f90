#pragma once

// A serial port for the tests that hold on every system. On POSIX systems a pseudo-terminal of the
// test's own, whose other side reads nothing; under Wine COM7, which tests/win32/wine-com-port.sh
// maps to a pseudo-terminal with the simulated servo on its other side.

#include <string>

#if defined(_WIN32)

class PortUnderTest {
public:
    bool Ready() const { return true; }
    std::string Name() const { return "COM7"; }
};

#else

#include "support/PseudoTerminal.h"

class PortUnderTest {
public:
    bool Ready() const { return terminal_.Ready(); }
    std::string Name() const { return terminal_.Name(); }

private:
    PseudoTerminal terminal_;
};

#endif
