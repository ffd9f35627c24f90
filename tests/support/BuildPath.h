#pragma once

// A path that the build wrote into a test program, in the system's own form. CMake writes it in
// UTF-8, which Windows' narrow calls would read in the system's code page; and under Wine a path
// of this machine lies on drive Z:.

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path BuildPath(std::string_view utf8) {
    std::filesystem::path path(std::u8string(utf8.begin(), utf8.end()));
#ifdef _WIN32
    if (path.native().starts_with(L'/')) {
        path = L"Z:" + path.native();
    }
#endif
    return path;
}
