/*
 * Converts between UTF-8 and UTF-16 with the system's calls in two passes: one that only measures
 * the length, then one that fills a string of that size.
 */
#include "Utf16.h"

#include "WindowsApi.h"

namespace platform {

namespace {

std::optional<std::wstring> ToUtf16(std::string_view utf8, DWORD flags) {
    // Returns early on empty text, since a zero-length conversion reports failure.
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, bytes that are not UTF-8 give length 0, so WidenExactly returns
    // nothing.
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring result(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, result.data(), length);
    return result;
}

} // namespace

std::wstring Widen(std::string_view utf8) {
    // Without flags, invalid bytes become replacement characters.
    return ToUtf16(utf8, 0).value_or(std::wstring());
}

std::optional<std::wstring> WidenExactly(std::string_view utf8) {
    return ToUtf16(utf8, MB_ERR_INVALID_CHARS);
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

} // namespace platform
