// What only the Windows backend's dialogs have: the system menu, the window messages that reach
// the framework (close, drag icon, painting), driven through the window driver.

#include "framework/CMenu.h"
#include "framework/Icon.h"
#include "framework/win32/IconResource.h"
#include "framework/win32/WindowsApi.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

constexpr unsigned kAboutItem = 0x0010;

TEST(DialogWindowTest, SystemMenuItemsGiveTheirIdsToHandleSystemCommand) {
    RecordingUi ui;
    Recording<MainTemplateDialog> dialog;
    EXPECT_EQ(dialog.GetSystemMenu(false), nullptr) << "no window, no menu";
    ui.script = [&](framework::CDialog&) {
        framework::CMenu* menu = dialog.GetSystemMenu(false);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(dialog.GetSystemMenu(false), menu) << "one object for the window's menu";
        HMENU system = GetSystemMenu(dialog.GetSafeHwnd(), FALSE);
        const int before = GetMenuItemCount(system);
        EXPECT_TRUE(menu->AppendMenu(framework::MF_SEPARATOR));
        EXPECT_TRUE(menu->AppendMenu(framework::MF_STRING, kAboutItem, "Über"));
        EXPECT_EQ(GetMenuItemCount(system), before + 2);
        wchar_t text[16] = {};
        GetMenuStringW(system, kAboutItem, text, 16, MF_BYCOMMAND);
        EXPECT_STREQ(text, L"\u00DCber");

        PostMessageW(dialog.GetSafeHwnd(), WM_SYSCOMMAND, kAboutItem, 0);
        window_driver::Wait(50);
        EXPECT_EQ(dialog.events, Strings{"SystemCommand 16"});
        EXPECT_FALSE(dialog.IsEnded());
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// The client area below the menu bar has the main template's size in the dialog's font.
void ExpectTheMainTemplatesClientArea(HWND window) {
    RECT expected{0, 0, 466, 314};
    MapDialogRect(window, &expected);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

// A move to a monitor of another density: the window goes where the system suggests, and its
// client area below the menu bar is the template's in the dialog's font, whatever size the
// suggestion had (here one and a half times the window, with the font left as it was).
TEST(DialogWindowTest, AMoveToAnotherDensityTakesTheSuggestedPlaceAndKeepsTheTemplatesArea) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](framework::CDialog&) {
        HWND window = dialog.GetSafeHwnd();
        RECT before{};
        GetWindowRect(window, &before);
        RECT suggested{before.left + 40, before.top + 30,
                       before.left + 40 + (before.right - before.left) * 3 / 2,
                       before.top + 30 + (before.bottom - before.top) * 3 / 2};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        window_driver::Wait(50);
        RECT after{};
        GetWindowRect(window, &after);
        EXPECT_EQ(after.left, suggested.left);
        EXPECT_EQ(after.top, suggested.top);
        ExpectTheMainTemplatesClientArea(window);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

TEST(DialogWindowTest, CloseMessageTakesTheCloseBoxesWay) {
    RecordingUi ui;
    Recording<NumbersDialog> dialog;
    ui.script = [&](framework::CDialog&) {
        PostMessageW(dialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
        window_driver::Wait(50);
    };
    EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
    EXPECT_EQ(dialog.events, (Strings{"SystemCommand 61536", "CloseWithCancel"}));
}

TEST(DialogWindowTest, TheWindowShowsItsIconAndGivesItAsDragIcon) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    const framework::HICON icon = framework::LoadIconW(res::IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->largeIcon, nullptr);
    ASSERT_NE(icon->smallIcon, nullptr);
    ui.script = [&](framework::CDialog&) {
        HWND window = dialog.GetSafeHwnd();
        dialog.SetIcon(icon, true);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0)),
                  icon->largeIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)),
                  icon->largeIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
                  icon->smallIcon);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// Paints as the main window does when it is minimised: the background, then the icon.
class PaintingDialog : public MainTemplateDialog {
public:
    void PaintWindow() override {
        EraseBackground();
        drawn.push_back(DrawIcon(4, 4, framework::LoadIconW(res::IDR_MAINFRAME)));
    }
    std::vector<bool> drawn;
};

TEST(DialogWindowTest, PaintingDrawsOnlyWhilePaintWindowRuns) {
    RecordingUi ui;
    PaintingDialog dialog;
    ui.script = [&](framework::CDialog&) {
        EXPECT_FALSE(dialog.DrawIcon(0, 0, framework::LoadIconW(res::IDR_MAINFRAME)))
            << "outside a paint";
        dialog.drawn.clear();
        InvalidateRect(dialog.GetSafeHwnd(), nullptr, TRUE);
        UpdateWindow(dialog.GetSafeHwnd());
        EXPECT_EQ(dialog.drawn, std::vector<bool>{true});
        const framework::Rect client = dialog.GetClientRect();
        RECT native{};
        GetClientRect(dialog.GetSafeHwnd(), &native);
        EXPECT_EQ(client.Width(), native.right);
        EXPECT_EQ(client.Height(), native.bottom);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// The menu bar takes its room above the template's client area, which keeps its size.
TEST(DialogWindowTest, TheMenuBarLeavesTheClientAreaItsTemplateSize) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](framework::CDialog&) {
        HWND window = dialog.GetSafeHwnd();
        ASSERT_NE(GetMenu(window), nullptr);
        ExpectTheMainTemplatesClientArea(window);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

} // namespace

// The file dialogs' library, and the several MiB that it loads in turn, come only with the first
// file dialog: a program that has made and shown its windows has not loaded it.
TEST(DialogWindowTest, TheFileDialogsLibraryIsNotLoadedWithTheProgram) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    bool shown = false;
    ui.script = [&](framework::CDialog&) {
        shown = dialog.GetSafeHwnd() != nullptr;
        EXPECT_EQ(GetModuleHandleW(L"comdlg32.dll"), nullptr);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_TRUE(shown);
}
