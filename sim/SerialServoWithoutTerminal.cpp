// The serial line's servo where the system has no pseudo-terminals (Windows): there is no terminal
// to give, so the line never runs, and the queries that wait for it have nothing to wait for.
// The serial-port link's tests run on the POSIX build.

#include "SerialServo.h"

namespace sim {

SerialServo& SerialServo::Instance() {
    static SerialServo* const instance = new SerialServo;
    return *instance;
}

bool SerialServo::Start() {
    return false;
}

void SerialServo::Stop() {}

bool SerialServo::Running() const {
    return false;
}

std::string SerialServo::PortName() const {
    return {};
}

std::string SerialServo::TerminalName() const {
    return {};
}

void SerialServo::Unplug() {}

void SerialServo::Replug() {}

bool SerialServo::ProgramAttached() const {
    return false;
}

void SerialServo::Settle() const {}

bool SerialServo::LineSettings(Line&) const {
    return false;
}

} // namespace sim
