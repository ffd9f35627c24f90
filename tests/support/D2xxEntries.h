/*
 * Flattens a D2xxLibrary binding into a list of untyped pointers, one per entry, so a test can
 * check a bound entry by its index or compare the list as a whole.
 */
#pragma once

// Every entry of a driver library's binding, in the order Load looks them up, so a test can tell
// which are bound.

#include "device/D2xxLibrary.h"

#include <vector>

// Returns 35 entries, from FT_Write at index 0 and FT_Read at 1 to FT_GetLibraryVersion at 34.
// Checks that pick entries by position depend on this order, so an entry added to D2xxLibrary
// belongs here at the place Load looks it up. Casting each function pointer to void* keeps only
// whether and where an entry is bound, not its type.
inline std::vector<void*> EntriesInLookupOrder(const D2xxLibrary& d) {
    return {reinterpret_cast<void*>(d.FT_Write),
            reinterpret_cast<void*>(d.FT_Read),
            reinterpret_cast<void*>(d.FT_Open),
            reinterpret_cast<void*>(d.FT_OpenEx),
            reinterpret_cast<void*>(d.FT_ListDevices),
            reinterpret_cast<void*>(d.FT_Close),
            reinterpret_cast<void*>(d.FT_ResetDevice),
            reinterpret_cast<void*>(d.FT_Purge),
            reinterpret_cast<void*>(d.FT_SetTimeouts),
            reinterpret_cast<void*>(d.FT_GetQueueStatus),
            reinterpret_cast<void*>(d.FT_SetDtr),
            reinterpret_cast<void*>(d.FT_ClrDtr),
            reinterpret_cast<void*>(d.FT_SetRts),
            reinterpret_cast<void*>(d.FT_ClrRts),
            reinterpret_cast<void*>(d.FT_GetModemStatus),
            reinterpret_cast<void*>(d.FT_SetChars),
            reinterpret_cast<void*>(d.FT_SetLatencyTimer),
            reinterpret_cast<void*>(d.FT_GetLatencyTimer),
            reinterpret_cast<void*>(d.FT_SetDataCharacteristics),
            reinterpret_cast<void*>(d.FT_SetFlowControl),
            reinterpret_cast<void*>(d.FT_SetBreakOn),
            reinterpret_cast<void*>(d.FT_SetBreakOff),
            reinterpret_cast<void*>(d.FT_ResetPort),
            reinterpret_cast<void*>(d.FT_GetDeviceInfo),
            reinterpret_cast<void*>(d.FT_EE_UASize),
            reinterpret_cast<void*>(d.FT_EE_UARead),
            reinterpret_cast<void*>(d.FT_EE_UAWrite),
            reinterpret_cast<void*>(d.FT_SetBitMode),
            reinterpret_cast<void*>(d.FT_GetBitMode),
            reinterpret_cast<void*>(d.FT_SetEventNotification),
            reinterpret_cast<void*>(d.FT_GetStatus),
            reinterpret_cast<void*>(d.FT_GetEventStatus),
            reinterpret_cast<void*>(d.FT_SetBaudRate),
            reinterpret_cast<void*>(d.FT_GetDriverVersion),
            reinterpret_cast<void*>(d.FT_GetLibraryVersion)};
}
