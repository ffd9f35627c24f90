#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <cstdint>
#include <string>

namespace platform {

namespace {

// File names on this platform are UTF-8, whatever the process's locale.
std::string ToUtf8(const wchar_t* text) {
    std::string result;
    for (; *text != L'\0'; ++text) {
        const auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | c >> 6);
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | c >> 12);
            result += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | c >> 18);
            result += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            result += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

} // namespace

HMODULE LoadLibraryW(const wchar_t* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    const std::string name = ToUtf8(fileName);
    if (name.empty()) {
        return nullptr;
    }
    // RTLD_NODELETE keeps the module mapped for good, as a library loaded for the whole run should.
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(module, name);
}

} // namespace platform
