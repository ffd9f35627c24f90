#include "ProgramableServo.h"

#include "device/Dovan.h"
#include "platform/File.h"
#include "platform/Sleep.h"
#include "servo/CompatibilityError.h"

#include <cstring>

namespace {

constexpr std::uint32_t kWriteToReadBackMs = 500;
constexpr std::uint32_t kBetweenDefaultPacketsMs = 100;

// Any non-zero value makes a reply that never arrives fail its checksum.
constexpr std::uint8_t kUnansweredChecksum = 0xFF;

} // namespace

ProgramableServo::ProgramableServo(ComDevice& servoDevice) : device(servoDevice) {
    settings.idByte = 0;
}

ConfigPacket ProgramableServo::ReadSettings(bool anyId, bool checkLine) {
    Dovan& adapter = dynamic_cast<Dovan&>(device);
    adapter.PurgeReceiveBuffer();

    ConfigPacket request;
    request.SetData(settings);
    request.SetCommand(anyId ? CommandReadAnyId : CommandReadById);
    SendPacket(request, device);

    // The line echoes what was sent: the first 17 bytes back are the request itself.
    if (checkLine) {
        ConfigPacket onWire = request;
        ReverseBits(onWire.data(), onWire.data() + ConfigPacket::kSize);
        const Dovan::Echo echo = adapter.ReadEcho(onWire.data(), ConfigPacket::kSize);
        if (echo != Dovan::Echo::same) {
            throw Dovan::ForeignLineError(echo == Dovan::Echo::none ? AdapterFault::noEcho
                                                                    : AdapterFault::otherEcho);
        }
    } else {
        ConfigPacket echo;
        device.Read(echo.data(), ConfigPacket::kSize);
    }

    ConfigPacket reply(kUnansweredChecksum);
    device.Read(reply.data(), ConfigPacket::kSize);
    ReverseBits(reply.data(), reply.data() + ConfigPacket::kSize);
    if (!reply.HasValidChecksum()) {
        throw Dovan::ReadError();
    }
    return reply;
}

void ProgramableServo::WriteSettings() {
    ConfigPacket packet;
    packet.SetData(settings);

    const ConfigPacket before = ReadSettings(false);
    if (before[2] != packet[2]) {
        throw CompatibilityError("");
    }
    // The servo keeps its own second ID value.
    packet[3] = before[3];
    packet[4] = before[4];
    packet.SetCommand(CommandWrite);
    SendPacket(packet, device);

    platform::Sleep(kWriteToReadBackMs);

    const ServoSettings readBack = ReadSettings(false).Data();
    if (!(readBack == settings)) {
        throw Dovan::WriteError();
    }
    settings = readBack;
    recall = readBack;
}

void ProgramableServo::ApplySettings() {
    ConfigPacket packet;
    packet.SetData(settings);
    packet.SetCommand(CommandApply);
    SendPacket(packet, device);
}

void ProgramableServo::RestoreDefaults() {
    ConfigPacket packet;
    packet.SetData(settings);
    packet.SetCommand(CommandDefaults);
    SendPacket(packet, device);
    platform::Sleep(kBetweenDefaultPacketsMs);
    packet.SetCommand(CommandNone);
    SendPacket(packet, device);
}

void ProgramableServo::SaveToFile(const std::string& path) const {
    platform::ReplacingFile file(path);
    file.Write(settings.Bytes(), sizeof(ServoSettings));
    file.Commit();
}

void ProgramableServo::LoadFromFile(const std::string& path) {
    TakeFileSettings(ReadSettingsFile(path));
}

ServoSettings ProgramableServo::ReadSettingsFile(const std::string& path) {
    // One byte more than a block, to tell a settings file from a longer file of anything else.
    unsigned char bytes[sizeof(ServoSettings) + 1];
    platform::File file = platform::File::OpenForReading(path);
    const std::size_t got = file.Read(bytes, sizeof bytes);
    file.Close();
    // A short file would leave part of the block undefined, and a longer one is no settings file
    // (a mistyped name must not reprogram a servo): nothing of either is taken.
    if (got != sizeof(ServoSettings)) {
        throw platform::FileError(platform::FileError::Cause::other, path);
    }
    ServoSettings loaded;
    std::memcpy(loaded.Bytes(), bytes, sizeof(ServoSettings));
    return loaded;
}

void ProgramableServo::TakeFileSettings(const ServoSettings& fromFile) {
    ServoSettings taken = fromFile;
    taken.idByte = settings.idByte;
    std::memcpy(taken.idWord, settings.idWord, sizeof(taken.idWord));
    settings = taken;
}
