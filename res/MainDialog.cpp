/*
 * Describes the main window as constant data for the dialog framework. The left column holds the
 * radio pairs, the middle column the position slider and the setting rows of read-only value box
 * and slider, and the right column the ID boxes and the command buttons. The array order is the
 * tab order, so moving a row also moves its place in the Tab sequence. The menu is named only by
 * its id, so FindMenu(IDR_MENU) supplies it. The captions for the settings come from
 * MainDialogTexts.h, so that other code can show a setting in the same words.
 */
#include "res/MainDialogTexts.h"
#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"

// The main window's template. One row per control, in tab order; the texts of the three languages
// side by side, here or, for the captions that name a setting, in MainDialogTexts.h.

namespace res {

namespace {

using enum ControlKind;
using namespace style;
using namespace main_dialog;

// A parameter row's value box: read-only, right-aligned, no tab stop.
constexpr unsigned kValueBox = ReadOnly | AlignRight | Border | AutoHScroll;
// Setting sliders take the Tab key and draw their ticks above the channel only, one at each
// tick-frequency step; the value box beside each slider is read-only, so the slider is the control
// the user moves.
constexpr unsigned kSettingSlider = AutoTicks | TicksTop | TabStop;
// Group on the first radio of a pair starts a new radio group. The group box after each pair
// carries Group as well, which ends that group, so Reverse and Servo Type, for example, switch
// independently. Only the first radio has TabStop: Tab lands on the group, and the arrow keys move
// within it.
constexpr unsigned kFirstRadio = Auto | Group | TabStop;

// Coordinates are in dialog units, and every parameter row lines up the same way. The label ends
// at x 132 (84 plus 48), the value box spans 138 to 178 and the unit starts at 186. The slider
// spans 222 to 366, inside a group box from 84 to 372. The right column's buttons start at x 384
// and, 78 wide, end at 462, within the dialog's width of 466.
constexpr Control kControls[] = {
    // Left column: channel and the five two-way switches.
    {kNoId, Label, 0, {12, 6, 54, 8}, kChannel},
    {IDC_CHANNEL, DropDownList, VScroll | TabStop, {12, 18, 54, 12}, {}},
    {IDC_REVERSE_NORMAL,
     RadioButton,
     kFirstRadio,
     {13, 54, 54, 10},
     {"Normal", "Normal", "ノーマル"}},
    {IDC_REVERSE_REVERSE, RadioButton, Auto, {13, 66, 54, 10}, {"Reverse", "Reverse", "リバース"}},
    {kNoId, GroupBox, Group, {6, 42, 66, 42}, kReverse},
    {IDC_TYPE_NORMAL,
     RadioButton,
     kFirstRadio,
     {13, 108, 54, 10},
     {"Normal", "Normal", "ノーマル"}},
    {IDC_TYPE_RETRACTABLE,
     RadioButton,
     Auto,
     {13, 120, 54, 10},
     {"Retractable", "EZFW", "リトラクタブル"}},
    {kNoId, GroupBox, Group, {6, 96, 66, 42}, kServoType},
    {IDC_SOFT_START_ON, RadioButton, kFirstRadio, {13, 162, 54, 10}, {"ON", "Ein", "ON"}},
    {IDC_SOFT_START_OFF, RadioButton, Auto, {13, 174, 54, 10}, {"OFF", "Aus", "OFF"}},
    {kNoId, GroupBox, Group, {6, 150, 66, 42}, kSoftStart},
    {IDC_STOP_FREE, RadioButton, kFirstRadio, {13, 216, 54, 10}, {"Free", "Frei", "フリー"}},
    {IDC_STOP_HOLD, RadioButton, Auto, {13, 228, 54, 8}, {"Hold", "Hold", "ホールド"}},
    {kNoId, GroupBox, Group, {6, 204, 66, 42}, kStopMode},
    {IDC_SMOOTHER_ON, RadioButton, kFirstRadio, {13, 270, 54, 10}, {"ON", "Ein", "ON"}},
    {IDC_SMOOTHER_OFF, RadioButton, Auto, {13, 282, 54, 10}, {"OFF", "Aus", "OFF"}},
    {kNoId, GroupBox, Group, {6, 258, 66, 42}, kSmoother},

    // Middle column: the position slider and its scale.
    {IDC_POSITION_SLIDER, Slider, TicksBoth | SelectionRange | TabStop, {96, 18, 264, 30}, {}},
    {kNoId, Label, 0, {141, 10, 33, 8}, {"100%", "100%", "100%"}},
    {kNoId, Label, 0, {225, 10, 27, 8}, {"0%", "0%", "0%"}},
    {kNoId, Label, 0, {304, 10, 32, 8}, {"100%", "100%", "100%"}},
    {kNoId, GroupBox, 0, {84, 0, 288, 54}, {"Servo Position", "Servo Position", "サーボ位置"}},

    // Middle column: the parameter rows (label, value box, unit, slider).
    {kNoId, Label, AlignRight, {84, 68, 48, 8}, kNeutralOffset},
    {IDC_NEUTRAL_TEXT, Edit, kValueBox, {138, 66, 40, 14}, {}},
    {kNoId, Label, 0, {186, 68, 36, 8}, kDegree},
    {IDC_NEUTRAL_SLIDER, Slider, kSettingSlider, {222, 60, 144, 24}, {}},

    {IDC_SPEED_ENABLE, CheckBox, Auto | TabStop, {96, 110, 35, 10}, {"Enable", "aktiv", "有効"}},
    {IDC_SPEED_TEXT, Edit, kValueBox, {138, 108, 40, 14}, {}},
    {IDC_SPEED_UNIT, Label, 0, {186, 110, 36, 8}, {"sec/60deg", "Sek./45°", "秒/60度"}},
    {IDC_SPEED_SLIDER, Slider, kSettingSlider, {222, 102, 144, 24}, {}},
    {kNoId, GroupBox, 0, {84, 90, 288, 42}, kSpeedControl},

    {kNoId, Label, AlignRight, {84, 146, 48, 8}, kDeadBand},
    {IDC_DEAD_BAND_TEXT, Edit, kValueBox, {138, 144, 40, 14}, {}},
    {kNoId, Label, 0, {186, 146, 36, 8}, kDegree},
    {IDC_DEAD_BAND_SLIDER, Slider, kSettingSlider, {222, 138, 144, 24}, {}},

    {kNoId, Label, AlignRight, {90, 182, 36, 8}, kRight},
    {IDC_TRAVEL_RIGHT_TEXT, Edit, kValueBox, {138, 180, 40, 14}, {}},
    {kNoId, Label, 0, {186, 182, 36, 8}, kPercent},
    {IDC_TRAVEL_RIGHT_SLIDER, Slider, kSettingSlider, {222, 174, 144, 24}, {}},

    {kNoId, Label, AlignRight, {90, 206, 36, 8}, kLeft},
    {IDC_TRAVEL_LEFT_TEXT, Edit, kValueBox, {138, 204, 40, 14}, {}},
    {kNoId, Label, 0, {186, 206, 36, 8}, kPercent},
    {IDC_TRAVEL_LEFT_SLIDER, Slider, kSettingSlider, {222, 198, 144, 24}, {}},
    {kNoId, GroupBox, 0, {84, 168, 288, 60}, kTravelAdjust},

    {kNoId, Label, AlignRight, {84, 242, 48, 8}, kBoost},
    {IDC_BOOST_TEXT, Edit, kValueBox, {138, 240, 40, 14}, {}},
    {kNoId, Label, 0, {186, 242, 36, 8}, kMicroseconds},
    {IDC_BOOST_SLIDER, Slider, kSettingSlider, {222, 234, 144, 24}, {}},

    {kNoId, Label, AlignRight, {84, 266, 48, 8}, kDamperFactor},
    {IDC_DAMPER_TEXT, Edit, kValueBox, {138, 264, 40, 14}, {}},
    {kNoId, Label, 0, {186, 266, 36, 8}, kMilliseconds},
    {IDC_DAMPER_SLIDER, Slider, kSettingSlider, {222, 258, 144, 24}, {}},

    {kNoId, Label, AlignRight, {84, 290, 48, 8}, kStretcherGain},
    {IDC_STRETCHER_TEXT, Edit, kValueBox, {138, 288, 40, 14}, {}},
    {kNoId, Label, 0, {186, 290, 36, 8}, kPercentPerDegree},
    {IDC_STRETCHER_SLIDER, Slider, kSettingSlider, {222, 282, 144, 24}, {}},

    // Right column: the ID and the servo commands.
    {IDC_ID_BYTE, Edit, ReadOnly | Border | TabStop, {390, 24, 24, 14}, {}},
    {IDC_ID_WORD, Edit, ReadOnly | Border | TabStop, {420, 24, 36, 14}, {}},
    {kNoId, GroupBox, 0, {384, 12, 78, 36}, kId},
    {IDC_CONNECT, PushButton, TabStop, {384, 66, 78, 24}, {"Connect", "Lesen", "接続"}},
    {IDC_DISCONNECT,
     PushButton,
     Group | TabStop,
     {384, 108, 78, 24},
     {"Disconnect", "Verbindung trennen", "切断"}},
    {IDC_WRITE, PushButton, TabStop, {384, 150, 78, 24}, {"Write", "Schreiben", "書き込み"}},
    {IDC_RECALL, PushButton, Group | TabStop, {384, 192, 78, 24}, {"Recall", "Zurück", "元に戻す"}},
};

// The same in every language, so that the selected index is the channel index.
constexpr const char* kChannels[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",   "9",
                                     "10", "11", "12", "13", "14", "15", "16", "DG1", "DG2"};

// Pairs the channel names with the drop-down list, so the controlId must equal that list's id in
// kControls. With 18 names, index 15 is channel 16 and indexes 16 and 17 are the two DG entries.
constexpr ListItems kListItems[] = {{IDC_CHANNEL, kChannels}};

} // namespace

// The extern declaration gives the const object external linkage, so the dialog list in
// Resources.cpp can point to it.
extern const Dialog mainDialog;
// The height of 314 leaves a margin below the lowest control: the stretcher slider ends at y 306
// (282 plus 24).
const Dialog mainDialog{
    .id = IDD_TARNWICK_DIALOG,
    .title = {"Orvane Tarnwick", "Orvane Tarnwick", "Orvane Tarnwick"},
    .width = 466,
    .height = 314,
    .font = "MS Shell Dlg",
    .pointSize = 8,
    .menu = IDR_MENU,
    .windowStyle = window::MinimizeBox | window::AppWindow,
    .controls = kControls,
    .listItems = kListItems,
};

} // namespace res
