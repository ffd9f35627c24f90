/*
 * Serialises a resource dialog into the packed extended dialog template that the dialog manager
 * reads. TemplateWriter appends each field's bytes in order, and BuildDialogTemplate writes the
 * header with the title and font, then one item per control with its style, rectangle, id, class
 * and text. KindStyle and ControlStyle turn the resource's style flags into window styles, and
 * WriteClass picks each control's class. Take pads the bytes and repacks them into DWORD storage.
 */
#include "DialogTemplate.h"

#include "WindowsApi.h"
#include "platform/win32/Utf16.h"
#include "res/ResourceLookup.h"

#include <cstring>
#include <string>

namespace framework {

namespace {

namespace style = res::style;

// The predefined classes by their atoms, and the track bar by its name.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kComboBoxAtom = 0x0085;

// Appends the template's fields in its packed layout.
class TemplateWriter {
public:
    void Word(unsigned value) { Append(static_cast<WORD>(value)); }
    void Dword(std::uint32_t value) { Append(static_cast<DWORD>(value)); }
    void Short(int value) { Append(static_cast<short>(value)); }
    void Byte(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    // Writes the text as UTF-16 code units (wchar_t is 16 bits on Windows), then a null word: "OK"
    // takes 6 bytes.
    void Text(const std::wstring& text) {
        for (wchar_t c : text) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    // The 0xFFFF word tells the reader that the next word is an ordinal, here a class atom, and
    // not the first character of a name.
    void Ordinal(WORD value) {
        Word(0xFFFF);
        Word(value);
    }
    // Each item starts on a DWORD boundary.
    void AlignToDword() {
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }
    // Pads first so that the byte count is a multiple of 4 and memcpy fills the words exactly: 10
    // bytes become 12, copied into 3 words.
    std::vector<std::uint32_t> Take() {
        AlignToDword();
        std::vector<std::uint32_t> aligned(bytes_.size() / 4);
        std::memcpy(aligned.data(), bytes_.data(), bytes_.size());
        return aligned;
    }

private:
    // Copies the value's bytes through a buffer in the machine's byte order, so nothing is stored
    // at an unaligned address.
    template <typename T> void Append(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    }
    std::vector<std::uint8_t> bytes_;
};

bool Has(const res::Control& control, unsigned flag) {
    return (control.style & flag) != 0;
}

// Maps the resource's flags to the class's own styles for each kind, and a kind not listed gets 0.
// AlignRight gives SS_RIGHT only to labels and ES_RIGHT to value boxes.
std::uint32_t KindStyle(const res::Control& control) {
    const std::uint32_t align = Has(control, style::AlignRight) ? SS_RIGHT : SS_LEFT;
    switch (control.kind) {
    case res::ControlKind::Label:
        return align | (Has(control, style::NoPrefix) ? SS_NOPREFIX : 0);
    case res::ControlKind::GroupBox:
        return BS_GROUPBOX;
    case res::ControlKind::Picture:
        return SS_ICON;
    case res::ControlKind::Edit:
        return (Has(control, style::AlignRight) ? ES_RIGHT : ES_LEFT) |
               (Has(control, style::ReadOnly) ? ES_READONLY : 0) |
               (Has(control, style::Border) ? WS_BORDER : 0) |
               (Has(control, style::AutoHScroll) ? ES_AUTOHSCROLL : 0);
    case res::ControlKind::PushButton:
        return Has(control, style::DefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    case res::ControlKind::CheckBox:
        return Has(control, style::Auto) ? BS_AUTOCHECKBOX : BS_CHECKBOX;
    case res::ControlKind::RadioButton:
        return Has(control, style::Auto) ? BS_AUTORADIOBUTTON : BS_RADIOBUTTON;
    case res::ControlKind::DropDownList:
        return CBS_DROPDOWNLIST | (Has(control, style::VScroll) ? WS_VSCROLL : 0);
    // A slider is always horizontal; without TicksBoth its ticks are on top.
    case res::ControlKind::Slider:
        return TBS_HORZ | (Has(control, style::AutoTicks) ? TBS_AUTOTICKS : 0) |
               (Has(control, style::TicksBoth) ? TBS_BOTH : TBS_TOP) |
               (Has(control, style::SelectionRange) ? TBS_ENABLESELRANGE : 0);
    }
    return 0;
}

// Predefined classes are written as ordinals of their atoms. The track bar has no atom here, so
// its class name is written as text.
void WriteClass(TemplateWriter& writer, res::ControlKind kind) {
    switch (kind) {
    case res::ControlKind::Label:
    case res::ControlKind::Picture:
        writer.Ordinal(kStaticAtom);
        return;
    case res::ControlKind::Edit:
        writer.Ordinal(kEditAtom);
        return;
    case res::ControlKind::GroupBox:
    case res::ControlKind::PushButton:
    case res::ControlKind::CheckBox:
    case res::ControlKind::RadioButton:
        writer.Ordinal(kButtonAtom);
        return;
    case res::ControlKind::DropDownList:
        writer.Ordinal(kComboBoxAtom);
        return;
    case res::ControlKind::Slider:
        writer.Text(TRACKBAR_CLASSW);
        return;
    }
}

} // namespace

// The style has no WS_VISIBLE, so the window is created hidden and the modal loop shows it.
std::uint32_t DialogStyle(const res::Dialog& dialog) {
    // The font the template names, as it names it: "MS Shell Dlg" is the narrower Microsoft Sans
    // Serif on Western Windows, which the labels were fitted to. DS_SHELLFONT would swap in
    // "MS Shell Dlg 2" (Tahoma), in which some of them wrap and are cut.
    std::uint32_t result =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_3DLOOK;
    if ((dialog.windowStyle & res::window::MinimizeBox) != 0) {
        result |= WS_MINIMIZEBOX;
    }
    return result;
}

std::uint32_t DialogExtendedStyle(const res::Dialog& dialog) {
    return (dialog.windowStyle & res::window::AppWindow) != 0 ? WS_EX_APPWINDOW : 0;
}

// Every control is a visible child, and the kind's own styles are added to it.
std::uint32_t ControlStyle(const res::Control& control) {
    return WS_CHILD | WS_VISIBLE | (Has(control, style::TabStop) ? WS_TABSTOP : 0) |
           (Has(control, style::Group) ? WS_GROUP : 0) | KindStyle(control);
}

std::vector<std::uint32_t> BuildDialogTemplate(const res::Dialog& dialog, res::Language language) {
    TemplateWriter writer;
    writer.Word(1);      // dlgVer
    writer.Word(0xFFFF); // signature: the extended template
    writer.Dword(0);     // helpID
    writer.Dword(DialogExtendedStyle(dialog));
    writer.Dword(DialogStyle(dialog));
    // The item count is a 16-bit field and must match the number of items written below.
    writer.Word(static_cast<unsigned>(dialog.controls.size()));
    // Position 0,0: DS_CENTER in the style centres the window when it is created.
    writer.Short(0);
    writer.Short(0);
    writer.Short(dialog.width);
    writer.Short(dialog.height);
    writer.Word(0); // no menu: the backend sets its own
    writer.Word(0); // the dialog class
    writer.Text(platform::Widen(res::TextIn(dialog.title, language)));
    // Point size, weight, italic, charset and typeface are read only because DS_SETFONT is in the
    // style; without that flag they must be left out.
    writer.Word(static_cast<unsigned>(dialog.pointSize));
    writer.Word(FW_NORMAL);
    writer.Byte(0);               // not italic
    writer.Byte(DEFAULT_CHARSET); // the font's own
    writer.Text(platform::Widen(dialog.font != nullptr ? dialog.font : "MS Shell Dlg"));

    for (const res::Control& control : dialog.controls) {
        // The title, the font and a control's text can leave the stream on a word boundary, and
        // each item has to start on a DWORD boundary.
        writer.AlignToDword();
        writer.Dword(0); // helpID
        writer.Dword(0); // exStyle
        writer.Dword(ControlStyle(control));
        writer.Short(control.rect.x);
        writer.Short(control.rect.y);
        writer.Short(control.rect.width);
        writer.Short(control.rect.height);
        writer.Dword(static_cast<std::uint32_t>(control.id));
        WriteClass(writer, control.kind);
        // A picture's icon is set once the window exists: it is the framework's, not a module's.
        writer.Text(control.kind == res::ControlKind::Picture
                        ? std::wstring()
                        : platform::Widen(res::TextIn(control.text, language)));
        writer.Word(0); // no creation data
    }
    return writer.Take();
}

} // namespace framework
