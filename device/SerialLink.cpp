/*
 * Implements the D2XX entry points over a platform serial port, so that code written against
 * D2xxLibrary can reach the adapter through the system's serial driver. Bind fills a D2xxLibrary's
 * function pointers with the functions here. ListDevices and Open count and open the names that
 * ListPorts returns: the port set by SetPort, or else a search of the device tree for kAdapterIds.
 * Open allocates one OpenPort and hands its address back as the handle, which the entries that
 * take a handle compare with current, until Close deletes it. Port errors become FT_STATUS codes,
 * and a port reported gone is closed at once.
 */
#include "SerialLink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace d2xx;
using platform::SerialError;

namespace serial_link {

namespace {

// The chip vendor's ID with the product IDs of its serial-converter chips as they leave the
// factory: the IDs under which the vendor's library lists a device.
const std::vector<platform::UsbId> kAdapterIds = {
    {0x0403, 0x6001}, {0x0403, 0x6010}, {0x0403, 0x6011}, {0x0403, 0x6014}, {0x0403, 0x6015},
};

// This link's version, as the version entries report it.
constexpr DWORD kVersion = 0x00010000;
// The vendor's library gives descriptions of at most 64 bytes with the terminating zero.
constexpr std::size_t kDescriptionSize = 64;
// Read and write time-outs that Open puts on each newly opened port, until the caller sets its
// own.
constexpr std::uint32_t kDefaultTimeoutMs = 1000;
constexpr std::uint8_t kLatencyTimerMs = 1;

// What the setters below store for ListPorts and Open: a port name that replaces the search when
// not empty, and the device tree used by both the search and each open.
struct Settings {
    std::string port;
    platform::DeviceTree tree;
};

// Never destroyed: the adapter's global closes its device at the very end of the process.
Settings& State() {
    // A function-local static pointer is built on first use, whatever order the globals start up
    // in.
    static Settings* const settings = new Settings;
    return *settings;
}

// The open port; its address is the handle that FT_Open gives.
struct OpenPort {
    platform::SerialPort port;
    platform::SerialLine
        line; // as the chip comes up: 9600 baud, 8 data bits, no parity, 1 stop bit
    // Set by IoStatus once the port reported gone and was closed; WithPort then answers
    // FT_IO_ERROR until Close deletes this.
    bool gone = false;
};

// One port at a time. Plain data, so it outlives every global with a destructor.
constinit OpenPort* current = nullptr;

// For entries this link cannot carry out: the open port's handle gets FT_NOT_SUPPORTED, and any
// other handle, null included, gets FT_INVALID_HANDLE. Unlike WithPort, it does not check whether
// the port went away.
FT_STATUS NotSupported(FT_HANDLE handle) {
    return handle != nullptr && handle == current ? FT_NOT_SUPPORTED : FT_INVALID_HANDLE;
}

// Runs the work on the port of a valid handle; a port that went away fails every call.
template <typename Work> FT_STATUS WithPort(FT_HANDLE handle, Work work) {
    // Only the address that Open handed out, and that Close has not yet freed, matches current.
    if (handle == nullptr || handle != current) {
        return FT_INVALID_HANDLE;
    }
    if (current->gone) {
        return FT_IO_ERROR;
    }
    return work(*current);
}

// The status of a read, write or purge. A port that went away is let go at once.
FT_STATUS IoStatus(OpenPort& open, SerialError error) {
    if (error == SerialError::none) {
        return FT_OK;
    }
    // Only gone releases the port; any other error leaves it open and just reports FT_IO_ERROR.
    if (error == SerialError::gone) {
        open.port.Close();
        open.gone = true;
    }
    return FT_IO_ERROR;
}

// Sets the whole line at once. open.line changes only when the port accepted the line, so a
// rejected speed or format keeps the previous settings for the next change. The caller picks the
// status for an unsupported setting: FT_INVALID_BAUD_RATE for speed, FT_INVALID_PARAMETER for
// format.
FT_STATUS ApplyLine(OpenPort& open, const platform::SerialLine& line, FT_STATUS unsupported) {
    const SerialError error = open.port.SetLine(line);
    if (error == SerialError::none) {
        open.line = line;
        return FT_OK;
    }
    if (error == SerialError::unsupported) {
        return unsupported;
    }
    return IoStatus(open, error);
}

// Writes at most 63 bytes and a terminating zero into a buffer taken to hold kDescriptionSize
// bytes. For example, a 70-byte name comes out as its first 63 bytes.
void CopyName(const std::string& name, void* buffer) {
    auto* text = static_cast<char*>(buffer);
    const std::size_t n = std::min(name.size(), kDescriptionSize - 1);
    std::memcpy(text, name.data(), n);
    text[n] = '\0';
}

// Carries out two forms. FT_LIST_NUMBER_ONLY writes the count to arg1. FT_LIST_BY_INDEX reads the
// index from arg1's pointer value and copies the port's name to arg2. Flags with neither bit set
// get FT_NOT_SUPPORTED.
FT_STATUS D2XX_API ListDevices(void* arg1, void* arg2, DWORD flags) {
    // Tested first, so a call with both bits set only counts.
    if ((flags & FT_LIST_NUMBER_ONLY) != 0) {
        if (arg1 == nullptr) {
            return FT_INVALID_PARAMETER;
        }
        *static_cast<DWORD*>(arg1) = static_cast<DWORD>(ListPorts().size());
        return FT_OK;
    }
    if ((flags & FT_LIST_BY_INDEX) != 0) {
        const auto ports = ListPorts();
        const auto index = reinterpret_cast<std::uintptr_t>(arg1);
        // ListPorts runs again on every call, so the count and the names can change between calls
        // as ports come and go.
        if (index >= ports.size()) {
            return FT_DEVICE_NOT_FOUND;
        }
        // The port's name stands for the chip's description and serial number.
        if (arg2 != nullptr && (flags & (FT_OPEN_BY_DESCRIPTION | FT_OPEN_BY_SERIAL_NUMBER)) != 0) {
            // With neither the description flag nor the serial-number flag, or with a null arg2,
            // the index is only checked.
            CopyName(ports[index], arg2);
        }
        return FT_OK;
    }
    return FT_NOT_SUPPORTED;
}

// Only one port can be open, so a second Open before Close gets FT_DEVICE_NOT_OPENED, whatever the
// device number. deviceNumber indexes ListPorts as it is now: with two ports found, 0 and 1 open,
// and 2 gets FT_DEVICE_NOT_FOUND.
FT_STATUS D2XX_API Open(int deviceNumber, FT_HANDLE* handle) {
    if (handle == nullptr) {
        return FT_INVALID_PARAMETER;
    }
    if (current != nullptr) {
        return FT_DEVICE_NOT_OPENED;
    }
    const auto ports = ListPorts();
    if (deviceNumber < 0 || static_cast<std::size_t>(deviceNumber) >= ports.size()) {
        return FT_DEVICE_NOT_FOUND;
    }
    // The unique_ptr frees the OpenPort on each early return below; only a successful open moves
    // it into current.
    auto open = std::make_unique<OpenPort>();
    switch (open->port.Open(ports[static_cast<std::size_t>(deviceNumber)], State().tree)) {
    case SerialError::none:
        break;
    case SerialError::notFound:
        return FT_DEVICE_NOT_FOUND;
    default:
        return FT_DEVICE_NOT_OPENED;
    }
    // Open succeeds whatever this call and the latency call return.
    open->port.SetTimeouts(kDefaultTimeoutMs, kDefaultTimeoutMs);
    // The chip holds a few received bytes for up to 16 ms before it hands them on; 1 ms where the
    // system lets this program set it, and the chip's own otherwise.
    open->port.SetLatencyTimer(kLatencyTimerMs);
    // The handle is this OpenPort's address; Close deletes it through current.
    current = open.release();
    *handle = current;
    return FT_OK;
}

// Opening by description or serial number is refused; devices open by number only.
FT_STATUS D2XX_API OpenEx(void*, DWORD, FT_HANDLE*) {
    return FT_NOT_SUPPORTED;
}

// Frees the port whether or not it went away. Afterwards the old handle no longer matches and gets
// FT_INVALID_HANDLE.
FT_STATUS D2XX_API Close(FT_HANDLE handle) {
    if (handle == nullptr || handle != current) {
        return FT_INVALID_HANDLE;
    }
    delete current;
    current = nullptr;
    return FT_OK;
}

FT_STATUS D2XX_API Read(FT_HANDLE handle, void* buffer, DWORD count, DWORD* received) {
    // Zeroed before the handle is checked, so the caller sees 0 on any failure that comes before
    // the port is read.
    if (received != nullptr) {
        *received = 0;
    }
    return WithPort(handle, [&](OpenPort& open) {
        // A null buffer is accepted only with a zero count.
        if (buffer == nullptr && count != 0) {
            return FT_INVALID_PARAMETER;
        }
        std::size_t got = 0;
        const SerialError error = open.port.Read(buffer, count, got);
        if (received != nullptr) {
            *received = static_cast<DWORD>(got);
        }
        // received already holds the bytes read when the status is an error, so a partial read is
        // still reported.
        return IoStatus(open, error);
    });
}

FT_STATUS D2XX_API Write(FT_HANDLE handle, void* buffer, DWORD count, DWORD* written) {
    if (written != nullptr) {
        *written = 0;
    }
    return WithPort(handle, [&](OpenPort& open) {
        if (buffer == nullptr && count != 0) {
            return FT_INVALID_PARAMETER;
        }
        std::size_t sent = 0;
        // A write that its time-out ends early fails: part of a packet is no packet.
        const SerialError error = open.port.Write(buffer, count, sent);
        if (written != nullptr) {
            *written = static_cast<DWORD>(sent);
        }
        return IoStatus(open, error);
    });
}

FT_STATUS D2XX_API Purge(FT_HANDLE handle, ULONG mask) {
    return WithPort(handle, [&](OpenPort& open) {
        // Any bit besides the receive and transmit purge bits is refused. A mask of 0 reaches the
        // port with both flags false.
        if ((mask & ~(FT_PURGE_RX | FT_PURGE_TX)) != 0) {
            return FT_INVALID_PARAMETER;
        }
        return IoStatus(open,
                        open.port.Purge((mask & FT_PURGE_RX) != 0, (mask & FT_PURGE_TX) != 0));
    });
}

// The port's own result decides the status; a gone report here also releases the port.
FT_STATUS D2XX_API SetTimeouts(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout) {
    return WithPort(handle, [&](OpenPort& open) {
        return IoStatus(open, open.port.SetTimeouts(readTimeout, writeTimeout));
    });
}

FT_STATUS D2XX_API SetBaudRate(FT_HANDLE handle, ULONG baudRate) {
    return WithPort(handle, [&](OpenPort& open) {
        // Starts from the last line the port accepted, so a speed change keeps the data bits,
        // parity and stop bits.
        platform::SerialLine line = open.line;
        line.baud = baudRate;
        return ApplyLine(open, line, FT_INVALID_BAUD_RATE);
    });
}

FT_STATUS D2XX_API SetDataCharacteristics(FT_HANDLE handle, UCHAR wordLength, UCHAR stopBits,
                                          UCHAR parity) {
    return WithPort(handle, [&](OpenPort& open) {
        // Accepts 7 or 8 data bits and 1 or 2 stop bits. wordLength goes into the line unchanged
        // as the bit count.
        if ((wordLength != FT_BITS_7 && wordLength != FT_BITS_8) ||
            (stopBits != FT_STOP_BITS_1 && stopBits != FT_STOP_BITS_2) ||
            parity > FT_PARITY_SPACE) {
            return FT_INVALID_PARAMETER;
        }
        // Ordered like the library's parity codes from none to space, so the code indexes the
        // table directly; the check above keeps it at most FT_PARITY_SPACE.
        static constexpr platform::Parity kParities[] = {
            platform::Parity::none, platform::Parity::odd, platform::Parity::even,
            platform::Parity::mark, platform::Parity::space};
        platform::SerialLine line = open.line;
        line.dataBits = wordLength;
        line.stopBits = stopBits == FT_STOP_BITS_2 ? 2 : 1;
        line.parity = kParities[parity];
        return ApplyLine(open, line, FT_INVALID_PARAMETER);
    });
}

// For an open port, any setting other than FT_FLOW_NONE is refused; the two characters are
// ignored.
FT_STATUS D2XX_API SetFlowControl(FT_HANDLE handle, USHORT flowControl, UCHAR, UCHAR) {
    // The link's line has no flow control, and can have none.
    return WithPort(
        handle, [&](OpenPort&) { return flowControl == FT_FLOW_NONE ? FT_OK : FT_NOT_SUPPORTED; });
}

FT_STATUS D2XX_API GetQueueStatus(FT_HANDLE handle, DWORD* amountInRxQueue) {
    return WithPort(handle, [&](OpenPort& open) {
        if (amountInRxQueue == nullptr) {
            return FT_INVALID_PARAMETER;
        }
        std::size_t queued = 0;
        // *amountInRxQueue is written even when the query failed, and holds 0 then unless the port
        // set it.
        const FT_STATUS status = IoStatus(open, open.port.QueuedBytes(queued));
        *amountInRxQueue = static_cast<DWORD>(queued);
        return status;
    });
}

FT_STATUS D2XX_API GetStatus(FT_HANDLE handle, DWORD* amountInRxQueue, DWORD* amountInTxQueue,
                             DWORD* eventStatus) {
    // A bad handle is reported ahead of the null outputs, as NotSupported reports it.
    if (amountInTxQueue == nullptr || eventStatus == nullptr) {
        return handle != nullptr && handle == current ? FT_INVALID_PARAMETER : FT_INVALID_HANDLE;
    }
    // GetQueueStatus checks the handle, a gone port and a null amountInRxQueue; the two other
    // outputs are written only on success.
    const FT_STATUS status = GetQueueStatus(handle, amountInRxQueue);
    if (status == FT_OK) {
        *amountInTxQueue = 0; // the serial driver sends on its own; nothing waits here
        *eventStatus = 0;
    }
    return status;
}

FT_STATUS D2XX_API SetLatencyTimer(FT_HANDLE handle, UCHAR timer) {
    return WithPort(handle, [&](OpenPort& open) {
        // Unlike IoStatus, an error other than gone or unsupported becomes FT_OTHER_ERROR, not
        // FT_IO_ERROR; only gone releases the port.
        switch (open.port.SetLatencyTimer(timer)) {
        case SerialError::none:
            return FT_OK;
        case SerialError::unsupported:
            return FT_NOT_SUPPORTED;
        case SerialError::gone:
            return IoStatus(open, SerialError::gone);
        default:
            return FT_OTHER_ERROR;
        }
    });
}

FT_STATUS D2XX_API GetLatencyTimer(FT_HANDLE handle, UCHAR* timer) {
    return WithPort(handle, [&](OpenPort& open) {
        if (timer == nullptr) {
            return FT_INVALID_PARAMETER;
        }
        // Any failure to read the timer, a gone port included, comes back as FT_NOT_SUPPORTED and
        // never marks the port gone.
        return open.port.GetLatencyTimer(*timer) == SerialError::none ? FT_OK : FT_NOT_SUPPORTED;
    });
}

// Needs a valid open handle, unlike GetLibraryVersion; both report kVersion.
FT_STATUS D2XX_API GetDriverVersion(FT_HANDLE handle, DWORD* version) {
    return WithPort(handle, [&](OpenPort&) {
        if (version == nullptr) {
            return FT_INVALID_PARAMETER;
        }
        *version = kVersion;
        return FT_OK;
    });
}

FT_STATUS D2XX_API GetLibraryVersion(DWORD* version) {
    if (version == nullptr) {
        return FT_INVALID_PARAMETER;
    }
    *version = kVersion;
    return FT_OK;
}

// What a serial driver does not let a program reach: the modem lines and the break (not part of
// this link's line), the chip's reset, its EEPROM, bit modes and events.
FT_STATUS D2XX_API ResetDevice(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetDtr(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API ClrDtr(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetRts(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API ClrRts(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API GetModemStatus(FT_HANDLE handle, ULONG*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetChars(FT_HANDLE handle, UCHAR, UCHAR, UCHAR, UCHAR) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetBreakOn(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetBreakOff(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API ResetPort(FT_HANDLE handle) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API GetDeviceInfo(FT_HANDLE handle, FT_DEVICE*, DWORD*, char*, char*, void*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API EeUaSize(FT_HANDLE handle, DWORD*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API EeUaRead(FT_HANDLE handle, UCHAR*, DWORD, DWORD*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API EeUaWrite(FT_HANDLE handle, UCHAR*, DWORD) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetBitMode(FT_HANDLE handle, UCHAR, UCHAR) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API GetBitMode(FT_HANDLE handle, UCHAR*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API SetEventNotification(FT_HANDLE handle, DWORD, void*) {
    return NotSupported(handle);
}
FT_STATUS D2XX_API GetEventStatus(FT_HANDLE handle, DWORD*) {
    return NotSupported(handle);
}

} // namespace

// The same list that ListPorts searches with when no port is named.
const std::vector<platform::UsbId>& AdapterUsbIds() {
    return kAdapterIds;
}

// Takes effect at the next ListDevices or Open; a port that is already open stays as it is.
void SetPort(const std::string& device) {
    State().port = device;
}

const std::string& NamedPort() {
    return State().port;
}

// Stored in State and used both by the search in ListPorts and by each Open.
void SetDeviceTree(const platform::DeviceTree& tree) {
    State().tree = tree;
}

std::vector<std::string> ListPorts() {
    const Settings& settings = State();
    // A named port stands alone, whether or not it is one of the adapter's: the count is then 1,
    // and Open reports whether it can be opened.
    if (!settings.port.empty()) {
        return {settings.port};
    }
    // The order of this list gives the device numbers: index 0 is the first port returned.
    return platform::FindUsbSerialPorts(kAdapterIds, settings.tree);
}

// Every entry set here points into this file; IsBound checks FT_Open alone to recognise the set.
void Bind(D2xxLibrary& d) {
    d.FT_Open = Open;
    d.FT_OpenEx = OpenEx;
    d.FT_ListDevices = ListDevices;
    d.FT_Close = Close;
    d.FT_Read = Read;
    d.FT_Write = Write;
    d.FT_ResetDevice = ResetDevice;
    d.FT_Purge = Purge;
    d.FT_SetTimeouts = SetTimeouts;
    d.FT_GetQueueStatus = GetQueueStatus;
    d.FT_SetDtr = SetDtr;
    d.FT_ClrDtr = ClrDtr;
    d.FT_SetRts = SetRts;
    d.FT_ClrRts = ClrRts;
    d.FT_GetModemStatus = GetModemStatus;
    d.FT_SetChars = SetChars;
    d.FT_SetLatencyTimer = SetLatencyTimer;
    d.FT_GetLatencyTimer = GetLatencyTimer;
    d.FT_SetDataCharacteristics = SetDataCharacteristics;
    d.FT_SetFlowControl = SetFlowControl;
    d.FT_SetBreakOn = SetBreakOn;
    d.FT_SetBreakOff = SetBreakOff;
    d.FT_ResetPort = ResetPort;
    d.FT_GetDeviceInfo = GetDeviceInfo;
    d.FT_EE_UASize = EeUaSize;
    d.FT_EE_UARead = EeUaRead;
    d.FT_EE_UAWrite = EeUaWrite;
    d.FT_SetBitMode = SetBitMode;
    d.FT_GetBitMode = GetBitMode;
    d.FT_SetEventNotification = SetEventNotification;
    d.FT_GetStatus = GetStatus;
    d.FT_GetEventStatus = GetEventStatus;
    d.FT_SetBaudRate = SetBaudRate;
    d.FT_GetDriverVersion = GetDriverVersion;
    d.FT_GetLibraryVersion = GetLibraryVersion;
}

bool IsBound(const D2xxLibrary& d) {
    // Compares FT_Open only, so a table with other entries changed since Bind still counts as
    // bound.
    return d.FT_Open == Open;
}

void Unbind(D2xxLibrary& d) {
    // While d.handle is set, the entries stay in place, so calls on that device still reach this
    // link.
    if (IsBound(d) && d.handle == nullptr) {
        void* const module = d.module;
        // Resets every field to its default, then puts the module back, so only the entries are
        // cleared.
        d = D2xxLibrary{};
        d.module = module;
    }
}

} // namespace serial_link
