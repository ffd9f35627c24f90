#pragma once

#include "res/ResourceTypes.h"

#include <string>
#include <string_view>

// The "&" in the text of a control or a menu item, by the Windows dialog manager's rule, which
// every backend reads texts by: "&x" marks x as the mnemonic that Alt with x reaches, and shows an
// underlined x; "&&" shows a plain "&".

namespace framework {

// Whether a control of this kind shows a text of its own (a button's caption, a label), rather
// than taking its name from a label beside it (an edit box, a list, a slider, a picture).
bool HasOwnText(res::ControlKind kind);

// Whether the control's text marks a mnemonic: it shows a text of its own, and its style does not
// show "&" as it stands.
bool MarksMnemonic(const res::Control& control);

// A text as it is read: "&x" shows x, "&&" shows "&".
std::string WithoutMnemonic(std::string_view text);

// The control's text as it is read: without its "&" marks, where it has them.
std::string ReadableText(const res::Control& control, std::string_view text);

// The character that "&" marks in a text, or 0 where there is none; for UTF-8 and UTF-16 texts.
template <typename Char> Char MnemonicOf(std::basic_string_view<Char> text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == Char('&')) {
            if (text[i + 1] != Char('&')) {
                return text[i + 1];
            }
            ++i;
        }
    }
    return Char(0);
}

} // namespace framework
