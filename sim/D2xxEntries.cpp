// The 35 driver entries of the simulated D2XX library, with the vendor's signatures and status
// codes. A build may leave one entry out (SIM_OMIT_<name>) to stand for an incomplete library.

#include "SimAdapter.h"
#include "SimControl.h"
#include "device/D2xxTypes.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

using sim::SimAdapter;

namespace {

using d2xx::DWORD;
using d2xx::FT_HANDLE;
using d2xx::FT_STATUS;
using d2xx::UCHAR;
using d2xx::ULONG;
using d2xx::USHORT;

// The fixed values that FT_GetLibraryVersion and FT_GetDriverVersion report; nothing else in the
// simulation reads them.
constexpr DWORD kLibraryVersion = 0x00010404;
constexpr DWORD kDriverVersion = 0x00020C1C;

// Formats a value for the call log as "0x" and uppercase hex digits, with no leading zeros: a
// flags value of 2 logs as "0x2". snprintf cuts the text to the 16-byte buffer.
std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Logs the call and answers an injected fault before the entry's own work.
template <typename Work> FT_STATUS Call(const char* name, const std::string& arguments, Work work) {
    // Every entry passes through here, so the adapter's lock is held for the whole entry. The log
    // line, the fault check and the work see one adapter state, and entries called from different
    // threads run one at a time.
    auto& adapter = SimAdapter::Instance();
    std::lock_guard lock(adapter.Lock());
    // The log line is the entry's name with its arguments in parentheses, such as "FT_Purge(3)".
    // It is written before the fault check and the work, so calls that fail are logged too.
    adapter.LogCall(std::string(name) + "(" + arguments + ")");
    // Reads and writes take their faults themselves, to keep their logs.
    const bool faulted = std::strcmp(name, "FT_Write") != 0 && std::strcmp(name, "FT_Read") != 0 &&
                         adapter.Faulted(name);
    // An injected fault replaces the work: the lambda does not run, so no output parameter is
    // written, and the status is kIoError.
    const FT_STATUS status = faulted ? sim::kIoError : work(adapter);
    // Any status but kOk, whether injected or returned by the work, ends the exchange under way.
    if (status != sim::kOk) {
        adapter.EndExchange();
    }
    return status;
}

// For entries whose only simulated effect is a check of the handle. Their other arguments are
// neither logged nor used.
FT_STATUS Plain(const char* name, FT_HANDLE handle) {
    return Call(name, "", [&](SimAdapter& a) { return a.Check(handle); });
}

} // namespace

// Each entry is exported under its plain name with the calling convention and the type that the
// program binds it with.
#define SIM_ENTRY extern "C" SIM_API FT_STATUS D2XX_API
// Fails the build when an entry's type differs from d2xx::<name>_t, the type the program binds it
// with. The message names the entry.
#define SIM_SAME_TYPE(name)                                                                        \
    static_assert(std::is_same_v<decltype(&name), d2xx::name##_t>,                                 \
                  #name " differs from the program's declaration")

#ifndef SIM_OMIT_FT_Open
// The device number is logged in decimal, and SimAdapter::Open decides the status and fills the
// handle.
SIM_ENTRY FT_Open(int deviceNumber, FT_HANDLE* handle) {
    return Call("FT_Open", std::to_string(deviceNumber),
                [&](SimAdapter& a) { return a.Open(deviceNumber, handle); });
}
SIM_SAME_TYPE(FT_Open);
#endif

#ifndef SIM_OMIT_FT_OpenEx
// Whatever its first argument, this opens device 0. Only the flags reach the log, in hex.
SIM_ENTRY FT_OpenEx(void*, DWORD flags, FT_HANDLE* handle) {
    return Call("FT_OpenEx", Hex(flags), [&](SimAdapter& a) { return a.Open(0, handle); });
}
SIM_SAME_TYPE(FT_OpenEx);
#endif

#ifndef SIM_OMIT_FT_ListDevices
// The first argument is logged as the integer value of the pointer, followed by the flags in hex.
// All three arguments go to the adapter unchanged.
SIM_ENTRY FT_ListDevices(void* arg1, void* arg2, DWORD flags) {
    return Call("FT_ListDevices",
                std::to_string(reinterpret_cast<std::uintptr_t>(arg1)) + "," + Hex(flags),
                [&](SimAdapter& a) { return a.ListDevices(arg1, arg2, flags); });
}
SIM_SAME_TYPE(FT_ListDevices);
#endif

#ifndef SIM_OMIT_FT_Close
// The log shows only whether the handle is null, not its value.
SIM_ENTRY FT_Close(FT_HANDLE handle) {
    return Call("FT_Close", handle == nullptr ? "null" : "handle",
                [&](SimAdapter& a) { return a.Close(handle); });
}
SIM_SAME_TYPE(FT_Close);
#endif

#ifndef SIM_OMIT_FT_Read
// Only the requested count is logged. The number of bytes actually read comes back through
// `received`.
SIM_ENTRY FT_Read(FT_HANDLE handle, void* buffer, DWORD count, DWORD* received) {
    return Call("FT_Read", std::to_string(count),
                [&](SimAdapter& a) { return a.Read(handle, buffer, count, received); });
}
SIM_SAME_TYPE(FT_Read);
#endif

#ifndef SIM_OMIT_FT_Write
// As with FT_Read, only the count is logged, and the bytes written come back through `written`.
SIM_ENTRY FT_Write(FT_HANDLE handle, void* buffer, DWORD count, DWORD* written) {
    return Call("FT_Write", std::to_string(count),
                [&](SimAdapter& a) { return a.Write(handle, buffer, count, written); });
}
SIM_SAME_TYPE(FT_Write);
#endif

#ifndef SIM_OMIT_FT_ResetDevice
SIM_ENTRY FT_ResetDevice(FT_HANDLE handle) {
    return Plain("FT_ResetDevice", handle);
}
SIM_SAME_TYPE(FT_ResetDevice);
#endif

#ifndef SIM_OMIT_FT_Purge
// The purge mask is logged in decimal and given to the adapter as it is.
SIM_ENTRY FT_Purge(FT_HANDLE handle, ULONG mask) {
    return Call("FT_Purge", std::to_string(mask),
                [&](SimAdapter& a) { return a.Purge(handle, mask); });
}
SIM_SAME_TYPE(FT_Purge);
#endif

#ifndef SIM_OMIT_FT_SetTimeouts
// Both timeouts are logged, read first, for example "FT_SetTimeouts(500,100)".
SIM_ENTRY FT_SetTimeouts(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout) {
    return Call("FT_SetTimeouts", std::to_string(readTimeout) + "," + std::to_string(writeTimeout),
                [&](SimAdapter& a) { return a.SetTimeouts(handle, readTimeout, writeTimeout); });
}
SIM_SAME_TYPE(FT_SetTimeouts);
#endif

#ifndef SIM_OMIT_FT_GetQueueStatus
// A null `inRx` is answered with kInvalidParameter before the handle is checked. A call with a bad
// handle and a null pointer therefore reports the parameter, not the handle.
SIM_ENTRY FT_GetQueueStatus(FT_HANDLE handle, DWORD* inRx) {
    return Call("FT_GetQueueStatus", "", [&](SimAdapter& a) {
        return inRx == nullptr ? sim::kInvalidParameter : a.QueueStatus(handle, inRx);
    });
}
SIM_SAME_TYPE(FT_GetQueueStatus);
#endif

#ifndef SIM_OMIT_FT_SetDtr
SIM_ENTRY FT_SetDtr(FT_HANDLE handle) {
    return Plain("FT_SetDtr", handle);
}
SIM_SAME_TYPE(FT_SetDtr);
#endif

#ifndef SIM_OMIT_FT_ClrDtr
SIM_ENTRY FT_ClrDtr(FT_HANDLE handle) {
    return Plain("FT_ClrDtr", handle);
}
SIM_SAME_TYPE(FT_ClrDtr);
#endif

#ifndef SIM_OMIT_FT_SetRts
SIM_ENTRY FT_SetRts(FT_HANDLE handle) {
    return Plain("FT_SetRts", handle);
}
SIM_SAME_TYPE(FT_SetRts);
#endif

#ifndef SIM_OMIT_FT_ClrRts
SIM_ENTRY FT_ClrRts(FT_HANDLE handle) {
    return Plain("FT_ClrRts", handle);
}
SIM_SAME_TYPE(FT_ClrRts);
#endif

#ifndef SIM_OMIT_FT_GetModemStatus
// With a valid handle, the modem status reads 0. A null `status` is accepted and left unwritten.
SIM_ENTRY FT_GetModemStatus(FT_HANDLE handle, ULONG* status) {
    return Call("FT_GetModemStatus", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && status != nullptr) {
            *status = 0;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetModemStatus);
#endif

#ifndef SIM_OMIT_FT_SetChars
SIM_ENTRY FT_SetChars(FT_HANDLE handle, UCHAR, UCHAR, UCHAR, UCHAR) {
    return Plain("FT_SetChars", handle);
}
SIM_SAME_TYPE(FT_SetChars);
#endif

#ifndef SIM_OMIT_FT_SetLatencyTimer
SIM_ENTRY FT_SetLatencyTimer(FT_HANDLE handle, UCHAR) {
    return Plain("FT_SetLatencyTimer", handle);
}
SIM_SAME_TYPE(FT_SetLatencyTimer);
#endif

#ifndef SIM_OMIT_FT_GetLatencyTimer
// Reads 16 whatever FT_SetLatencyTimer was given, because that entry only checks the handle and
// stores nothing.
SIM_ENTRY FT_GetLatencyTimer(FT_HANDLE handle, UCHAR* timer) {
    return Call("FT_GetLatencyTimer", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && timer != nullptr) {
            *timer = 16;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetLatencyTimer);
#endif

#ifndef SIM_OMIT_FT_SetDataCharacteristics
// The three values are logged as numbers, such as "FT_SetDataCharacteristics(8,0,0)", and handed
// to the adapter, which keeps the line settings.
SIM_ENTRY FT_SetDataCharacteristics(FT_HANDLE handle, UCHAR wordLength, UCHAR stopBits,
                                    UCHAR parity) {
    return Call("FT_SetDataCharacteristics",
                std::to_string(wordLength) + "," + std::to_string(stopBits) + "," +
                    std::to_string(parity),
                [&](SimAdapter& a) {
                    return a.SetDataCharacteristics(handle, wordLength, stopBits, parity);
                });
}
SIM_SAME_TYPE(FT_SetDataCharacteristics);
#endif

#ifndef SIM_OMIT_FT_SetFlowControl
SIM_ENTRY FT_SetFlowControl(FT_HANDLE handle, USHORT, UCHAR, UCHAR) {
    return Plain("FT_SetFlowControl", handle);
}
SIM_SAME_TYPE(FT_SetFlowControl);
#endif

#ifndef SIM_OMIT_FT_SetBreakOn
SIM_ENTRY FT_SetBreakOn(FT_HANDLE handle) {
    return Plain("FT_SetBreakOn", handle);
}
SIM_SAME_TYPE(FT_SetBreakOn);
#endif

#ifndef SIM_OMIT_FT_SetBreakOff
SIM_ENTRY FT_SetBreakOff(FT_HANDLE handle) {
    return Plain("FT_SetBreakOff", handle);
}
SIM_SAME_TYPE(FT_SetBreakOff);
#endif

#ifndef SIM_OMIT_FT_ResetPort
SIM_ENTRY FT_ResetPort(FT_HANDLE handle) {
    return Plain("FT_ResetPort", handle);
}
SIM_SAME_TYPE(FT_ResetPort);
#endif

#ifndef SIM_OMIT_FT_GetDeviceInfo
// With a valid handle, every non-null output gets a fixed value. strcpy writes each string with
// its terminator, so `serial` needs 9 bytes and `description` 20. The last argument is ignored.
SIM_ENTRY FT_GetDeviceInfo(FT_HANDLE handle, ULONG* type, DWORD* id, char* serial,
                           char* description, void*) {
    return Call("FT_GetDeviceInfo", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk) {
            if (type != nullptr) {
                *type = 5; // a FT232R
            }
            if (id != nullptr) {
                *id = 0x04036001;
            }
            if (serial != nullptr) {
                std::strcpy(serial, "SIM00001");
            }
            if (description != nullptr) {
                std::strcpy(description, "Dovan USB Interface");
            }
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetDeviceInfo);
#endif

#ifndef SIM_OMIT_FT_EE_UASize
// The user area is empty: its size is 0, FT_EE_UARead reports 0 bytes read, and FT_EE_UAWrite only
// checks the handle.
SIM_ENTRY FT_EE_UASize(FT_HANDLE handle, DWORD* size) {
    return Call("FT_EE_UASize", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && size != nullptr) {
            *size = 0;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_EE_UASize);
#endif

#ifndef SIM_OMIT_FT_EE_UARead
SIM_ENTRY FT_EE_UARead(FT_HANDLE handle, UCHAR*, DWORD, DWORD* read) {
    return Call("FT_EE_UARead", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && read != nullptr) {
            *read = 0;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_EE_UARead);
#endif

#ifndef SIM_OMIT_FT_EE_UAWrite
SIM_ENTRY FT_EE_UAWrite(FT_HANDLE handle, UCHAR*, DWORD) {
    return Plain("FT_EE_UAWrite", handle);
}
SIM_SAME_TYPE(FT_EE_UAWrite);
#endif

#ifndef SIM_OMIT_FT_SetBitMode
SIM_ENTRY FT_SetBitMode(FT_HANDLE handle, UCHAR, UCHAR) {
    return Plain("FT_SetBitMode", handle);
}
SIM_SAME_TYPE(FT_SetBitMode);
#endif

#ifndef SIM_OMIT_FT_GetBitMode
// The bit mode reads 0 whatever FT_SetBitMode was given.
SIM_ENTRY FT_GetBitMode(FT_HANDLE handle, UCHAR* mode) {
    return Call("FT_GetBitMode", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && mode != nullptr) {
            *mode = 0;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetBitMode);
#endif

#ifndef SIM_OMIT_FT_SetEventNotification
SIM_ENTRY FT_SetEventNotification(FT_HANDLE handle, DWORD, void*) {
    return Plain("FT_SetEventNotification", handle);
}
SIM_SAME_TYPE(FT_SetEventNotification);
#endif

#ifndef SIM_OMIT_FT_GetStatus
// The receive count comes from the same QueueStatus call that FT_GetQueueStatus uses. It is read
// into a local first, so any of the three outputs may be null. The transmit count and the events
// always read 0.
SIM_ENTRY FT_GetStatus(FT_HANDLE handle, DWORD* inRx, DWORD* inTx, DWORD* events) {
    return Call("FT_GetStatus", "", [&](SimAdapter& a) {
        DWORD queued = 0;
        const auto result = a.QueueStatus(handle, &queued);
        if (result == sim::kOk) {
            if (inRx != nullptr) {
                *inRx = queued;
            }
            if (inTx != nullptr) {
                *inTx = 0;
            }
            if (events != nullptr) {
                *events = 0;
            }
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetStatus);
#endif

#ifndef SIM_OMIT_FT_GetEventStatus
// Event status always reads 0. FT_SetEventNotification stores nothing that could change it.
SIM_ENTRY FT_GetEventStatus(FT_HANDLE handle, DWORD* events) {
    return Call("FT_GetEventStatus", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && events != nullptr) {
            *events = 0;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetEventStatus);
#endif

#ifndef SIM_OMIT_FT_SetBaudRate
// The rate is logged in decimal and kept by the adapter, which decides whether the rate is
// accepted.
SIM_ENTRY FT_SetBaudRate(FT_HANDLE handle, ULONG baudRate) {
    return Call("FT_SetBaudRate", std::to_string(baudRate),
                [&](SimAdapter& a) { return a.SetBaudRate(handle, baudRate); });
}
SIM_SAME_TYPE(FT_SetBaudRate);
#endif

#ifndef SIM_OMIT_FT_GetDriverVersion
// The handle is checked first; a null `version` is accepted and skipped.
SIM_ENTRY FT_GetDriverVersion(FT_HANDLE handle, DWORD* version) {
    return Call("FT_GetDriverVersion", "", [&](SimAdapter& a) {
        const auto result = a.Check(handle);
        if (result == sim::kOk && version != nullptr) {
            *version = kDriverVersion;
        }
        return result;
    });
}
SIM_SAME_TYPE(FT_GetDriverVersion);
#endif

#ifndef SIM_OMIT_FT_GetLibraryVersion
// Takes no handle, so the work ignores the adapter. It still runs under the lock, is logged, and
// can still be given an injected fault.
SIM_ENTRY FT_GetLibraryVersion(DWORD* version) {
    return Call("FT_GetLibraryVersion", "", [&](SimAdapter&) {
        if (version == nullptr) {
            // Both returns are cast to FT_STATUS so that the lambda has one return type.
            return static_cast<FT_STATUS>(sim::kInvalidParameter);
        }
        *version = kLibraryVersion;
        return static_cast<FT_STATUS>(sim::kOk);
    });
}
SIM_SAME_TYPE(FT_GetLibraryVersion);
#endif
