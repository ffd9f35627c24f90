/*
 * Builds the lists a user looks through when seeking the adapter: one from the system's USB serial
 * ports and one from the devices the D2XX library lists. Each entry is tried with a brief open so
 * that usable says whether the program can take the device right now, and a failed open fills in
 * failure.
 */
#include "PortSurvey.h"

#include "device/AdapterPorts.h"
#include "device/LibraryLink.h"

using namespace d2xx;

std::vector<SurveyedPort> SurveySerialPorts() {
    std::vector<SurveyedPort> surveyed;
    for (const platform::UsbSerialPort& port : platform::ListUsbSerialPorts({})) {
        SurveyedPort entry{
            port.name, port.id, port.description, port.serialNumber, IsAdapterChip(port.id),
            false,     {}};
        platform::SerialPort serial;
        entry.usable = serial.Open(port.name) == platform::SerialError::none;
        if (!entry.usable) {
            // FaultOfPort gets false here, where SerialPortLink passes whether a port was named.
            entry.failure = {FaultOfPort(serial.OpenFailure().error, false), port.name,
                             serial.OpenFailure()};
        }
        surveyed.push_back(std::move(entry));
    }
    return surveyed;
}

namespace {

// The text the library gives a device by its place ("Dovan USB Interface", "A10K3XYZ").
std::string Listed(D2xxLibrary& driver, DWORD index, DWORD what) {
    char text[64] = {};
    // FT_LIST_BY_INDEX takes the index as the pointer argument's value, hence the cast. A failed
    // or unbound call yields an empty string.
    const auto number = static_cast<std::uintptr_t>(index);
    if (driver.FT_ListDevices == nullptr ||
        driver.FT_ListDevices(reinterpret_cast<void*>(number), text, FT_LIST_BY_INDEX | what) !=
            FT_OK) {
        return {};
    }
    // Forces a terminating zero even when the library filled all 64 bytes.
    text[sizeof text - 1] = '\0';
    return text;
}

} // namespace

std::vector<SurveyedPort> SurveyLibraryDevices(D2xxLibrary& driver) {
    std::vector<SurveyedPort> surveyed;
    DWORD count = 0;
    // All three entries must be bound and the count must come back; otherwise the list is empty.
    if (driver.FT_ListDevices == nullptr || driver.FT_Open == nullptr ||
        driver.FT_Close == nullptr ||
        driver.FT_ListDevices(&count, nullptr, FT_LIST_NUMBER_ONLY) != FT_OK) {
        return surveyed;
    }
    for (DWORD i = 0; i < count; ++i) {
        SurveyedPort entry;
        entry.name = LibraryDeviceName(i);
        entry.description = Listed(driver, i, FT_OPEN_BY_DESCRIPTION);
        entry.serialNumber = Listed(driver, i, FT_OPEN_BY_SERIAL_NUMBER);
        entry.adapter = true;
        FT_HANDLE handle = nullptr;
        // With serial_link bound, a device this program already holds open fails here and shows as
        // not usable, since that link opens one port at a time.
        entry.usable = driver.FT_Open(static_cast<int>(i), &handle) == FT_OK;
        if (entry.usable) {
            driver.FT_Close(handle);
        } else {
            entry.failure = {AdapterFault::libraryCannotOpen, entry.name, {}};
        }
        surveyed.push_back(std::move(entry));
    }
    return surveyed;
}
