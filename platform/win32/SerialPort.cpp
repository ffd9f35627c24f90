// The serial port's steps on a Windows COM port: CreateFileW without sharing, so one program holds
// it; SetCommState for the line, SetCommTimeouts for the time-outs, PurgeComm for the purge.
// The driver keeps the time-outs with the port, so each read and write hands over its own only
// when the driver has another.

#include "platform/SerialPortSystem.h"

#include "Utf16.h"
#include "WindowsApi.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::serial_system {

struct SystemPort {
    HANDLE handle = INVALID_HANDLE_VALUE;
    // The line and the time-outs as the port had them, put back when it closes, as serial tools
    // leave a port; none where the driver would not tell.
    std::optional<DCB> foundLine;
    std::optional<COMMTIMEOUTS> foundTimeouts;
    // The time-outs last handed to the driver for this port; none before the first.
    std::optional<std::uint32_t> readMs;
    std::optional<std::uint32_t> writeMs;
};

void ClosePort::operator()(SystemPort* port) const noexcept {
    if (port->foundLine) {
        ::SetCommState(port->handle, &*port->foundLine);
    }
    if (port->foundTimeouts) {
        ::SetCommTimeouts(port->handle, &*port->foundTimeouts);
    }
    ::CloseHandle(port->handle);
    delete port;
}

SerialError ErrorOfCode(unsigned long code) {
    switch (code) {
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
    case ERROR_INVALID_FUNCTION: // a device that takes no serial port's calls (NUL, a printer)
        return SerialError::unsupported;
    default:
        return SerialError::other;
    }
}

namespace {

SerialError LastError() {
    return ErrorOfCode(::GetLastError());
}

// The system's own words for an error code, in the user's language, without the line break at
// their end.
std::string SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words;
    if (length != 0 && text != nullptr) {
        words.assign(text, length);
        ::LocalFree(text);
    }
    while (!words.empty() &&
           (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
        words.pop_back();
    }
    // A code without words of its own (Wine has none for some) is still told by its number.
    std::string said = words.empty() ? "error" : Narrow(words);
    said += " (";
    said += std::to_string(code);
    said += ')';
    return said;
}

// An open that failed with this error. Windows tells no holder of a port that is in use and no
// group of one the user may not open: its own words stand for the rest.
SerialError Explain(DWORD code, SerialOpenFailure& failure) {
    const SerialError error = ErrorOfCode(code);
    if (error == SerialError::other || error == SerialError::accessDenied) {
        failure.systemText = SystemText(code);
    }
    return error;
}

// An open port that stops working has gone, whatever the driver calls it: a USB port that was
// pulled out answers access denied.
SerialError IoError() {
    const SerialError error = LastError();
    return error == SerialError::busy || error == SerialError::other ? SerialError::gone : error;
}

// "COM10" and above open only through the device namespace; it works for all of them.
std::wstring DevicePath(const std::string& name) {
    const std::wstring wide = Widen(name);
    if (wide.rfind(L"\\\\.\\", 0) == 0) {
        return wide;
    }
    return L"\\\\.\\" + wide;
}

// Hands the driver these time-outs unless they are what it has for the port already. A read or a
// write passes its own and the other direction's as the driver has it (0 before the first).
SerialError UseTimeouts(SystemPort& port, std::uint32_t readMs, std::uint32_t writeMs) {
    if (port.readMs == readMs && port.writeMs == writeMs) {
        return SerialError::none;
    }
    COMMTIMEOUTS timeouts{};
    if (readMs == 0) {
        // Takes what is there and returns at once.
        timeouts.ReadIntervalTimeout = MAXDWORD;
    } else {
        // Returns when all bytes came or the total time passed, whatever the gaps between them.
        timeouts.ReadTotalTimeoutConstant = readMs;
    }
    // A total of 0 would mean no time-out at all; 1 ms is the shortest wait the port can have.
    timeouts.WriteTotalTimeoutConstant = writeMs == 0 ? 1 : writeMs;
    if (!::SetCommTimeouts(port.handle, &timeouts)) {
        return IoError();
    }
    port.readMs = readMs;
    port.writeMs = writeMs;
    return SerialError::none;
}

} // namespace

SerialError Open(const std::string& name, OwnedPort& port, SerialOpenFailure& failure) {
    // The state first: nothing may fail once the port is open but the steps that close it.
    auto state = std::make_unique<SystemPort>();
    // No sharing: a second program gets ERROR_ACCESS_DENIED.
    const HANDLE handle = ::CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Explain(::GetLastError(), failure);
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(handle, &dcb)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(handle);
        return Explain(code, failure);
    }
    state->foundLine = dcb;
    if (COMMTIMEOUTS timeouts{}; ::GetCommTimeouts(handle, &timeouts)) {
        state->foundTimeouts = timeouts;
    }
    // Raw bytes: no flow control of either kind, no character handling, errors do not stop the
    // port. DTR and RTS down, as the vendor's library leaves them: the adapter's line needs
    // neither.
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(handle, &dcb)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(handle);
        return Explain(code, failure);
    }
    ::PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    state->handle = handle;
    port.reset(state.release());
    return SerialError::none;
}

SerialError SetLine(SystemPort& port, const SerialLine& line) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(port.handle, &dcb)) {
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
    // Bytes with a parity error are delivered as they came, as on the other systems.
    dcb.fParity = FALSE;
    if (!::SetCommState(port.handle, &dcb)) {
        return LastError();
    }
    return SerialError::none;
}

SerialError Read(SystemPort& port, void* buffer, std::size_t count, std::size_t& received,
                 std::uint32_t timeoutMs) {
    if (const SerialError error = UseTimeouts(port, timeoutMs, port.writeMs.value_or(0));
        error != SerialError::none) {
        return error;
    }
    DWORD got = 0;
    if (!::ReadFile(port.handle, buffer, static_cast<DWORD>(count), &got, nullptr)) {
        return IoError();
    }
    received = got;
    return SerialError::none;
}

SerialError Write(SystemPort& port, const void* buffer, std::size_t count, std::size_t& written,
                  std::uint32_t timeoutMs) {
    if (const SerialError error = UseTimeouts(port, port.readMs.value_or(0), timeoutMs);
        error != SerialError::none) {
        return error;
    }
    DWORD sent = 0;
    if (!::WriteFile(port.handle, buffer, static_cast<DWORD>(count), &sent, nullptr)) {
        const DWORD error = ::GetLastError();
        written = sent;
        return error == ERROR_TIMEOUT || error == ERROR_SEM_TIMEOUT ? SerialError::timedOut
                                                                    : IoError();
    }
    written = sent;
    return sent == count ? SerialError::none : SerialError::timedOut;
}

SerialError Purge(SystemPort& port, bool received, bool transmitted) {
    DWORD flags = 0;
    if (received) {
        flags |= PURGE_RXABORT | PURGE_RXCLEAR;
    }
    if (transmitted) {
        flags |= PURGE_TXABORT | PURGE_TXCLEAR;
    }
    if (!::PurgeComm(port.handle, flags)) {
        return IoError();
    }
    return SerialError::none;
}

SerialError QueuedBytes(SystemPort& port, std::size_t& received) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(port.handle, &errors, &status)) {
        return IoError();
    }
    received = status.cbInQue;
    return SerialError::none;
}

// The chip's latency timer is a setting of its Windows driver in the registry, which only an
// administrator may change; the port itself offers no call for it.
SerialError SetLatencyTimer(SystemPort&, std::uint8_t) {
    return SerialError::unsupported;
}

SerialError GetLatencyTimer(SystemPort&, std::uint8_t&) {
    return SerialError::unsupported;
}

} // namespace platform::serial_system
