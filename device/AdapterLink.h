#pragma once

#include "device/D2xxLibrary.h"
#include "platform/SerialPort.h"

#include <string>

// Which link stands behind the adapter's D2XX entries. The vendor's library comes first when it
// loads and lists an adapter; otherwise the adapter's serial port, when the system shows one; a
// port that the user names skips the library. Nothing above the adapter knows which it has.

// Names the serial port to use, and so skips the library; empty: the library first again.
void UseAdapterPort(const std::string& device);

// Where the system describes its serial ports; tests fake a tree of their own.
void UseDeviceTree(const platform::DeviceTree& tree);

// Binds the driver's entries to the link that gives an adapter. False when neither the library
// nor a serial port of the adapter is there; the library's entries then stay as its loading left
// them. Never throws.
bool BindAdapterLink(D2xxLibrary& driver) noexcept;
