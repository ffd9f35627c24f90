#pragma once

#include "device/D2xxLibrary.h"
#include "platform/SerialPort.h"

#include <string>
#include <vector>

// The adapter through the operating system's own serial driver: the same D2XX entries as the
// vendor's library, over a serial port. The device that the entries list and open is the port
// that was named, or else each USB serial port of the adapter's chip, first in name order.
//
// A port that goes away while open (unplugged, the other side hung up) is released at once, so
// that the system can give its name to the adapter when it comes back; its handle then fails
// every call until it is closed, and a new open finds the adapter again.
namespace serial_link {

// The USB vendor and product IDs under which the adapter's chip comes.
const std::vector<platform::UsbId>& AdapterUsbIds();

// Names the port to list and open; empty: the adapter's ports that the system shows.
void SetPort(const std::string& device);
const std::string& NamedPort();

// Where the system describes its devices; tests fake a tree of their own.
void SetDeviceTree(const platform::DeviceTree& tree);

// The ports the entries list, in the order of their device numbers.
std::vector<std::string> ListPorts();

// Binds all 35 entries of the driver to this link; the library's module is left as it is.
void Bind(D2xxLibrary& driver);
// Whether the driver's entries are this link's.
bool IsBound(const D2xxLibrary& driver);
// Leaves every entry of the driver unbound if they are this link's and no device is open.
void Unbind(D2xxLibrary& driver);

} // namespace serial_link
