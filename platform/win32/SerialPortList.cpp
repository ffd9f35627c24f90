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
#include <optional>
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

// The hexadecimal number after a key ("VID_", "PID_") in an ID, if it is there.
std::optional<std::uint16_t> HexAfter(const std::wstring& text, const wchar_t* key) {
    const auto at = text.find(key);
    if (at == std::wstring::npos) {
        return std::nullopt;
    }
    const std::wstring digits = text.substr(at + std::wcslen(key), 4);
    if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), ::iswxdigit)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(std::wcstoul(digits.c_str(), nullptr, 16));
}

// The USB IDs that one of the device's hardware IDs names ("USB\VID_0403&PID_6001&REV_0600",
// "FTDIBUS\COMPORT&VID_0403&PID_6001"), if one does.
std::optional<UsbId> UsbIdOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    wchar_t buffer[2048] = {};
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_HARDWAREID, nullptr,
                                             reinterpret_cast<BYTE*>(buffer),
                                             sizeof buffer - sizeof(wchar_t), nullptr)) {
        return std::nullopt;
    }
    for (const wchar_t* id = buffer; *id != L'\0'; id += std::wcslen(id) + 1) {
        const std::wstring text = Upper(id);
        const auto vendor = HexAfter(text, L"VID_");
        const auto product = HexAfter(text, L"PID_");
        if (vendor && product) {
            return UsbId{*vendor, *product};
        }
    }
    return std::nullopt;
}

// A text property of the device ("USB Serial Port (COM3)"); empty where it has none.
std::string TextProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t buffer[512] = {};
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr,
                                             reinterpret_cast<BYTE*>(buffer),
                                             sizeof buffer - sizeof(wchar_t), nullptr)) {
        return {};
    }
    return Narrow(buffer);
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

std::vector<UsbSerialPort> ListUsbSerialPorts(const std::vector<UsbId>& ids) {
    std::vector<UsbSerialPort> ports;
    const HDEVINFO devices = ::SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return ports;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const auto id = UsbIdOf(devices, device);
        const bool wanted =
            id && (ids.empty() || std::any_of(ids.begin(), ids.end(), [&](const UsbId& w) {
                       return w.vendor == id->vendor && w.product == id->product;
                   }));
        if (!wanted) {
            continue;
        }
        UsbSerialPort port;
        port.name = PortName(devices, device);
        if (port.name.empty()) {
            continue;
        }
        port.id = *id;
        port.location = TextProperty(devices, device, SPDRP_LOCATION_INFORMATION);
        port.description = TextProperty(devices, device, SPDRP_FRIENDLYNAME);
        ports.push_back(std::move(port));
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return ports;
}

} // namespace platform::serial_system

namespace platform {

// The port of a vendor's chip comes with the vendor's driver, which is installed on its own.
bool SystemDrivesUsbSerialChips() {
    return false;
}

} // namespace platform
