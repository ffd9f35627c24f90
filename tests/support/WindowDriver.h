#pragma once

// Drives a running dialog of the framework as its user does, and reads what its window shows, on
// whichever backend the build has: window tests call these instead of the toolkit, so that the
// same tests run on every backend. Each backend defines them in its folder (tests/support/qt/).
//
// Controls are named by their ids in the dialog's template. What these read comes from the
// toolkit's own controls, not from the framework's control classes, so the tests check what the
// user sees.

#include "framework/CDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace window_driver {

// A key by its Windows virtual-key code; a letter or a digit by its upper-case character.
struct Key {
    unsigned code;
};
inline constexpr Key kBackspace{0x08};
inline constexpr Key kTab{0x09};
inline constexpr Key kReturn{0x0D};
inline constexpr Key kEscape{0x1B};
inline constexpr Key kSpace{0x20};
inline constexpr Key kPageUp{0x21};
inline constexpr Key kPageDown{0x22};
inline constexpr Key kEnd{0x23};
inline constexpr Key kHome{0x24};
inline constexpr Key kLeft{0x25};
inline constexpr Key kUp{0x26};
inline constexpr Key kRight{0x27};
inline constexpr Key kDown{0x28};
inline constexpr Key kF1{0x70};
inline constexpr Key kF4{0x73};
constexpr Key Letter(char upperCaseOrDigit) {
    return {static_cast<unsigned>(upperCaseOrDigit)};
}

// Modifier keys held during a key press, combined with |.
using Modifiers = unsigned;
inline constexpr Modifiers kNoModifier = 0;
inline constexpr Modifiers kShift = 1;
inline constexpr Modifiers kCtrl = 2;
inline constexpr Modifiers kAlt = 4;

// Shows the window of a dialog whose modal run has begun, makes it the active window and waits
// until it is on the screen and active.
void Show(framework::CDialog& dialog);

// A click with the mouse: on a button's caption, elsewhere in the middle of the control.
void Click(framework::CDialog& dialog, int id);

// A key press and release on a control, as if it had the keyboard focus; the framework sees it
// first, as it sees every key of its window.
void PressKey(framework::CDialog& dialog, int id, Key key, Modifiers modifiers = kNoModifier);
// The same on the window itself.
void PressKey(framework::CDialog& dialog, Key key, Modifiers modifiers = kNoModifier);
// The same where the window's keyboard focus is: on its focused control, else on the window.
void PressKeyOnFocus(framework::CDialog& dialog, Key key, Modifiers modifiers = kNoModifier);

// A click on the window's close box.
void ClickCloseBox(framework::CDialog& dialog);
// Whether the dialog's window is on the screen.
bool IsShown(framework::CDialog& dialog);

// The text of an edit box, button, label or group box, or a drop-down list's selected item.
std::string Text(framework::CDialog& dialog, int id);
// Replaces an edit box's text, as the user would type it.
void SetText(framework::CDialog& dialog, int id, const std::string& text);
// The part of an edit box's text that is selected.
std::string SelectedText(framework::CDialog& dialog, int id);
bool IsReadOnly(framework::CDialog& dialog, int id);
// Whether a check box or radio button is checked.
bool IsChecked(framework::CDialog& dialog, int id);
// Checks or clears a check box or radio button as the program would: no command is given.
void SetChecked(framework::CDialog& dialog, int id, bool checked);
// A drop-down list's items, in order.
std::vector<std::string> ListItems(framework::CDialog& dialog, int id);
// A drop-down list's selected item, -1 for none.
int SelectedIndex(framework::CDialog& dialog, int id);
// Selects an item of a drop-down list as the program would: no selection change is reported.
void SelectListItem(framework::CDialog& dialog, int id, int index);

// The id of the control of this dialog that has the keyboard focus; res::kNoId when none has.
int FocusedControl(framework::CDialog& dialog);

// The window's title, and every text it shows: the title and the texts of its labels, group
// boxes and buttons.
std::string Title(framework::CDialog& dialog);
std::vector<std::string> ShownTexts(framework::CDialog& dialog);
// The titles of the window's menu bar, in order.
std::vector<std::string> MenuTitles(framework::CDialog& dialog);

// The caption of the command's item in the window's menu, "" when there is none; whether the menu
// shows it enabled; and the user choosing it (a greyed item gives nothing).
std::string MenuItemText(framework::CDialog& dialog, unsigned command);
bool IsMenuItemShownEnabled(framework::CDialog& dialog, unsigned command);
void ChooseMenuItem(framework::CDialog& dialog, unsigned command);

// The title of the menu that is open now, "" when none is; and closing it.
std::string OpenMenuTitle();
void CloseOpenMenu();

// The text on the clipboard, and putting one there.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

// What assistive technology reads of a control: the name a screen reader says for it, its role
// ("push button", "check box", "radio button", "slider", "text", "combo box"; "" for another),
// and the value it says (a slider's value as its row's value box shows it, with the unit).
std::string AccessibleName(framework::CDialog& dialog, int id);
std::string AccessibleRole(framework::CDialog& dialog, int id);
std::string AccessibleValue(framework::CDialog& dialog, int id);
// Whether the system's accessibility interface carries the names that the framework gives: Wine's
// does not (its annotation service is a stub), and reads the dialog manager's own names.
bool SystemCarriesAccessibleNames();

// Lets the window system run for this long, so timers and posted work happen.
void Wait(int milliseconds);
// Runs the action once the event loop runs again, for instance inside a dialog's own modal loop.
void RunWhenIdle(std::function<void()> action);

} // namespace window_driver
