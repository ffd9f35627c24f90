#pragma once

// Serial ports for the tests that hold on every system. On POSIX systems a pseudo-terminal of the
// test's own, whose other side reads nothing; under Wine COM7 and COM8, which
// tests/platform/wine-com-port.sh maps to pseudo-terminals: COM7 with the simulated servo on its
// other side, COM8 with nothing that reads.

#include <string>

#if defined(_WIN32)

class PortUnderTest {
public:
    bool Ready() const { return true; }
    std::string Name() const { return "COM7"; }
    // A port whose line takes no more bytes once the system's buffers are full.
    std::string DeafName() const { return "COM8"; }
};

#else

#include "support/PseudoTerminal.h"

class PortUnderTest {
public:
    bool Ready() const { return terminal_.Ready(); }
    std::string Name() const { return terminal_.Name(); }
    std::string DeafName() const { return terminal_.Name(); }

private:
    PseudoTerminal terminal_;
};

#endif
