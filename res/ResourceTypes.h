#pragma once

#include <span>

// The shapes of the user-interface resources: plain data, read by the dialog framework.

namespace res {

// One text in the three languages of the user interface. A null German or Japanese text means the
// resource exists once, in English, and serves every language.
struct Text {
    const char* en = nullptr;
    const char* de = nullptr;
    const char* ja = nullptr;
};

// The id of a control that is never addressed by id (labels, group boxes, pictures).
inline constexpr int kNoId = -1;

enum class ControlKind {
    Label,
    GroupBox,
    Picture, // shows an icon resource
    Edit,
    PushButton,
    CheckBox,
    RadioButton,
    DropDownList,
    Slider,
};

// Control style bits; only those that change how a control looks or behaves.
namespace style {
inline constexpr unsigned TabStop = 1u << 0;
inline constexpr unsigned Group = 1u << 1;         // starts a group: radio groups, arrow-key groups
inline constexpr unsigned AlignRight = 1u << 2;    // text right-aligned; left is the default
inline constexpr unsigned ReadOnly = 1u << 3;      // edits
inline constexpr unsigned Border = 1u << 4;        // edits
inline constexpr unsigned AutoHScroll = 1u << 5;   // edits scroll their text horizontally
inline constexpr unsigned DefaultButton = 1u << 6; // the push button that Enter presses
inline constexpr unsigned Auto = 1u << 7;       // check boxes and radio buttons toggle themselves
inline constexpr unsigned NoPrefix = 1u << 8;   // labels show '&' as it is
inline constexpr unsigned VScroll = 1u << 9;    // drop-down lists
inline constexpr unsigned AutoTicks = 1u << 10; // sliders: a tick at every tick frequency step
inline constexpr unsigned TicksTop = 1u << 11;  // sliders: tick marks above the channel only
inline constexpr unsigned TicksBoth = 1u << 12; // sliders: tick marks above and below
inline constexpr unsigned SelectionRange = 1u << 13; // sliders
} // namespace style

// Position and size in dialog units.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Control {
    int id = kNoId;
    ControlKind kind = ControlKind::Label;
    unsigned style = 0;
    Rect rect;
    Text text;
    unsigned icon = 0; // the icon resource a Picture shows
};

// Items that the dialog's standard initialisation adds to a drop-down list.
struct ListItems {
    int controlId = kNoId;
    std::span<const char* const> items;
};

// Window style bits of a dialog.
namespace window {
inline constexpr unsigned MinimizeBox = 1u << 0;
inline constexpr unsigned AppWindow = 1u << 1; // its own entry in the task bar
} // namespace window

struct Dialog {
    unsigned id = 0;
    Text title;
    int width = 0; // dialog units
    int height = 0;
    const char* font = nullptr;
    int pointSize = 0;
    unsigned menu = 0; // 0: no menu
    unsigned windowStyle = 0;
    std::span<const Control> controls; // in tab order
    std::span<const ListItems> listItems;
};

enum class MenuItemKind {
    Popup,   // a top-level menu; the items below it up to the next Popup belong to it
    Command, // text is the caption, then a tab and the shortcut text, if any
    Separator,
};

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    unsigned id = 0;
    Text text;
};

struct Menu {
    unsigned id = 0;
    std::span<const MenuItem> items;
};

// A key that gives a command: a virtual key (for letters the upper-case letter) with Ctrl held.
struct Accelerator {
    unsigned key = 0;
    unsigned command = 0;
};

struct AcceleratorTable {
    unsigned id = 0;
    std::span<const Accelerator> entries;
};

struct StringEntry {
    unsigned id = 0;
    Text text;
};

// One image of an icon: a PNG of res/icon/, which each backend embeds in its own way.
struct IconImage {
    int size = 0; // pixels, square
    const char* file = nullptr;
};

struct Icon {
    unsigned id = 0;
    std::span<const IconImage> images;
};

} // namespace res
