/*
 * Loads the vendor's driver library by its file name for the system being built and binds each
 * entry of D2xxLibrary's table by name; CloseDevice closes the open handle through the bound
 * FT_Close. Load has to run before any entry is called. Fields that were never bound stay null,
 * which CloseDevice checks and LibraryLink's Call treats as a refused call.
 */
#include "D2xxLibrary.h"

#include "platform/DynamicLibrary.h"

namespace {

// The file name under which the chip vendor ships its driver library on each system.
#if defined(_WIN32)
const wchar_t* const kDriverLibraryName = L"Ftd2xx.dll";
#elif defined(__APPLE__)
// The same library under the macOS dynamic-library naming.
const wchar_t* const kDriverLibraryName = L"libftd2xx.dylib";
#else
const wchar_t* const kDriverLibraryName = L"libftd2xx.so";
#endif

// Stores one looked-up entry in its field before testing it, so a missing name leaves the fields
// of the names already reached bound.
template <typename Entry> bool Bind(void* module, const char* name, Entry& field) {
    // The looked-up address is cast to the field's own function-pointer type, so each field's type
    // in D2xxTypes.h must match the entry it is bound to; nothing checks this at run time.
    field = reinterpret_cast<Entry>(platform::GetProcAddress(module, name));
    // Null means the library has no entry of this name.
    return field != nullptr;
}

} // namespace

// The && chain stops at the first missing entry, so the names after it are never looked up and
// their fields stay null. For example, if FT_Read is missing, FT_Write is bound and the other 33
// fields stay null.
bool D2xxLibrary::Load() noexcept {
    // The module is stored before any binding, so it stays held even when a bind fails.
    module = platform::LoadLibraryW(kDriverLibraryName);
    if (module == nullptr) {
        // With no module, every entry stays null, so each LibraryLink call fails and CloseDevice
        // returns at once.
        return false;
    }
    // Write and Read first, then the declaration order.
    return Bind(module, "FT_Write", FT_Write) && Bind(module, "FT_Read", FT_Read) &&
           Bind(module, "FT_Open", FT_Open) && Bind(module, "FT_OpenEx", FT_OpenEx) &&
           Bind(module, "FT_ListDevices", FT_ListDevices) && Bind(module, "FT_Close", FT_Close) &&
           Bind(module, "FT_ResetDevice", FT_ResetDevice) && Bind(module, "FT_Purge", FT_Purge) &&
           Bind(module, "FT_SetTimeouts", FT_SetTimeouts) &&
           Bind(module, "FT_GetQueueStatus", FT_GetQueueStatus) &&
           Bind(module, "FT_SetDtr", FT_SetDtr) && Bind(module, "FT_ClrDtr", FT_ClrDtr) &&
           Bind(module, "FT_SetRts", FT_SetRts) && Bind(module, "FT_ClrRts", FT_ClrRts) &&
           Bind(module, "FT_GetModemStatus", FT_GetModemStatus) &&
           Bind(module, "FT_SetChars", FT_SetChars) &&
           Bind(module, "FT_SetLatencyTimer", FT_SetLatencyTimer) &&
           Bind(module, "FT_GetLatencyTimer", FT_GetLatencyTimer) &&
           Bind(module, "FT_SetDataCharacteristics", FT_SetDataCharacteristics) &&
           Bind(module, "FT_SetFlowControl", FT_SetFlowControl) &&
           Bind(module, "FT_SetBreakOn", FT_SetBreakOn) &&
           Bind(module, "FT_SetBreakOff", FT_SetBreakOff) &&
           Bind(module, "FT_ResetPort", FT_ResetPort) &&
           Bind(module, "FT_GetDeviceInfo", FT_GetDeviceInfo) &&
           Bind(module, "FT_EE_UASize", FT_EE_UASize) &&
           Bind(module, "FT_EE_UARead", FT_EE_UARead) &&
           Bind(module, "FT_EE_UAWrite", FT_EE_UAWrite) &&
           Bind(module, "FT_SetBitMode", FT_SetBitMode) &&
           Bind(module, "FT_GetBitMode", FT_GetBitMode) &&
           Bind(module, "FT_SetEventNotification", FT_SetEventNotification) &&
           Bind(module, "FT_GetStatus", FT_GetStatus) &&
           Bind(module, "FT_GetEventStatus", FT_GetEventStatus) &&
           Bind(module, "FT_SetBaudRate", FT_SetBaudRate) &&
           Bind(module, "FT_GetDriverVersion", FT_GetDriverVersion) &&
           Bind(module, "FT_GetLibraryVersion", FT_GetLibraryVersion);
}

void D2xxLibrary::CloseDevice() noexcept {
    // This is the case when Load never ran or the library was missing; the handle is left as it
    // is.
    if (FT_Close == nullptr) {
        return;
    }
    // FT_Close's status is not checked, since CloseDevice cannot fail. The handle is cleared after
    // the call, so a later Close hands FT_Close a null handle rather than the one just closed.
    FT_Close(handle);
    handle = nullptr;
}
