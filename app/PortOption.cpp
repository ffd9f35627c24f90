#include "PortOption.h"

#include "device/AdapterLink.h"

#include <stdexcept>
#include <string_view>

std::optional<std::string> FindPortOption(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--port";
    std::optional<std::string> device;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                throw std::invalid_argument("--port needs a device, as in --port /dev/ttyUSB0");
            }
            device = argv[++i];
        } else if (argument.substr(0, kOption.size() + 1) == "--port=") {
            if (argument.size() == kOption.size() + 1) {
                throw std::invalid_argument("--port needs a device, as in --port=/dev/ttyUSB0");
            }
            device = std::string(argument.substr(kOption.size() + 1));
        }
    }
    return device;
}

void UsePortOption(const std::string& device) {
    UseAdapterPort(device);
}
