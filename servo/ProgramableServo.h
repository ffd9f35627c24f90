#pragma once

#include "servo/ConfigPacket.h"
#include "servo/ServoSettings.h"

#include <string>

class ComDevice;

// The record of the servo the tool works with: its current settings, the settings as last read
// from or confirmed on the servo, and the device through which it is reached. Every operation
// leaves the record as it was when it throws.
class ProgramableServo {
public:
    explicit ProgramableServo(ComDevice& device);
    virtual ~ProgramableServo() = default;

    // Asks the servo with the record's ID, or any servo, for its settings and returns the reply,
    // whose bytes 1..15 are the servo's block. Needs a Dovan as device (std::bad_cast otherwise).
    // checkLine: the line's echo of the request must begin at once and match it, or the line is
    // not the adapter's (Dovan::ForeignLineError); without it, the echo is read and not looked at.
    ConfigPacket ReadSettings(bool anyId, bool checkLine = false);
    // Writes the settings and verifies them by reading them back; on success both blocks hold
    // the block read back.
    void WriteSettings();
    // Sends the settings for the servo to use at once, without storing them.
    void ApplySettings();
    // Tells the servo to restore its factory settings.
    void RestoreDefaults();

    // Writes the 15 bytes of the settings to a file, replacing it only once the new one is whole.
    void SaveToFile(const std::string& path) const;
    // Takes the settings from a file of exactly 15 bytes, except the ID (bytes 1..3), which stays.
    // Anything else (another size, a folder, a pipe, a device) is refused with a FileError and
    // loads nothing.
    void LoadFromFile(const std::string& path);
    // A settings file's block as it stands in the file, ID included; refused as LoadFromFile
    // refuses it.
    static ServoSettings ReadSettingsFile(const std::string& path);
    // Takes a block read from a file as LoadFromFile does: everything but the record's ID.
    void TakeFileSettings(const ServoSettings& fromFile);

    ServoSettings settings;
    ServoSettings recall;
    ComDevice& device;
};
