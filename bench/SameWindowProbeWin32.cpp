// The fair yardstick for the program's start-up on Windows: the same main window, made by a plain
// Win32 program. The window comes from the same in-memory template and the same resources; the
// code around it is what a hand-written dialog program has to have: common controls, the dialog
// from the template, and a dialog procedure that puts in what the window shows at start (the menu
// bar and its greyed items, the system menu's About item, the icons, the channel list, the
// numbers, the checked buttons, the sliders' ranges, ticks and positions, the value texts, the
// controls that are off while no servo is connected). It prints the time at which the window was
// shown and its peak working set, and ends. It does not load the driver library: that is the
// program's work, not the window's.

#include "bench/Win32Probe.h"
#include "framework/StringTable.h"
#include "framework/win32/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"
#include "ui/SettingControls.h"
#include "ui/ValueText.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using namespace res;

const Dialog* theTemplate = nullptr;
res::Language theLanguage = res::Language::English;

std::wstring Wide(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

void SetText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextW(dialog, id, Wide(text).c_str());
}

HICON LoadSizedIcon(unsigned id, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

void SetUpSlider(HWND dialog, int id, const SliderRange& range) {
    HWND slider = GetDlgItem(dialog, id);
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, range.minimum);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, range.maximum);
    SendMessageW(slider, TBM_SETTICFREQ, static_cast<WPARAM>(range.tickFrequency), 0);
}

int Position(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}

HMENU MenuBar(const Menu& menu) {
    const HMENU bar = CreateMenu();
    HMENU popup = nullptr;
    for (const MenuItem& item : menu.items) {
        const std::wstring text = Wide(res::TextIn(item.text, theLanguage));
        switch (item.kind) {
        case MenuItemKind::Popup:
            popup = CreatePopupMenu();
            AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text.c_str());
            break;
        case MenuItemKind::Separator:
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            break;
        case MenuItemKind::Command:
            AppendMenuW(popup, MF_STRING, item.id, text.c_str());
            break;
        }
    }
    return bar;
}

void AddMenus(HWND dialog) {
    const HMENU bar = MenuBar(*res::FindMenu(theTemplate->menu));
    for (const unsigned id : {ID_CONNECTION_WRITE, ID_CONNECTION_RECALL, ID_CONNECTION_DISCONNECT,
                              ID_FILE_DEFAULT, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        EnableMenuItem(bar, id, MF_BYCOMMAND | MF_GRAYED);
    }
    SetMenu(dialog, bar);
    // The dialog manager sized the window without the bar.
    RECT rect{0, 0, theTemplate->width, theTemplate->height};
    MapDialogRect(dialog, &rect);
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const HMENU system = GetSystemMenu(dialog, FALSE);
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, IDM_ABOUTBOX,
                Wide(framework::LoadStringById(IDS_ABOUTBOX)).c_str());
}

void AddIcons(HWND dialog) {
    const HICON large = LoadSizedIcon(IDR_MAINFRAME, SM_CXICON, SM_CYICON);
    SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadSizedIcon(IDR_MAINFRAME, SM_CXSMICON, SM_CYSMICON)));
    for (const Control& control : theTemplate->controls) {
        if (control.kind == ControlKind::Picture) {
            SendDlgItemMessageW(dialog, control.id, STM_SETICON, reinterpret_cast<WPARAM>(large),
                                0);
        }
    }
}

void FillControls(HWND dialog) {
    for (const ListItems& list : theTemplate->listItems) {
        for (const char* item : list.items) {
            SendDlgItemMessageW(dialog, list.controlId, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
    }
    SendDlgItemMessageW(dialog, IDC_CHANNEL, CB_SETCURSEL, 0, 0);
    SetDlgItemInt(dialog, IDC_ID_BYTE, 0, FALSE);
    SetDlgItemInt(dialog, IDC_ID_WORD, 0, FALSE);
    for (const int first :
         {IDC_REVERSE_NORMAL, IDC_STOP_FREE, IDC_TYPE_NORMAL, IDC_SMOOTHER_ON, IDC_SOFT_START_ON}) {
        CheckRadioButton(dialog, first, first + 1, first);
    }
    const bool german = value_text::SpeedPer45Degrees();
    SetText(dialog, IDC_SPEED_UNIT, value_text::SpeedUnit(german));

    // Nothing is connected: the servo's commands are off, the speed with its switch.
    for (const int id : {IDC_WRITE, IDC_RECALL, IDC_DISCONNECT, IDC_SPEED_TEXT, IDC_SPEED_SLIDER}) {
        EnableWindow(GetDlgItem(dialog, id), FALSE);
    }

    HWND position = GetDlgItem(dialog, IDC_POSITION_SLIDER);
    SendMessageW(position, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(position, TBM_SETRANGEMAX, TRUE, 2047);
    SendMessageW(position, TBM_SETPOS, TRUE, 1024);
    for (const int tick : {0, 351, 1023, 1695, 2047}) { // 0 %, and 100 % either side
        SendMessageW(position, TBM_SETTIC, 0, tick);
    }
    SetUpSlider(dialog, IDC_NEUTRAL_SLIDER, kNeutralRange);
    SetUpSlider(dialog, IDC_SPEED_SLIDER, kSpeedRange);
    SetUpSlider(dialog, IDC_DEAD_BAND_SLIDER, kDeadBandRange);
    SetUpSlider(dialog, IDC_TRAVEL_RIGHT_SLIDER, kTravelRange);
    SetUpSlider(dialog, IDC_TRAVEL_LEFT_SLIDER, kTravelRange);
    SetUpSlider(dialog, IDC_BOOST_SLIDER, kBoostRange);
    SetUpSlider(dialog, IDC_DAMPER_SLIDER, kDamperRange);
    SetUpSlider(dialog, IDC_STRETCHER_SLIDER, kStretcherRange);

    SetText(dialog, IDC_NEUTRAL_TEXT,
            value_text::NeutralOffset(Position(dialog, IDC_NEUTRAL_SLIDER)));
    SetText(dialog, IDC_SPEED_TEXT, value_text::Speed(Position(dialog, IDC_SPEED_SLIDER), german));
    SetText(dialog, IDC_DEAD_BAND_TEXT,
            value_text::DeadBand(Position(dialog, IDC_DEAD_BAND_SLIDER)));
    SetText(dialog, IDC_TRAVEL_RIGHT_TEXT,
            value_text::Travel(Position(dialog, IDC_TRAVEL_RIGHT_SLIDER)));
    SetText(dialog, IDC_TRAVEL_LEFT_TEXT,
            value_text::Travel(Position(dialog, IDC_TRAVEL_LEFT_SLIDER)));
    SetText(dialog, IDC_BOOST_TEXT, value_text::Boost(Position(dialog, IDC_BOOST_SLIDER)));
    SetText(dialog, IDC_DAMPER_TEXT, value_text::Damper(Position(dialog, IDC_DAMPER_SLIDER)));
    SetText(dialog, IDC_STRETCHER_TEXT,
            value_text::Stretcher(Position(dialog, IDC_STRETCHER_SLIDER)));
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    AddMenus(dialog);
    AddIcons(dialog);
    FillControls(dialog);
    return TRUE; // the focus on the first control that takes it
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    theTemplate = res::FindDialogTemplate(IDD_TARNWICK_DIALOG);
    theLanguage = framework::UserLanguage();
    const std::vector<std::uint32_t> dialogTemplate =
        framework::BuildDialogTemplate(*theTemplate, theLanguage);
    HWND dialog = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        nullptr, DialogProc, 0);
    if (dialog == nullptr) {
        return 1;
    }
    ShowUntilPainted(dialog);
    ReportShown();
    DestroyWindow(dialog);
    return 0;
}
