/*
 * Describes the Connect dialog as constant data: a self-toggling check box and two bordered edit
 * boxes inside a group box, and a default OK button whose id 1 is the OK command.
 */
#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"

// The Connect dialog's template, which asks for the servo's ID.

namespace res {

namespace {

using enum ControlKind;
using namespace style;

constexpr int kOk = 1;

constexpr Control kControls[] = {
    {IDC_ID_ENABLE, CheckBox, Auto | TabStop, {18, 18, 78, 10}, {"Enable", "Unbenutzte", "有効"}},
    {IDC_ID_BYTE_EDIT, Edit, Border | AutoHScroll | TabStop, {12, 36, 40, 14}, {}},
    {IDC_ID_WORD_EDIT, Edit, Border | AutoHScroll | TabStop, {60, 36, 40, 14}, {}},
    {kNoId, GroupBox, 0, {6, 6, 102, 54}, {"ID", "ID", "ID"}},
    {kOk, PushButton, DefaultButton | TabStop, {114, 24, 50, 14}, {"OK", "OK", "OK"}},
};

} // namespace

// The extern declaration gives the const object external linkage; without it the dialog list in
// Resources.cpp could not refer to it.
extern const Dialog connectDialog;
const Dialog connectDialog{
    .id = IDD_ID_INPUT,
    .title = {"Connect", "Lesen", "接続"},
    .width = 174,
    .height = 69,
    .font = "MS Shell Dlg",
    .pointSize = 8,
    .menu = 0,
    .windowStyle = 0,
    .controls = kControls,
    .listItems = {},
};

} // namespace res
