#pragma once

#include "device/AdapterFailure.h"
#include "device/D2xxLibrary.h"
#include "platform/SerialPort.h"

#include <optional>
#include <string>
#include <vector>

// Every way to a USB serial device that the program sees, the adapter's and others', with whether
// the program can open it now: for the user who looks for the adapter among them.
struct SurveyedPort {
    std::string name; // "/dev/ttyUSB0", "COM3", or the library's "#1"
    std::optional<platform::UsbId> id;
    std::string description;
    std::string serialNumber;
    bool adapter = false;   // a port with the adapter chip's IDs, or a device of the library
    bool usable = false;    // opened and let go again
    AdapterFailure failure; // why not, when not usable
};

// Every USB serial port of the system, in the order the adapter's ports are tried in. Each is
// opened for a moment, as the program opens the adapter's.
std::vector<SurveyedPort> SurveySerialPorts();

// Every device the driver library lists, by its place; none when the library is not loaded.
std::vector<SurveyedPort> SurveyLibraryDevices(D2xxLibrary& driver);
