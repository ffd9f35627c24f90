#pragma once

#include "platform/SerialPort.h"

#include <string>
#include <vector>

// The serial ports that may lead to the adapter: the one the user named, or else every USB serial
// port of the adapter's chip that the system shows, first in name order.

// Names the port to use, which also skips the vendor's library; empty: the library first again.
void UseAdapterPort(const std::string& device);
const std::string& NamedAdapterPort();

// The named port alone, or the adapter's ports that the system shows.
std::vector<std::string> ListAdapterPorts();

// Whether a USB device carries the IDs of the adapter's chip.
bool IsAdapterChip(const platform::UsbId& id);
