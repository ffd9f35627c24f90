/*
 * Describes the About box as constant data: a picture of the icon resource, two labels and a
 * default OK button, which Resources.cpp lists for lookup under IDD_ABOUTBOX.
 */
#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"
#include "res/Version.h"

// The About box's template. It exists in English only and serves every language.

namespace res {

namespace {

using enum ControlKind;
using namespace style;

constexpr int kOk = 1;

constexpr Control kControls[] = {
    {kNoId, Picture, 0, {11, 17, 20, 20}, {}, IDR_MAINFRAME},
    {kNoId, Label, NoPrefix, {40, 10, 119, 8}, {"Tarnwick Version " TARNWICK_VERSION_SHORT_TEXT}},
    {kNoId, Label, 0, {40, 25, 119, 8}, {"Copyright (C) 2025 Tarnwick"}},
    {kOk, PushButton, DefaultButton | Group | TabStop, {178, 7, 50, 16}, {"OK"}},
};

} // namespace

// The extern declaration gives this const namespace-scope object external linkage, so
// Resources.cpp can take its address.
extern const Dialog aboutDialog;
const Dialog aboutDialog{
    .id = IDD_ABOUTBOX,
    .title = {"Orvane Tarnwick"},
    .width = 235,
    .height = 55,
    .font = "MS UI Gothic",
    .pointSize = 9,
    .menu = 0,
    .windowStyle = 0,
    .controls = kControls,
    .listItems = {},
};

} // namespace res
