// The in-memory dialog templates of the Win32 backend: read back field by field as the dialog
// manager reads them, then made into real dialogs by the system's dialog manager.

#include "framework/win32/DialogTemplate.h"
#include "framework/win32/WindowsApi.h"
#include "platform/win32/Utf16.h"
#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace framework;

namespace {

// Reads the packed fields of a DLGTEMPLATEEX in order.
class TemplateReader {
public:
    // Views the words as bytes, four per element, without copying them; the vector must outlive
    // the reader.
    explicit TemplateReader(const std::vector<std::uint32_t>& data)
        : bytes_(reinterpret_cast<const std::uint8_t*>(data.data())), size_(data.size() * 4) {}

    // Copies sizeof(T) bytes with memcpy, so a field at an offset that is not a multiple of its
    // size still reads correctly. A read past the end records a failure, returns a zeroed T and
    // leaves the offset where it was, so parsing goes on and every later read fails the same way.
    template <typename T> T Read() {
        T value{};
        if (offset_ + sizeof(T) > size_) {
            ADD_FAILURE() << "read past the end at " << offset_;
            return value;
        }
        std::memcpy(&value, bytes_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }
    std::wstring Text() {
        std::wstring text;
        // Consumes words up to and including a zero terminator. The loop also stops once the
        // offset reaches the end, so an unterminated text at the end of the data gives back what
        // was read.
        for (WORD c = Read<WORD>(); c != 0 && offset_ < size_; c = Read<WORD>()) {
            text += static_cast<wchar_t>(c);
        }
        return text;
    }
    // A class or title: an ordinal after 0xFFFF, else a text; the ordinal as "#n".
    std::wstring TextOrOrdinal() {
        // The start is kept so that a first word other than 0xFFFF can be read again as the text's
        // first character. The words 0xFFFF 0x0080 give L"#128"; the words 0x0041 0x0000 give
        // L"A".
        const size_t start = offset_;
        if (Read<WORD>() == 0xFFFF) {
            return L"#" + std::to_wstring(Read<WORD>());
        }
        offset_ = start;
        return Text();
    }
    // Rounds up to the next multiple of four: offset 22 becomes 24, 24 stays 24.
    void AlignToDword() { offset_ = (offset_ + 3) & ~size_t{3}; }
    size_t Offset() const { return offset_; }
    size_t Size() const { return size_; }

private:
    const std::uint8_t* bytes_;
    size_t size_;
    size_t offset_ = 0;
};

// Only the header fields the tests compare are kept; help id, position, weight, italic and
// character set are read past.
struct Header {
    WORD version;
    WORD signature;
    DWORD exStyle;
    DWORD style;
    WORD items;
    short cx;
    short cy;
    std::wstring menu;
    std::wstring windowClass;
    std::wstring title;
    WORD pointSize;
    std::wstring face;
};

// The item's offset is taken after alignment, so the tests can check that every item starts on a
// DWORD.
struct Item {
    size_t offset;
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring windowClass;
    std::wstring title;
};

struct Parsed {
    Header header;
    std::vector<Item> items;
};

// Every read advances the offset, so these reads must follow the template's layout field by field.
// Any field read in the wrong order or width shifts everything after it.
Parsed Parse(const std::vector<std::uint32_t>& data) {
    TemplateReader reader(data);
    Parsed parsed;
    Header& h = parsed.header;
    h.version = reader.Read<WORD>();
    h.signature = reader.Read<WORD>();
    reader.Read<DWORD>(); // help id
    h.exStyle = reader.Read<DWORD>();
    h.style = reader.Read<DWORD>();
    h.items = reader.Read<WORD>();
    // The dialog's x and y.
    reader.Read<short>();
    reader.Read<short>();
    h.cx = reader.Read<short>();
    h.cy = reader.Read<short>();
    h.menu = reader.TextOrOrdinal();
    h.windowClass = reader.TextOrOrdinal();
    // The title is read as text only, never as an ordinal.
    h.title = reader.Text();
    // The font fields follow the title only when the style has DS_SETFONT; the header test checks
    // that bit.
    h.pointSize = reader.Read<WORD>();
    reader.Read<WORD>(); // weight
    reader.Read<BYTE>(); // italic
    reader.Read<BYTE>(); // character set
    h.face = reader.Text();
    // Each item begins on a DWORD boundary after the previous item's last field.
    for (WORD i = 0; i < h.items; ++i) {
        reader.AlignToDword();
        Item item{};
        item.offset = reader.Offset();
        reader.Read<DWORD>(); // help id
        reader.Read<DWORD>(); // extended style
        item.style = reader.Read<DWORD>();
        item.x = reader.Read<short>();
        item.y = reader.Read<short>();
        item.cx = reader.Read<short>();
        item.cy = reader.Read<short>();
        item.id = reader.Read<DWORD>();
        item.windowClass = reader.TextOrOrdinal();
        item.title = reader.TextOrOrdinal();
        // The creation-data size word must be zero: no extra bytes follow any item.
        EXPECT_EQ(reader.Read<WORD>(), 0) << "creation data of item " << i;
        parsed.items.push_back(item);
    }
    // The data is whole 32-bit words, so up to three bytes of padding may trail the last item, but
    // no more.
    EXPECT_LE(reader.Size() - reader.Offset(), 3u) << "bytes after the last item";
    return parsed;
}

// A template id without a resource fails the test here.
const res::Dialog& Template(unsigned id) {
    const res::Dialog* dialog = res::FindDialogTemplate(id);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Searches the items in order by id. Without a match it records a failure and returns the first
// item, so the caller's checks still run.
const Item& ItemWithId(const Parsed& parsed, int id) {
    for (const Item& item : parsed.items) {
        if (item.id == static_cast<DWORD>(id)) {
            return item;
        }
    }
    ADD_FAILURE() << "no item " << id;
    return parsed.items.front();
}

// True only when every bit of bits is set: style 0x5 has all of bits 0x4, but not all of bits 0x6.
bool HasAll(DWORD style, DWORD bits) {
    return (style & bits) == bits;
}

// Per template: the expected font face and point size, and whether WS_MINIMIZEBOX and
// WS_EX_APPWINDOW are set.
struct TemplateCase {
    unsigned id;
    const wchar_t* face;
    WORD pointSize;
    bool minimizeBox;
    bool appWindow;
};

class DialogTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(DialogTemplateTest, HeaderCarriesStylesFontAndSizeOfTheTemplate) {
    const TemplateCase& c = GetParam();
    const res::Dialog& dialog = Template(c.id);
    const Parsed parsed = Parse(BuildDialogTemplate(dialog, res::Language::English));
    const Header& h = parsed.header;
    EXPECT_EQ(h.version, 1);
    EXPECT_EQ(h.signature, 0xFFFF);
    EXPECT_EQ(h.items, dialog.controls.size());
    EXPECT_EQ(h.cx, dialog.width);
    EXPECT_EQ(h.cy, dialog.height);
    EXPECT_TRUE(HasAll(h.style, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(h.style & DS_FIXEDSYS, 0u) << "the named font, not the shell's second dialog font";
    EXPECT_EQ((h.style & WS_VISIBLE) != 0, false) << "created hidden, shown by the modal loop";
    EXPECT_EQ((h.style & WS_MINIMIZEBOX) != 0, c.minimizeBox);
    EXPECT_EQ((h.exStyle & WS_EX_APPWINDOW) != 0, c.appWindow);
    // An empty menu means the template holds a single zero word where a menu would go.
    EXPECT_EQ(h.menu, L"") << "the backend sets the menu itself";
    EXPECT_EQ(h.face, c.face);
    EXPECT_EQ(h.pointSize, c.pointSize);
}

TEST_P(DialogTemplateTest, ItemsAreDwordAlignedInTemplateOrderWithTheirIdsAndPlaces) {
    const res::Dialog& dialog = Template(GetParam().id);
    // German texts, so each item's title must be the control's German text, not the English one.
    const Parsed parsed = Parse(BuildDialogTemplate(dialog, res::Language::German));
    ASSERT_EQ(parsed.items.size(), dialog.controls.size());
    for (size_t i = 0; i < parsed.items.size(); ++i) {
        const Item& item = parsed.items[i];
        const res::Control& control = dialog.controls[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.offset % 4, 0u);
        EXPECT_EQ(item.id, static_cast<DWORD>(control.id));
        EXPECT_EQ(item.x, control.rect.x);
        EXPECT_EQ(item.y, control.rect.y);
        EXPECT_EQ(item.cx, control.rect.width);
        EXPECT_EQ(item.cy, control.rect.height);
        EXPECT_TRUE(HasAll(item.style, WS_CHILD | WS_VISIBLE));
        // Both flags must map both ways: set in the template exactly when set in the resource.
        EXPECT_EQ((item.style & WS_TABSTOP) != 0, (control.style & res::style::TabStop) != 0);
        EXPECT_EQ((item.style & WS_GROUP) != 0, (control.style & res::style::Group) != 0);
        if (control.kind != res::ControlKind::Picture) {
            EXPECT_EQ(platform::Narrow(item.title),
                      res::TextIn(control.text, res::Language::German));
        }
    }
}

// The about box alone asks for another face and point size; only the main dialog has a minimize
// box and an application window.
INSTANTIATE_TEST_SUITE_P(
    Templates, DialogTemplateTest,
    ::testing::Values(TemplateCase{res::IDD_TARNWICK_DIALOG, L"MS Shell Dlg", 8, true, true},
                      TemplateCase{res::IDD_ID_INPUT, L"MS Shell Dlg", 8, false, false},
                      TemplateCase{res::IDD_ABOUTBOX, L"MS UI Gothic", 9, false, false}));

// A zero type mask with a zero type makes the type check always pass, leaving only the flags to
// test.
struct ControlCase {
    unsigned dialog;
    int id;
    const wchar_t* windowClass;
    DWORD typeMask; // the bits that hold the control's type
    DWORD type;
    DWORD flags; // further bits the control must have
};

class ControlStyleTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlStyleTest, ControlIsOfItsClassWithTheStylesTheTemplateAsksFor) {
    const ControlCase& c = GetParam();
    const Parsed parsed = Parse(BuildDialogTemplate(Template(c.dialog), res::Language::English));
    const Item& item = ItemWithId(parsed, c.id);
    EXPECT_EQ(item.windowClass, c.windowClass);
    EXPECT_EQ(item.style & c.typeMask, c.type);
    EXPECT_TRUE(HasAll(item.style, c.flags)) << std::hex << item.style;
}

// Button styles keep their type in the low four bits, combo box styles in the low two.
constexpr DWORD kButtonType = 0x0F;
constexpr DWORD kComboType = 0x03;

// Built-in classes are expected as ordinals in "#n" form; the track bar is named by its class
// text.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlStyleTest,
    ::testing::Values(ControlCase{res::IDD_ID_INPUT, 1, L"#128", kButtonType, BS_DEFPUSHBUTTON, 0},
                      ControlCase{res::IDD_ID_INPUT, res::IDC_ID_ENABLE, L"#128", kButtonType,
                                  BS_AUTOCHECKBOX, 0},
                      ControlCase{res::IDD_ID_INPUT, res::IDC_ID_BYTE_EDIT, L"#129", 0, 0,
                                  WS_BORDER | ES_AUTOHSCROLL},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_CONNECT, L"#128", kButtonType,
                                  BS_PUSHBUTTON, 0},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_REVERSE_NORMAL, L"#128",
                                  kButtonType, BS_AUTORADIOBUTTON, WS_GROUP},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_CHANNEL, L"#133", kComboType,
                                  CBS_DROPDOWNLIST, WS_VSCROLL},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_NEUTRAL_TEXT, L"#129", 0, 0,
                                  ES_READONLY | ES_RIGHT | WS_BORDER},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_POSITION_SLIDER,
                                  TRACKBAR_CLASSW, 0, 0, TBS_BOTH | TBS_ENABLESELRANGE},
                      ControlCase{res::IDD_TARNWICK_DIALOG, res::IDC_NEUTRAL_SLIDER,
                                  TRACKBAR_CLASSW, 0, 0, TBS_TOP | TBS_AUTOTICKS}));

// The indices are positions in template order: item 0 of the about box is its picture, item 3 of
// the input dialog its group box.
TEST(DialogTemplateTest, GroupBoxesAndPicturesAreButtonsAndIconStatics) {
    const res::Dialog& about = Template(res::IDD_ABOUTBOX);
    const Parsed parsed = Parse(BuildDialogTemplate(about, res::Language::English));
    EXPECT_EQ(parsed.items[0].windowClass, L"#130");
    EXPECT_EQ(parsed.items[0].style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
    EXPECT_TRUE(HasAll(parsed.items[1].style, SS_NOPREFIX));

    const Parsed connect =
        Parse(BuildDialogTemplate(Template(res::IDD_ID_INPUT), res::Language::English));
    EXPECT_EQ(connect.items[3].windowClass, L"#128");
    EXPECT_EQ(connect.items[3].style & kButtonType, static_cast<DWORD>(BS_GROUPBOX));
}

// Returns FALSE for every message, so the dialog manager's default handling does all the work.
INT_PTR CALLBACK NoDialogProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::wstring ClassOf(HWND window) {
    // Names longer than 63 characters are cut to fit the buffer.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Whether this process can make windows: Wine makes none without a display (the run's desktop
// decides, and it started without one).
bool CanMakeWindows() {
    // A 1×1 hidden popup, destroyed at once; only whether it could be made matters.
    HWND probe = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr) {
        return false;
    }
    ::DestroyWindow(probe);
    return true;
}

// The dialog manager itself takes the template: every control is made, of its class, in order.
TEST(DialogTemplateTest, DialogManagerMakesEveryControlOfTheMainTemplate) {
    if (!CanMakeWindows()) {
        GTEST_SKIP() << "no display for windows";
    }
    // The template names the track bar by its class text, which must be registered before the
    // dialog manager makes that control.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    const res::Dialog& dialog = Template(res::IDD_TARNWICK_DIALOG);
    const std::vector<std::uint32_t> data = BuildDialogTemplate(dialog, res::Language::Japanese);
    // A modeless dialog without an owner; the vector of 32-bit words puts the template on a DWORD
    // boundary.
    HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                               reinterpret_cast<LPCDLGTEMPLATEW>(data.data()),
                                               nullptr, NoDialogProcedure, 0);
    ASSERT_NE(window, nullptr) << ::GetLastError();
    size_t count = 0;
    // The children are walked in z-order, which follows the template's order, and each is matched
    // to the control at the same position.
    HWND child = ::GetWindow(window, GW_CHILD);
    for (const res::Control& control : dialog.controls) {
        ASSERT_NE(child, nullptr) << "control " << count;
        const std::wstring name = ClassOf(child);
        // Class names are compared without regard to case. Labels and pictures must be Static, and
        // every kind not listed must be Button.
        switch (control.kind) {
        case res::ControlKind::Slider:
            EXPECT_EQ(_wcsicmp(name.c_str(), TRACKBAR_CLASSW), 0);
            break;
        case res::ControlKind::DropDownList:
            EXPECT_EQ(_wcsicmp(name.c_str(), L"ComboBox"), 0);
            break;
        case res::ControlKind::Edit:
            EXPECT_EQ(_wcsicmp(name.c_str(), L"Edit"), 0);
            break;
        case res::ControlKind::Label:
        case res::ControlKind::Picture:
            EXPECT_EQ(_wcsicmp(name.c_str(), L"Static"), 0);
            break;
        default:
            EXPECT_EQ(_wcsicmp(name.c_str(), L"Button"), 0);
            break;
        }
        // Controls without an id are not looked up by id.
        if (control.id != res::kNoId) {
            EXPECT_EQ(::GetDlgItem(window, control.id), child);
        }
        // Pictures, sliders and drop-down lists are left out, since their window text is not the
        // control's text.
        if (control.kind != res::ControlKind::Picture && control.kind != res::ControlKind::Slider &&
            control.kind != res::ControlKind::DropDownList) {
            wchar_t text[128] = {};
            ::GetWindowTextW(child, text, 128);
            EXPECT_EQ(platform::Narrow(text), res::TextIn(control.text, res::Language::Japanese))
                << count;
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
        ++count;
    }
    // After the last control there must be no further child window.
    EXPECT_EQ(child, nullptr) << "no control beyond the template's";
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    EXPECT_EQ(platform::Narrow(title), res::TextIn(dialog.title, res::Language::Japanese));
    ::DestroyWindow(window);
}

} // namespace
