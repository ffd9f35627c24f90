// The yardstick for the program's start-up on Windows: a minimal Win32 dialog program, built the
// same way, whose dialog (a label and a button, in the dialog font) comes from an in-memory
// template. It prints the time at which the dialog was shown and its peak working set, and ends.

#include "bench/Win32Probe.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace {

// A dialog template as the system reads it: 16-bit words, each item on a 32-bit boundary.
class TemplateWriter {
public:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(std::wstring_view text) {
        for (const wchar_t c : text) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignToDword() {
        if (words_.size() % 2 != 0) {
            Word(0);
        }
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass,
              std::wstring_view text) {
        AlignToDword();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0); // extended style
        for (const short value : {x, y, cx, cy}) {
            Word(static_cast<WORD>(value));
        }
        Word(id);
        Word(0xFFFF); // a predefined class, by its atom
        Word(windowClass);
        Text(text);
        Word(0); // no creation data
    }
    const DLGTEMPLATE* Template() const {
        return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
    }

private:
    std::vector<WORD> words_;
};

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

} // namespace

int main() {
    TemplateWriter writer;
    writer.Dword(DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    writer.Dword(0); // extended style
    writer.Word(2);  // items
    // x, y, width, height in dialog units
    writer.Word(0);
    writer.Word(0);
    writer.Word(80);
    writer.Word(44);
    writer.Word(0); // no menu
    writer.Word(0); // the dialog class
    writer.Text(L"Minimal");
    writer.Word(8);
    writer.Text(L"MS Shell Dlg");
    writer.Item(SS_LEFT, 7, 7, 66, 8, 0xFFFF, kStaticClass, L"Hello");
    writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 15, 22, 50, 14, IDOK, kButtonClass, L"OK");

    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), writer.Template(), nullptr,
                                             DialogProc, 0);
    if (dialog == nullptr) {
        return 1;
    }
    ShowUntilPainted(dialog);
    ReportShown();
    DestroyWindow(dialog);
    return 0;
}
