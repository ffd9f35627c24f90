#pragma once

// The two links to the simulated servo that tests run over: the simulated driver library, and the
// serial port, with the same servo on the other side of a pseudo-terminal. Either way the servo,
// its write log and its faults are the simulation's own (support/SimDriver.h).

#include "device/AdapterPorts.h"
#include "device/Dovan.h"
#include "device/SerialPortLink.h"
#include "support/NoSerialPorts.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

enum class Link { library, serial };

inline std::ostream& operator<<(std::ostream& out, Link link) {
    return out << (link == Link::library ? "library" : "serial");
}

// The links a table runs over. The servo behind the serial port needs a pseudo-terminal, which
// only POSIX systems have.
inline auto AllLinks() {
#if defined(_WIN32)
    return ::testing::Values(Link::library);
#else
    return ::testing::Values(Link::library, Link::serial);
#endif
}

// Test names for a table parameterised by link: "Library" and "Serial".
inline std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
    return info.param == Link::library ? "Library" : "Serial";
}

// Whether the adapter's link is the serial port's.
inline bool IsOnSerialPort(Dovan& adapter) {
    return dynamic_cast<SerialPortLink*>(&adapter.Link()) != nullptr;
}

// Puts the adapter's next Initialize on a link, and takes it off again.
class LinkUnderTest {
public:
    LinkUnderTest() { ShowNoSerialPorts(); }
    ~LinkUnderTest() { Stop(); }
    LinkUnderTest(const LinkUnderTest&) = delete;
    LinkUnderTest& operator=(const LinkUnderTest&) = delete;

    // The serial link runs the servo on a new pseudo-terminal and names its port; the library
    // link names none, so the simulated library comes first.
    void Start(Link link) {
        link_ = link;
        port_.clear();
        if (link == Link::serial) {
            char port[512] = {};
            ASSERT_EQ(sim_serial_start(port, sizeof port), 0) << "no pseudo-terminal";
            port_ = port;
        }
        UseAdapterPort(port_);
    }

    void Stop() {
        UseAdapterPort("");
        if (link_ == Link::serial) {
            sim_serial_stop();
        }
        port_.clear();
    }

    Link Kind() const { return link_; }
    const std::string& Port() const { return port_; }

    // Whether the write log times a write where the tool made it. The serial line's log times
    // its bytes when the servo's side reads them, a little later and not always by the same, so
    // that a pause measured there can come out shorter than it was.
    bool WriteTimesExact() const { return link_ == Link::library; }

private:
    Link link_ = Link::library;
    std::string port_;
};
