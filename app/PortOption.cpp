#include "PortOption.h"

#include "app/CommandLine.h"
#include "device/AdapterPorts.h"

#include <string_view>

namespace {

constexpr std::string_view kOption = "--port";
constexpr std::string_view kWithValue = "--port=";

[[noreturn]] void Missing() {
    throw UsageError("option '--port' requires an argument (DEVICE)");
}

} // namespace

std::optional<std::string> TakePortOption(std::vector<std::string>& arguments) {
    std::optional<std::string> device;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kOption) {
            // An option in its place is a forgotten device, as for the other options.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
                arguments[i + 1].starts_with("--")) {
                Missing();
            }
            device = arguments[++i];
        } else if (argument.starts_with(kWithValue)) {
            if (argument.size() == kWithValue.size()) {
                Missing();
            }
            device = argument.substr(kWithValue.size());
        } else {
            rest.push_back(argument);
        }
    }
    arguments = std::move(rest);
    return device;
}

void UsePortOption(const std::string& device) {
    UseAdapterPort(device);
}
