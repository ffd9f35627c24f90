// The serial port over a Windows COM port: CreateFileW without sharing, so one program holds it;
// SetCommState for the line, SetCommTimeouts for the time-outs, PurgeComm for the purge.

#include "platform/SerialPort.h"

#include "WindowsApi.h"

#include <string>

namespace platform {

namespace {

SerialError ErrorOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return SerialError::notFound;
    case ERROR_ACCESS_DENIED: // what a COM port that another program holds answers
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return SerialError::busy;
    case ERROR_DEVICE_REMOVED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_OPERATION_ABORTED:
    case ERROR_INVALID_HANDLE:
    case ERROR_DEVICE_NOT_CONNECTED:
        return SerialError::gone;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NOT_SUPPORTED:
        return SerialError::unsupported;
    default:
        return SerialError::other;
    }
}

SerialError LastError() {
    return ErrorOf(::GetLastError());
}

// An open port that stops working has gone, whatever the driver calls it: a USB port that was
// pulled out answers access denied.
SerialError IoError() {
    const SerialError error = LastError();
    return error == SerialError::busy || error == SerialError::other ? SerialError::gone : error;
}

HANDLE Native(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// "COM10" and above open only through the device namespace; it works for all of them.
std::wstring DevicePath(const std::string& name) {
    std::wstring wide;
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, nullptr, 0);
    if (size > 0) {
        wide.resize(static_cast<std::size_t>(size));
        ::MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, wide.data(), size);
        wide.resize(static_cast<std::size_t>(size - 1));
    }
    if (wide.rfind(L"\\\\.\\", 0) == 0) {
        return wide;
    }
    return L"\\\\.\\" + wide;
}

} // namespace

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::IsOpen() const noexcept {
    return handle_ != kClosed;
}

SerialError SerialPort::Open(const std::string& name, const DeviceTree& tree) {
    if (IsOpen()) {
        return SerialError::busy;
    }
    // No sharing: a second program gets ERROR_ACCESS_DENIED.
    const HANDLE port = ::CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    const auto fail = [port] {
        const SerialError error = LastError();
        ::CloseHandle(port);
        return error;
    };
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(port, &dcb)) {
        return fail();
    }
    // Raw bytes: no flow control of either kind, no character handling, errors do not stop the
    // port; the modem lines held on.
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(port, &dcb)) {
        return fail();
    }
    ::PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    handle_ = reinterpret_cast<std::intptr_t>(port);
    name_ = name;
    tree_ = tree;
    if (const SerialError error = SetTimeouts(readTimeoutMs_, writeTimeoutMs_);
        error != SerialError::none) {
        Close();
        return error;
    }
    return SerialError::none;
}

void SerialPort::Close() noexcept {
    if (!IsOpen()) {
        return;
    }
    ::CloseHandle(Native(handle_));
    handle_ = kClosed;
}

SerialError SerialPort::SetLine(const SerialLine& line) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    if (line.dataBits < 5 || line.dataBits > 8 || (line.stopBits != 1 && line.stopBits != 2)) {
        return SerialError::unsupported;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(Native(handle_), &dcb)) {
        return LastError();
    }
    dcb.BaudRate = line.baud;
    dcb.ByteSize = line.dataBits;
    dcb.StopBits = line.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    switch (line.parity) {
    case Parity::none:
        dcb.Parity = NOPARITY;
        break;
    case Parity::odd:
        dcb.Parity = ODDPARITY;
        break;
    case Parity::even:
        dcb.Parity = EVENPARITY;
        break;
    case Parity::mark:
        dcb.Parity = MARKPARITY;
        break;
    case Parity::space:
        dcb.Parity = SPACEPARITY;
        break;
    }
    // Bytes with a parity error are delivered as they came, as on the other platforms.
    dcb.fParity = FALSE;
    if (!::SetCommState(Native(handle_), &dcb)) {
        return LastError();
    }
    return SerialError::none;
}

SerialError SerialPort::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    if (!IsOpen()) {
        return SerialError::other;
    }
    COMMTIMEOUTS timeouts{};
    if (readMs == 0) {
        // Takes what is there and returns at once.
        timeouts.ReadIntervalTimeout = MAXDWORD;
    } else {
        // Returns when all bytes came or the total time passed, whatever the gaps between them.
        timeouts.ReadTotalTimeoutConstant = readMs;
    }
    timeouts.WriteTotalTimeoutConstant = writeMs;
    if (!::SetCommTimeouts(Native(handle_), &timeouts)) {
        return LastError();
    }
    return SerialError::none;
}

SerialError SerialPort::Read(void* buffer, std::size_t count, std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    DWORD got = 0;
    if (!::ReadFile(Native(handle_), buffer, static_cast<DWORD>(count), &got, nullptr)) {
        return IoError();
    }
    received = got;
    return SerialError::none;
}

SerialError SerialPort::Write(const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    DWORD sent = 0;
    if (!::WriteFile(Native(handle_), buffer, static_cast<DWORD>(count), &sent, nullptr)) {
        return IoError();
    }
    written = sent;
    return sent == count ? SerialError::none : SerialError::timedOut;
}

SerialError SerialPort::Purge(bool received, bool transmitted) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    DWORD flags = 0;
    if (received) {
        flags |= PURGE_RXABORT | PURGE_RXCLEAR;
    }
    if (transmitted) {
        flags |= PURGE_TXABORT | PURGE_TXCLEAR;
    }
    if (flags != 0 && !::PurgeComm(Native(handle_), flags)) {
        return IoError();
    }
    return SerialError::none;
}

SerialError SerialPort::QueuedBytes(std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(Native(handle_), &errors, &status)) {
        return IoError();
    }
    received = status.cbInQue;
    return SerialError::none;
}

// The chip's latency timer is a setting of its Windows driver in the registry, which only an
// administrator may change; the port itself offers no call for it.
SerialError SerialPort::SetLatencyTimer(std::uint8_t) {
    return IsOpen() ? SerialError::unsupported : SerialError::other;
}

SerialError SerialPort::GetLatencyTimer(std::uint8_t&) {
    return IsOpen() ? SerialError::unsupported : SerialError::other;
}

} // namespace platform
