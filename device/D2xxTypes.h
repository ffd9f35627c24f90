/*
 * Declares the integer aliases, status and option constants, and one function-pointer type for
 * each entry of the vendor's D2XX interface. D2xxLibrary holds one field of each pointer type and
 * binds it by name. LibraryLink calls through those fields and counts only FT_OK as success.
 * D2XX_API gives each pointer the stdcall convention on Windows and the default one elsewhere.
 * DWORD and ULONG are both 32-bit unsigned, which lets LibraryLink brace-initialise them from
 * std::uint32_t values: brace initialisation forbids narrowing, so ULONG{baud} compiles only
 * because the widths match.
 */
#pragma once

#include <cstdint>

// The types and entry signatures of the vendor's D2XX driver interface, following its published
// programming interface, with the calling convention of the vendor's Windows library. The program
// binds the entries with these types and the simulated library defines them with the same ones.

#if defined(_WIN32)
#define D2XX_API __stdcall
#else
#define D2XX_API
#endif

namespace d2xx {

using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using UCHAR = std::uint8_t;
using FT_HANDLE = void*;
using FT_STATUS = ULONG;
using FT_DEVICE = ULONG;

// LibraryLink's Call treats any status other than this one as failure.
constexpr FT_STATUS FT_OK = 0;
// OpenAdapter ORs this with FT_OPEN_BY_DESCRIPTION, giving 0x40000002, so that FT_ListDevices
// takes the device's place as its first argument and fills the second with its description.
constexpr DWORD FT_LIST_BY_INDEX = 0x40000000;
// This is used only together with FT_LIST_BY_INDEX in OpenAdapter's existence check, which also
// yields the description named in the failure.
constexpr DWORD FT_OPEN_BY_DESCRIPTION = 2;
// PurgeReceived passes this as the mask to FT_Purge, so only received bytes are discarded, as
// AdapterLink's PurgeReceived requires.
constexpr ULONG FT_PURGE_RX = 1;
// SetFormat hands dataBits on unchanged, so the 8 that Dovan sets reaches the library as this very
// code.
constexpr UCHAR FT_BITS_8 = 8;
// SetFormat sends this code when stopBits is 2 and the one-stop-bit code for any other value.
constexpr UCHAR FT_STOP_BITS_2 = 2;
// A static_assert in LibraryLink ties platform::Parity::even to this value, so SetFormat can pass
// the enum's value directly for Dovan's even-parity line.
constexpr UCHAR FT_PARITY_EVEN = 2;

using FT_Open_t = FT_STATUS(D2XX_API*)(int deviceNumber, FT_HANDLE* handle);
using FT_OpenEx_t = FT_STATUS(D2XX_API*)(void* arg1, DWORD flags, FT_HANDLE* handle);
using FT_ListDevices_t = FT_STATUS(D2XX_API*)(void* arg1, void* arg2, DWORD flags);
using FT_Close_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_Read_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, void* buffer, DWORD bytesToRead,
                                       DWORD* bytesReturned);
using FT_Write_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, void* buffer, DWORD bytesToWrite,
                                        DWORD* bytesWritten);
using FT_ResetDevice_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_Purge_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, ULONG mask);
using FT_SetTimeouts_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, ULONG readTimeout,
                                              ULONG writeTimeout);
using FT_GetQueueStatus_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD* amountInRxQueue);
using FT_SetDtr_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_ClrDtr_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_SetRts_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_ClrRts_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_GetModemStatus_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, ULONG* modemStatus);
using FT_SetChars_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR eventChar,
                                           UCHAR eventCharEnabled, UCHAR errorChar,
                                           UCHAR errorCharEnabled);
using FT_SetLatencyTimer_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR timer);
using FT_GetLatencyTimer_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR* timer);
using FT_SetDataCharacteristics_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR wordLength,
                                                         UCHAR stopBits, UCHAR parity);
using FT_SetFlowControl_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, USHORT flowControl, UCHAR xon,
                                                 UCHAR xoff);
using FT_SetBreakOn_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_SetBreakOff_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_ResetPort_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle);
using FT_GetDeviceInfo_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, FT_DEVICE* type, DWORD* id,
                                                char* serialNumber, char* description, void* dummy);
using FT_EE_UASize_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD* size);
using FT_EE_UARead_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR* data, DWORD dataLength,
                                            DWORD* bytesRead);
using FT_EE_UAWrite_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR* data, DWORD dataLength);
using FT_SetBitMode_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR mask, UCHAR mode);
using FT_GetBitMode_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, UCHAR* mode);
using FT_SetEventNotification_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD eventMask,
                                                       void* arg);
using FT_GetStatus_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD* amountInRxQueue,
                                            DWORD* amountInTxQueue, DWORD* eventStatus);
using FT_GetEventStatus_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD* eventDWord);
using FT_SetBaudRate_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, ULONG baudRate);
using FT_GetDriverVersion_t = FT_STATUS(D2XX_API*)(FT_HANDLE handle, DWORD* driverVersion);
using FT_GetLibraryVersion_t = FT_STATUS(D2XX_API*)(DWORD* libraryVersion);

} // namespace d2xx
