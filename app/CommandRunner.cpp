#include "CommandRunner.h"

#include "app/CommandLine.h"
#include "device/Dovan.h"
#include "res/ResourceIds.h"
#include "res/VersionRecord.h"
#include "servo/ProgramableServo.h"
#include "servo/ServoCommands.h"
#include "ui/FailureTexts.h"
#include "ui/SettingControls.h"
#include "ui/SettingsListing.h"
#include "ui/UserTexts.h"

#include <exception>
#include <optional>
#include <ostream>

namespace {

// A failure, in the words of the window's message box for it, one line on the error stream.
int Fail(std::ostream& err, unsigned textId) {
    err << UserString(textId) << std::endl;
    return kExitFailure;
}

// What was done, in the words of the window's message box for it.
int Done(std::ostream& out, unsigned textId) {
    out << UserString(textId) << std::endl;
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

int Show(const std::string& file, std::ostream& out, std::ostream& err) {
    ServoSettings block;
    try {
        block = ProgramableServo::ReadSettingsFile(file);
    } catch (...) {
        return Fail(err, OpenFailureText(std::current_exception()));
    }
    for (const std::string& line : SettingsAsShown(block)) {
        out << line << '\n';
    }
    out.flush();
    return kExitSuccess;
}

// Reads the servo as Connect does, then does what the window's command does after Connect.
int RunServoCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // The file first: a file that cannot be used needs no adapter, and the servo hears nothing.
    std::optional<ServoSettings> fromFile;
    if (line.command == Command::write) {
        try {
            fromFile = ProgramableServo::ReadSettingsFile(line.file);
        } catch (...) {
            return Fail(err, OpenFailureText(std::current_exception()));
        }
    }

    AdapterClosing closing;
    try {
        theAdapter.Initialize();
        theAdapter.Open();
    } catch (const Dovan::ConnectionError&) {
        return Fail(err, AdapterStartFailureText(std::current_exception()));
    }

    ProgramableServo servo(theAdapter);
    const std::optional<ServoId> id = line.Id();
    if (id) {
        servo.settings.idByte = id->idByte;
        servo.settings.SetIdWord(id->idWord);
    }
    try {
        ConnectToServo(servo, !id.has_value());
    } catch (...) {
        return Fail(err, ServoFailureText(std::current_exception(), res::IDS_READ_ERROR,
                                          res::IDS_READ_ERROR));
    }
    // A servo that answers for another ID is not the one the command was meant for.
    if (id && !SameId(servo.settings, *id)) {
        return Fail(err, res::IDS_INCOMPATIBLE);
    }

    switch (line.command) {
    case Command::read:
        try {
            servo.SaveToFile(line.file);
        } catch (...) {
            return Fail(err, SaveFailureText(std::current_exception()));
        }
        return Done(out, res::IDS_READ_SUCCEEDED);
    case Command::write:
        // As opening the file in the window and writing it: its settings with the servo's ID,
        // as the window's controls hold them.
        servo.TakeFileSettings(*fromFile);
        servo.settings = InControlRanges(servo.settings);
        SettleBeforeExchange();
        try {
            servo.WriteSettings();
        } catch (...) {
            return Fail(err, ServoFailureText(std::current_exception(), res::IDS_WRITE_ERROR,
                                              res::IDS_WRITE_ERROR));
        }
        return Done(out, res::IDS_WRITE_SUCCEEDED);
    case Command::defaults:
        SettleBeforeExchange();
        try {
            RestoreDefaultsAndRead(servo);
        } catch (...) {
            return Fail(err, ServoFailureText(std::current_exception(), res::IDS_WRITE_ERROR,
                                              res::IDS_WRITE_ERROR));
        }
        return Done(out, res::IDS_DEFAULT_SUCCEEDED);
    default:
        return kExitUsage;
    }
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

int ReportUsageError(std::string_view program, const UsageError& error, std::ostream& err) {
    err << program << ": " << error.what() << '\n'
        << UsageText(program) << "Try '" << program << " --help' for more information."
        << std::endl;
    return kExitUsage;
}

int RunCommandLine(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err) {
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UsageError& e) {
        return ReportUsageError(program, e, err);
    }

    try {
        switch (line.command) {
        case Command::help:
            out << HelpText(program) << std::flush;
            return kExitSuccess;
        case Command::version:
            out << VersionLine(program) << std::endl;
            return kExitSuccess;
        case Command::show:
            return Show(line.file, out, err);
        default:
            return RunServoCommand(line, out, err);
        }
    } catch (...) {
        // Whatever no command expects, such as memory running out.
        return Fail(err, res::IDS_UNKNOWN_ERROR);
    }
}
