#include "CommandOptions.h"

#include "app/CommandLine.h"
#include "app/Commands.h"

namespace {

bool IsServoId(std::string_view value) {
    return ParseServoId(value).has_value();
}

constexpr Option kOptions[] = {
    {"--read", OptionKind::servoCommand, "FILE", nullptr, "read the servo's settings into FILE",
     ReadServoIntoFile},
    {"--write", OptionKind::servoCommand, "FILE", nullptr,
     "write FILE's settings to the servo and verify them", WriteFileToServo},
    {"--defaults", OptionKind::servoCommand, "", nullptr, "restore the servo's factory settings",
     RestoreServoDefaults},
    {"--show", OptionKind::command, "FILE", nullptr, "print a settings file in the servo's units",
     ShowSettingsFile},
    {"--list-ports", OptionKind::command, "", nullptr,
     "list every USB serial port and driver library device, and\n"
     "whether it can be opened",
     ListPorts},
    {"--help", OptionKind::command, "", nullptr, "print this help (also -h, /?)", PrintHelp},
    {"--version", OptionKind::command, "", nullptr, "print the program's version", PrintVersion},
    {"--id", OptionKind::servoOption, "BYTE,WORD", IsServoId,
     "talk to the servo with this ID only (any servo otherwise)", nullptr},
    {"--port", OptionKind::adapterOption, "DEVICE", nullptr,
     "reach the adapter through this serial port, not the driver\n"
     "library (/dev/ttyUSB0, COM3)",
     nullptr},
};

} // namespace

std::span<const Option> CommandOptions() {
    return kOptions;
}
