/*
 * Pulls the "--port" option out of an argument list, keeping the other arguments in order, and
 * passes the chosen device on to the adapter layer. The option's row comes from the shared
 * command-option table, so its spelling is defined in one place.
 */
#include "PortOption.h"

#include "app/CommandLine.h"
#include "device/AdapterPorts.h"

#include <algorithm>
#include <string_view>

namespace {

const Option& PortRow() {
    const auto options = CommandOptions();
    return *std::find_if(options.begin(), options.end(),
                         [](const Option& o) { return o.name == "--port"; });
}

} // namespace

std::optional<std::string> TakePortOption(std::vector<std::string>& arguments) {
    const Option& port = PortRow();
    std::optional<std::string> device;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The name is the text before the first '=': "--port=COM3" and "--port" both give
        // "--port", and an argument with no '=' is compared whole.
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        if (name == port.name) {
            // Two ports are no choice: the one meant is not known.
            if (device) {
                throw UsageError(GivenTwice(port.name));
            }
            device = TakeValue(port, arguments, i);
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
