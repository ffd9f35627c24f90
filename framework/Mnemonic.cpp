/*
 * Reads "&" mnemonic marks in control texts, deciding from kind and NoPrefix style whether a text
 * carries marks, and strips them.
 */
#include "Mnemonic.h"

namespace framework {

bool HasOwnText(res::ControlKind kind) {
    using res::ControlKind;
    return kind != ControlKind::Edit && kind != ControlKind::DropDownList &&
           kind != ControlKind::Slider && kind != ControlKind::Picture;
}

bool MarksMnemonic(const res::Control& control) {
    return HasOwnText(control.kind) && (control.style & res::style::NoPrefix) == 0;
}

std::string WithoutMnemonic(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "Save && E&xit" reads "Save & Exit"; a trailing lone "&" is kept.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

std::string ReadableText(const res::Control& control, std::string_view text) {
    return (control.style & res::style::NoPrefix) != 0 ? std::string(text) : WithoutMnemonic(text);
}

} // namespace framework
