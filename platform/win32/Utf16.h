#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Windows API speaks UTF-16; the framework and the program speak UTF-8. These convert at the
// boundary; invalid input becomes the replacement character rather than an empty text.

namespace platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// For a file's path: text that is no UTF-8 gives nothing, since a replacement character in its
// place could name another file.
std::optional<std::wstring> WidenExactly(std::string_view utf8);

} // namespace platform
