#pragma once

#include <string>
#include <string_view>

// The Windows API speaks UTF-16; the framework and the program speak UTF-8. These convert at the
// boundary; invalid input becomes the replacement character rather than an empty text.

namespace platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace platform
