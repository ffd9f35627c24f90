#pragma once

#include "framework/ApiNameCheck.h"

namespace framework {

class CWnd;

// Virtual keys; a letter key is its upper-case letter, a digit key its digit.
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F4 = 0x73;

// A key press on the way to a window or one of its controls, before the control sees it.
struct KeyMessage {
    unsigned virtualKey = 0; // 0: a key without a virtual key code
    bool control = false;
    bool shift = false;
    bool alt = false;
    CWnd* target = nullptr; // the control with the keyboard focus, or the window itself
    bool character = false; // the key types a character: a letter, a digit, punctuation
};

} // namespace framework
