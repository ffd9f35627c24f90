// The COM ports of USB devices, as Windows' device manager knows them: every present device of the
// ports class whose hardware ID names the wanted vendor and product, with the port name that its
// driver gave it.

#include "platform/SerialPortSystem.h"

#include "Utf16.h"
#include "WindowsApi.h"

// After windows.h, which it needs.
#include <setupapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

namespace platform::serial_system {

namespace {

// The device setup class of serial and parallel ports.
constexpr GUID kPortsClass = {
    0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

std::wstring Upper(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

// Whether one of the device's hardware IDs ("USB\VID_0403&PID_6001&REV_0600",
// "FTDIBUS\COMPORT&VID_0403&PID_6001") names one of the wanted devices.
bool Wanted(HDEVINFO devices, SP_DEVINFO_DATA& device, const std::vector<UsbId>& ids) {
    wchar_t buffer[2048] = {};
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_HARDWAREID, nullptr,
                                             reinterpret_cast<BYTE*>(buffer),
                                             sizeof buffer - sizeof(wchar_t), nullptr)) {
        return false;
    }
    for (const wchar_t* id = buffer; *id != L'\0'; id += std::wcslen(id) + 1) {
        const std::wstring text = Upper(id);
        for (const auto& wanted : ids) {
            wchar_t vendor[16], product[16];
            std::swprintf(vendor, 16, L"VID_%04X", wanted.vendor);
            std::swprintf(product, 16, L"PID_%04X", wanted.product);
            if (text.find(vendor) != std::wstring::npos &&
                text.find(product) != std::wstring::npos) {
                return true;
            }
        }
    }
    return false;
}

std::string PortName(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key =
        ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t name[64] = {};
    DWORD size = sizeof name - sizeof(wchar_t);
    DWORD type = 0;
    const LONG status =
        ::RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) {
        return {};
    }
    return Narrow(name);
}

} // namespace

std::vector<std::string> ListUsbSerialPorts(const std::vector<UsbId>& ids) {
    std::vector<std::string> names;
    const HDEVINFO devices = ::SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return names;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        if (Wanted(devices, device, ids)) {
            if (std::string name = PortName(devices, device); !name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return names;
}

} // namespace platform::serial_system

namespace platform {

// The port of a vendor's chip comes with the vendor's driver, which is installed on its own.
bool SystemDrivesUsbSerialChips() {
    return false;
}

} // namespace platform
