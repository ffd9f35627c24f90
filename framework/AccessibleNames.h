#pragma once

#include "res/Language.h"
#include "res/ResourceTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What assistive technology is told of each control of a dialog template, derived from the
// template's layout as a sighted reader pairs texts with controls, so that every backend gives the
// same names:
// - a control without a text of its own (edit, list, slider) takes the label that heads its row
//   ("Neutral Offset"), else the label just above it ("Channel");
// - a check box or radio button takes its own text;
// - inside a group box, the group box's text comes first ("Reverse: Normal"), or is the whole
//   name where the control has none ("Servo Position");
// - controls left with the same name are numbered in template order ("ID 1", "ID 2").

namespace framework {

struct AccessibleName {
    std::string name;
    // The label that the name comes from (an index into the template's controls), where one does.
    std::optional<std::size_t> label;
    // A slider of a parameter row: the row's value box and unit label (indices into the template's
    // controls), whose texts describe the slider's value.
    std::optional<std::size_t> valueBox;
    std::optional<std::size_t> unit;
};

// One entry per control of the template, in template order.
std::vector<AccessibleName> AccessibleNames(const res::Dialog& dialog, res::Language language);

// What a slider's value is said as: the value box's text with its unit ("+0.25 degree").
std::string ValueDescription(std::string_view valueText, std::string_view unit);

} // namespace framework
