#include "SerialTermios.h"

namespace platform {

namespace {

struct Speed {
    std::uint32_t baud;
    speed_t value;
};

constexpr Speed kSpeeds[] = {
    {50, B50},           {75, B75},         {110, B110},       {134, B134},     {150, B150},
    {200, B200},         {300, B300},       {600, B600},       {1200, B1200},   {1800, B1800},
    {2400, B2400},       {4800, B4800},     {9600, B9600},     {19200, B19200}, {38400, B38400},
    {57600, B57600},     {115200, B115200}, {230400, B230400},
#ifdef B460800
    {460800, B460800},
#endif
#ifdef B921600
    {921600, B921600},
#endif
#ifdef B3000000
    {3000000, B3000000},
#endif
};

} // namespace

speed_t SpeedOf(std::uint32_t baud) {
    for (const auto& speed : kSpeeds) {
        if (speed.baud == baud) {
            return speed.value;
        }
    }
    return B0;
}

std::uint32_t BaudOf(speed_t value) {
    for (const auto& speed : kSpeeds) {
        if (speed.value == value) {
            return speed.baud;
        }
    }
    return 0;
}

void MakeRaw(termios& settings) {
    // No break, parity or CR/NL handling and no software flow control on input: every byte as it
    // came, a byte with a parity error too.
    settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                               ICRNL | IXON | IXOFF | IXANY | INPCK);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &=
        ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // No hardware flow control; the modem lines do not gate the port; the receiver is on.
#ifdef CRTSCTS
    settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
#endif
    settings.c_cflag |= CLOCAL | CREAD;
    // With the port opened non-blocking, a read with nothing there fails at once instead of
    // returning 0, which is kept for a port that went away.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
}

bool ApplyLine(termios& settings, const SerialLine& line) {
    const speed_t speed = SpeedOf(line.baud);
    if (speed == B0) {
        return false;
    }
    tcflag_t size = 0;
    switch (line.dataBits) {
    case 5:
        size = CS5;
        break;
    case 6:
        size = CS6;
        break;
    case 7:
        size = CS7;
        break;
    case 8:
        size = CS8;
        break;
    default:
        return false;
    }
    if (line.stopBits != 1 && line.stopBits != 2) {
        return false;
    }
    tcflag_t parity = 0;
    switch (line.parity) {
    case Parity::none:
        break;
    case Parity::odd:
        parity = PARENB | PARODD;
        break;
    case Parity::even:
        parity = PARENB;
        break;
#ifdef CMSPAR
    case Parity::mark:
        parity = PARENB | PARODD | CMSPAR;
        break;
    case Parity::space:
        parity = PARENB | CMSPAR;
        break;
#endif
    default:
        return false;
    }
    tcflag_t cleared = CSIZE | CSTOPB | PARENB | PARODD;
#ifdef CMSPAR
    cleared |= CMSPAR;
#endif
    settings.c_cflag &= ~cleared;
    settings.c_cflag |= size | parity | (line.stopBits == 2 ? CSTOPB : 0);
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return true;
}

} // namespace platform
