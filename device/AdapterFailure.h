#pragma once

#include "platform/SerialPort.h"

#include <string>

// Why the adapter could not be reached through one port (or one device of the driver library):
// what the user reads names the port and says what to do, by this kind.
enum class AdapterFault {
    notFound,          // no adapter listed at all, or none at the port that was named
    noPermission,      // the user may not open the port
    inUse,             // another program holds it
    gone,              // it went away while it was being opened
    lineRefused,       // the adapter's line could not be set
    libraryCannotOpen, // the library lists the device but cannot open it, and tells no reason
    noEcho,            // nothing of what was sent came back: not the adapter's single-wire line
    otherEcho,         // other bytes came back than were sent: not the adapter's line
    noAnswer,          // the adapter's line, with no servo that answered the read
    other,             // what the system said (system.systemText)
};

struct AdapterFailure {
    AdapterFault fault = AdapterFault::notFound;
    // The port's name, or the library's device ("#2").
    std::string port;
    // What the system tells of a port that could not be opened.
    platform::SerialOpenFailure system;
};

// What a port that could not be opened means to the user. A port that the system listed a moment
// ago and that is not there now went away; one that the user named and that is not there is no
// adapter.
AdapterFault FaultOfPort(platform::SerialError error, bool named);
