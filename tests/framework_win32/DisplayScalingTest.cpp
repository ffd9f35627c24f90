// The dialogs at the display densities that Windows users run: 96, 120 (125 %) and 144 dpi
// (150 %). A density is the system's from its start, so each runs in a program of its own: the
// parent case sets Wine's LogPixels, starts this program again for the cases below, and compares
// what they measured. The program carries the application's manifest, so it declares the same
// density awareness as the application.

#include "framework/CDialog.h"
#include "framework/MessageBox.h"
#include "framework/win32/WindowsApi.h"
#include "platform/win32/Utf16.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"
#include "support/DialogCases.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <commctrl.h>
#include <process.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kDensityVariable[] = L"TARNWICK_TEST_DPI";
constexpr wchar_t kFitsVariable[] = L"TARNWICK_TEST_FITS";

// The density that the parent asked for, or 0 outside a child run.
unsigned AskedDensity() {
    const wchar_t* value = _wgetenv(kDensityVariable);
    return value != nullptr ? static_cast<unsigned>(std::wcstoul(value, nullptr, 10)) : 0;
}

const res::Dialog& Template(unsigned id) {
    for (const res::Dialog* dialog : res::dialogs) {
        if (dialog->id == id) {
            return *dialog;
        }
    }
    throw std::runtime_error("no dialog template " + std::to_string(id));
}

RECT ClientRectIn(HWND control, HWND dialog) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// How many pixels a control's text lacks, drawn in its own font (0 when it fits): wrapped within a
// label, on one line beside the box of a check box or radio button, inside a push button's edges,
// in a group box's top line; a wrapped text that needs more lines than the control has lacks all
// of its width.
int Shortfall(HWND control, const res::Control& item, unsigned dpi) {
    const std::wstring text = TextOf(control);
    if (text.empty()) {
        return 0;
    }
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const bool noPrefix = (item.style & res::style::NoPrefix) != 0;
    int room = client.right;
    UINT format = DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0u);
    switch (item.kind) {
    case res::ControlKind::Label:
        format = DT_CALCRECT | DT_WORDBREAK | (noPrefix ? DT_NOPREFIX : 0u);
        break;
    case res::ControlKind::CheckBox:
    case res::ControlKind::RadioButton:
        room -=
            GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + GetSystemMetricsForDpi(SM_CXEDGE, dpi);
        break;
    case res::ControlKind::PushButton:
        room -= 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi);
        break;
    case res::ControlKind::GroupBox: {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        room -= 2 * metrics.tmAveCharWidth;
        break;
    }
    default:
        break;
    }
    RECT needed{0, 0, room, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (needed.bottom > client.bottom) {
        return static_cast<int>(needed.right);
    }
    return std::max(0, static_cast<int>(needed.right) - room);
}

class ScaledDialogTest : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override {
        if (AskedDensity() == 0) {
            GTEST_SKIP() << "run at each density by DisplayScaling.DialogsScaleAsAWhole";
        }
    }
};

// The dialog's font is made for the density, and every control and the dialog itself stand
// where their dialog units put them in that font: the window scales as a whole. Whether each
// text fits goes to the parent, which compares the densities.
TEST_P(ScaledDialogTest, FontAndLayoutFollowTheDensity) {
    const DialogCase& c = GetParam();
    const unsigned dpi = AskedDensity();
    ASSERT_EQ(GetDpiForSystem(), dpi) << "LogPixels did not take";
    const res::Dialog& resource = Template(c.templateId);
    LanguageScope language(c.language);
    RecordingUi ui;
    framework::CDialog dialog(c.templateId);
    std::ostringstream fits;
    ui.script = [&](framework::CDialog& d) {
        HWND window = d.GetSafeHwnd();
        EXPECT_EQ(GetDpiForWindow(window), dpi);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(resource.pointSize, static_cast<int>(dpi), 72));

        RECT size{0, 0, resource.width, resource.height};
        MapDialogRect(window, &size);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        std::size_t index = 0;
        for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT), ++index) {
            ASSERT_LT(index, resource.controls.size());
            const res::Control& item = resource.controls[index];
            // Position and size map each on their own, as the dialog manager makes controls.
            RECT expected{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
            MapDialogRect(window, &expected);
            expected.right += expected.left;
            expected.bottom += expected.top;
            const RECT actual = ClientRectIn(control, window);
            // A picture takes its icon's size at the density.
            if (item.kind == res::ControlKind::Picture) {
                expected.right = expected.left + GetSystemMetricsForDpi(framework::SM_CXICON, dpi);
                expected.bottom = expected.top + GetSystemMetricsForDpi(framework::SM_CYICON, dpi);
            }
            // A drop-down list's height is its list's; its top and width are the template's.
            const bool list = item.kind == res::ControlKind::DropDownList;
            EXPECT_EQ(actual.left, expected.left) << "control " << index;
            EXPECT_EQ(actual.top, expected.top) << "control " << index;
            EXPECT_EQ(actual.right, expected.right) << "control " << index;
            if (!list) {
                EXPECT_EQ(actual.bottom, expected.bottom) << "control " << index;
            }
            fits << c.name << '/' << index << ' ' << Shortfall(control, item, dpi) << ' '
                 << platform::Narrow(TextOf(control)) << '\n';
        }
        EXPECT_EQ(index, resource.controls.size());
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    std::ofstream(_wgetenv(kFitsVariable), std::ios::app) << fits.str();
}

INSTANTIATE_TEST_SUITE_P(EveryDialogAndLanguage, ScaledDialogTest, EveryDialogAndLanguage(),
                         DialogCaseName);

// The track bar places its ticks itself in its scaled width: evenly set ticks stay even and
// within the channel.
TEST(ScaledTrackBarTest, TicksStayEvenAndInTheChannel) {
    if (AskedDensity() == 0) {
        GTEST_SKIP() << "run at each density by DisplayScaling.DialogsScaleAsAWhole";
    }
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](framework::CDialog&) {
        dialog.positionSlider.SetRange(0, 2000);
        for (int tick : {500, 1000, 1500}) {
            dialog.positionSlider.SetTic(tick);
        }
        HWND slider = dialog.positionSlider.GetSafeHwnd();
        RECT channel{};
        SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        std::vector<int> x;
        for (WPARAM i = 0; i < 3; ++i) {
            x.push_back(static_cast<int>(SendMessageW(slider, TBM_GETTICPOS, i, 0)));
        }
        for (int position : x) {
            EXPECT_GT(position, channel.left);
            EXPECT_LT(position, channel.right);
        }
        EXPECT_NEAR(x[1] - x[0], x[2] - x[1], 1);
        EXPECT_NEAR(x[1], (channel.left + channel.right) / 2, 2) << "the middle tick";
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// The system's message box, as the application shows it: its text in the system's message font at
// the density, and whole. Looked at from a timer that its modal loop runs, then closed.
struct MessageBoxLook {
    bool seen = false;
    LONG fontHeight = 0;
    bool fits = false;
};
MessageBoxLook messageBoxLook;

BOOL CALLBACK LookAtMessageBox(HWND window, LPARAM) {
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (std::wstring(kind) != L"#32770" || IsWindowVisible(window) == FALSE) {
        return TRUE;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameW(child, kind, 16);
        const std::wstring text = TextOf(child);
        if (_wcsicmp(kind, L"Static") != 0 || text.empty()) {
            continue;
        }
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        LOGFONTW logical{};
        GetObjectW(font, sizeof logical, &logical);
        RECT client{};
        GetClientRect(child, &client);
        HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, font);
        RECT needed{0, 0, client.right, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        messageBoxLook = {true, logical.lfHeight,
                          needed.right <= client.right && needed.bottom <= client.bottom};
    }
    PostMessageW(window, WM_COMMAND, framework::IDOK, 0);
    return FALSE;
}

// A timer procedure is stdcall on 32-bit Windows, which a lambda cannot be.
void CALLBACK LookForMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), LookAtMessageBox, 0);
}

TEST(ScaledMessageBoxTest, ItsTextIsInTheMessageFontOfTheDensityAndWhole) {
    if (AskedDensity() == 0) {
        GTEST_SKIP() << "run at each density by DisplayScaling.DialogsScaleAsAWhole";
    }
    messageBoxLook = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, LookForMessageBox);
    framework::AfxMessageBox("Die Datei \"Grüße-設定.srv\" konnte nicht gelesen werden, weil sie "
                             "kürzer ist als ein Einstellungsblock.",
                             framework::MB_ICONEXCLAMATION);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(messageBoxLook.seen);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(messageBoxLook.fontHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_LT(metrics.lfMessageFont.lfHeight * 96, -8 * static_cast<LONG>(AskedDensity()))
        << "a message font of at least eight pixels at 96 dpi, grown with the density";
    EXPECT_TRUE(messageBoxLook.fits);
}

// Sets Wine's display density for the programs started while it lives, as its configuration
// does, and puts the previous settings back.
class LogPixels {
public:
    explicit LogPixels(DWORD dpi) {
        // Wine reads the first, its configuration writes the second.
        const std::pair<HKEY, const wchar_t*> keys[] = {
            {HKEY_CURRENT_CONFIG, L"Software\\Fonts"},
            {HKEY_CURRENT_USER, L"Control Panel\\Desktop"}};
        for (const auto& [root, key] : keys) {
            Saved saved{root, key};
            DWORD size = sizeof saved.value;
            saved.existed = RegGetValueW(root, key, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                                         &saved.value, &size) == ERROR_SUCCESS;
            saved_.push_back(saved);
            RegSetKeyValueW(root, key, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
        }
    }
    ~LogPixels() {
        for (const Saved& saved : saved_) {
            if (saved.existed) {
                RegSetKeyValueW(saved.root, saved.key, L"LogPixels", REG_DWORD, &saved.value,
                                sizeof saved.value);
            } else {
                RegDeleteKeyValueW(saved.root, saved.key, L"LogPixels");
            }
        }
    }
    LogPixels(const LogPixels&) = delete;
    LogPixels& operator=(const LogPixels&) = delete;

private:
    struct Saved {
        HKEY root;
        const wchar_t* key;
        bool existed = false;
        DWORD value = 0;
    };
    std::vector<Saved> saved_;
};

// Per control: how many pixels its text lacks, and the text.
using Shortfalls = std::map<std::string, std::pair<int, std::string>>;

// Runs the cases above in a program of its own at a density; what they measured.
Shortfalls RunAt(unsigned dpi, const std::filesystem::path& fits) {
    LogPixels density(dpi);
    SetEnvironmentVariableW(kDensityVariable, std::to_wstring(dpi).c_str());
    SetEnvironmentVariableW(kFitsVariable, fits.c_str());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const intptr_t status = _wspawnl(_P_WAIT, program, program,
                                     L"--gtest_filter=Scaled*:*/ScaledDialogTest.*", nullptr);
    SetEnvironmentVariableW(kDensityVariable, nullptr);
    SetEnvironmentVariableW(kFitsVariable, nullptr);
    EXPECT_EQ(status, 0) << "the cases at " << dpi << " dpi";
    Shortfalls result;
    std::ifstream in(fits);
    std::string key;
    int lacking = 0;
    std::string text;
    while (in >> key >> lacking && std::getline(in, text)) {
        result[key] = {lacking, text};
    }
    return result;
}

TEST(DisplayScaling, TheProgramDeclaresPerMonitorAwareness) {
    // What the manifest asks for where Windows scales the dialogs itself; Wine knows it too.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(DisplayScaling, DialogsScaleAsAWholeAndTextsThatFitStayWhole) {
    if (AskedDensity() != 0) {
        GTEST_SKIP() << "the parent's case";
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / ("tarnwick-dpi-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    std::map<unsigned, Shortfalls> fits;
    for (unsigned dpi : {96u, 120u, 144u}) {
        fits[dpi] = RunAt(dpi, folder / ("fits-" + std::to_string(dpi) + ".txt"));
    }
    std::filesystem::remove_all(folder);

    ASSERT_FALSE(fits[96].empty());
    for (const auto& [key, fit] : fits[96]) {
        if (fit.first > 0) {
            // The font decides this, not the density: reported, not asserted.
            std::cout << "lacks " << fit.first << " px at 96 dpi in this system's font: " << key
                      << fit.second << '\n';
            continue;
        }
        for (unsigned dpi : {120u, 144u}) {
            ASSERT_TRUE(fits[dpi].contains(key)) << key << " at " << dpi;
            // A font's pixel size is rounded at each density: one pixel is that, not a cut.
            EXPECT_LE(fits[dpi][key].first, 1)
                << key << fit.second << " is cut at " << dpi << " dpi";
        }
    }
}

} // namespace
