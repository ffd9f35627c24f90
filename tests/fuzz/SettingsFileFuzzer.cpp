// Loads files of arbitrary content. A file of any other size than 15 bytes is refused with a
// FileError and the record stays as it was; a file of 15 bytes gives them, except bytes 1..3 (the
// servo's ID), which keep the record's values.

#include "Require.h"
#include "device/Dovan.h"
#include "platform/File.h"
#include "servo/ProgramableServo.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One file per process, so fuzzing jobs side by side do not share it; removed at exit.
class ScratchFile {
public:
    ScratchFile()
        : path_(std::filesystem::temp_directory_path() /
                ("tarnwick-fuzz-" + std::to_string(getpid()) + ".srv")) {}
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    std::string Holding(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_.string();
    }

private:
    std::filesystem::path path_;
};

bool IsIdByte(std::size_t index) {
    return index >= 1 && index <= 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    const std::string path = file.Holding(data, size);

    ProgramableServo servo(theAdapter);
    for (std::size_t i = 0; i < sizeof(ServoSettings); ++i) {
        servo.settings.Bytes()[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    const ServoSettings before = servo.settings;

    try {
        servo.LoadFromFile(path);
    } catch (const platform::FileError&) {
        Require(size != sizeof(ServoSettings), "only a file of another size is refused");
        Require(servo.settings == before, "a refused file loads nothing");
        return 0;
    }
    Require(size == sizeof(ServoSettings), "a file of another size is refused");
    for (std::size_t i = 0; i < sizeof(ServoSettings); ++i) {
        const std::uint8_t expected = IsIdByte(i) ? before.Bytes()[i] : data[i];
        Require(servo.settings.Bytes()[i] == expected,
                "the file's 15 bytes are loaded, except the ID");
    }
    return 0;
}
