#include "Commands.h"

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "device/Dovan.h"
#include "device/PortSurvey.h"
#include "res/ResourceIds.h"
#include "res/VersionRecord.h"
#include "servo/ProgramableServo.h"
#include "servo/ServoCommands.h"
#include "ui/AdapterFailureText.h"
#include "ui/FailureTexts.h"
#include "ui/SettingControls.h"
#include "ui/SettingsListing.h"
#include "ui/UserTexts.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>

namespace {

// A failure, in the words of the window's message box for it, on the error stream.
int Fail(const CommandContext& context, const std::string& text) {
    context.err << text << std::endl;
    return kExitFailure;
}

int Fail(const CommandContext& context, unsigned textId) {
    return Fail(context, UserString(textId));
}

// What was done, in the words of the window's message box for it.
int Done(const CommandContext& context, unsigned textId) {
    context.out << UserString(textId) << std::endl;
    return kExitSuccess;
}

// Closes the adapter however the command ends, as the window does when it closes.
struct AdapterClosing {
    AdapterClosing() = default;
    AdapterClosing(const AdapterClosing&) = delete;
    AdapterClosing& operator=(const AdapterClosing&) = delete;
    ~AdapterClosing() { theAdapter.Close(); }
};

bool SameId(const ServoSettings& settings, const ServoId& id) {
    return settings.idByte == id.idByte && settings.IdWord() == id.idWord;
}

// Opens the adapter and reads the servo as Connect does, then does `command` with it.
template <typename Command> int WithServo(const CommandContext& context, Command command) {
    AdapterClosing closing;
    try {
        theAdapter.Initialize();
        theAdapter.Open();
    } catch (const Dovan::ConnectionError&) {
        return Fail(context, AdapterStartFailureText(std::current_exception()));
    }

    ProgramableServo servo(theAdapter);
    const std::optional<ServoId> id = context.line.Id();
    if (id) {
        servo.settings.idByte = id->idByte;
        servo.settings.SetIdWord(id->idWord);
    }
    try {
        ConnectToServo(servo, !id.has_value());
    } catch (...) {
        return Fail(context, ServoFailureText(std::current_exception(), res::IDS_READ_ERROR,
                                              res::IDS_READ_ERROR));
    }
    // Among several adapters the one where the servo answered is worth knowing.
    if (theAdapter.ListAdapters().size() > 1) {
        context.err << UserString(res::IDS_USING_PORT, {theAdapter.AdapterName()}) << std::endl;
    }
    // A servo that answers for another ID is not the one the command was meant for.
    if (id && !SameId(servo.settings, *id)) {
        return Fail(context, res::IDS_INCOMPATIBLE);
    }
    return command(servo);
}

// Reads the settings file of the command line, then does `command` with its settings.
template <typename Command> int WithSettingsFile(const CommandContext& context, Command command) {
    ServoSettings block;
    try {
        block = ProgramableServo::ReadSettingsFile(context.line.file);
    } catch (...) {
        return Fail(context, OpenFailureText(std::current_exception()));
    }
    return command(block);
}

// A failure of a command that writes to the servo.
int WriteFailure(const CommandContext& context) {
    return Fail(context, ServoFailureText(std::current_exception(), res::IDS_WRITE_ERROR,
                                          res::IDS_WRITE_ERROR));
}

std::string VersionLine(std::string_view program) {
    std::string number;
    for (unsigned part : res::versionRecord.fileVersion) {
        // Not "." + std::to_string(part): GCC 12 at -O3 warns of an overlapping copy there.
        if (!number.empty()) {
            number += '.';
        }
        number += std::to_string(part);
    }
    return std::string(program) + " (" + res::versionRecord.productName + ") " + number;
}

} // namespace

int ReadServoIntoFile(const CommandContext& context) {
    return WithServo(context, [&context](ProgramableServo& servo) {
        try {
            servo.SaveToFile(context.line.file);
        } catch (...) {
            return Fail(context, SaveFailureText(std::current_exception()));
        }
        return Done(context, res::IDS_READ_SUCCEEDED);
    });
}

int WriteFileToServo(const CommandContext& context) {
    // The file first: a file that cannot be used needs no adapter, and the servo hears nothing.
    return WithSettingsFile(context, [&context](const ServoSettings& fromFile) {
        return WithServo(context, [&context, &fromFile](ProgramableServo& servo) {
            // As opening the file in the window and writing it: its settings with the servo's
            // ID, as the window's controls hold them.
            servo.TakeFileSettings(fromFile);
            servo.settings = InControlRanges(servo.settings);
            SettleBeforeExchange();
            try {
                servo.WriteSettings();
            } catch (...) {
                return WriteFailure(context);
            }
            return Done(context, res::IDS_WRITE_SUCCEEDED);
        });
    });
}

int RestoreServoDefaults(const CommandContext& context) {
    return WithServo(context, [&context](ProgramableServo& servo) {
        SettleBeforeExchange();
        try {
            RestoreDefaultsAndRead(servo);
        } catch (...) {
            return WriteFailure(context);
        }
        return Done(context, res::IDS_DEFAULT_SUCCEEDED);
    });
}

int ShowSettingsFile(const CommandContext& context) {
    return WithSettingsFile(context, [&context](const ServoSettings& block) {
        for (const std::string& line : SettingsAsShown(block)) {
            context.out << line << '\n';
        }
        context.out.flush();
        return kExitSuccess;
    });
}

namespace {

// "/dev/ttyUSB0  0403:6001  FT232R USB UART  A10K3XYZ  usable": what the port has of these, and
// whether it can be opened or why not.
std::string PortLine(const SurveyedPort& port) {
    std::string line = port.name;
    if (port.id) {
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", port.id->vendor, port.id->product);
        line += std::string("  ") + ids;
    }
    for (const std::string* field : {&port.description, &port.serialNumber}) {
        if (!field->empty()) {
            line += "  " + *field;
        }
    }
    return line + "  " +
           (port.usable ? UserString(res::IDS_PORT_USABLE) : AdapterFailureText(port.failure));
}

} // namespace

int ListPorts(const CommandContext& context) {
    std::vector<SurveyedPort> ports = SurveySerialPorts();
    if (theAdapter.driver.Load()) {
        const std::vector<SurveyedPort> devices = SurveyLibraryDevices(theAdapter.driver);
        ports.insert(ports.end(), devices.begin(), devices.end());
    }
    if (ports.empty()) {
        context.out << UserString(res::IDS_NO_PORTS) << '\n';
    }
    for (const SurveyedPort& port : ports) {
        context.out << PortLine(port) << '\n';
    }
    context.out.flush();
    const bool adapterUsable = std::any_of(
        ports.begin(), ports.end(), [](const SurveyedPort& p) { return p.adapter && p.usable; });
    return adapterUsable ? kExitSuccess : kExitFailure;
}

int PrintHelp(const CommandContext& context) {
    context.out << HelpText(context.program) << std::flush;
    return kExitSuccess;
}

int PrintVersion(const CommandContext& context) {
    context.out << VersionLine(context.program) << std::endl;
    return kExitSuccess;
}
