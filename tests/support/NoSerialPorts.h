#pragma once

// No serial port of this machine counts for a test, so that none ever finds a real adapter. A
// POSIX system looks in a device tree with nothing in it; Wine's device manager shows no USB port.

#if !defined(_WIN32)
#include "platform/linux/DeviceTree.h"
#endif

inline void ShowNoSerialPorts() {
#if !defined(_WIN32)
    platform::UseDeviceTree({"/nonexistent/tarnwick-test-sys", "/nonexistent/tarnwick-test-dev"});
#endif
}
