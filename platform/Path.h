#pragma once

#include <filesystem>
#include <string>

// The program keeps every path as UTF-8 in a std::string. These two are the one place where such
// a string meets std::filesystem: on Windows a narrow path there is read in the C library's code
// page, not as UTF-8, so the conversion goes through char8_t both ways. On POSIX systems a path is
// bytes, and bytes that are no valid UTF-8 pass through unchanged.

namespace platform {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

} // namespace platform
