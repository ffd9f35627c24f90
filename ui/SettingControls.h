#pragma once

#include "res/ResourceIds.h"
#include "servo/ServoSettings.h"

#include <algorithm>
#include <cstdint>

// How the settings block meets the main window's controls: the setting sliders' ranges, and the
// five two-way switches with the bits of `flags` they stand for.

struct SliderRange {
    int minimum;
    int maximum;
    int tickFrequency;

    // Where a slider of this range stands for a value: at the nearest end when it lies outside.
    constexpr int Clamp(int value) const { return std::clamp(value, minimum, maximum); }
};

inline constexpr SliderRange kNeutralRange{-120, 120, 20};
inline constexpr SliderRange kSpeedRange{1, 120, 20};
inline constexpr SliderRange kDeadBandRange{2, 255, 20};
inline constexpr SliderRange kTravelRange{0, 250, 20};
inline constexpr SliderRange kBoostRange{0, 82, 21};
inline constexpr SliderRange kDamperRange{0, 50, 10};
inline constexpr SliderRange kStretcherRange{0, 39, 8};

// The record as the window's controls give it back after showing it: every slider's value at the
// nearest end of its range, the speed's slider so too unless the speed is off (0), and a channel
// past the list as the list's "no selection" (-1, 255 in the byte). The rest passes unchanged.
// What the window writes for a record that it opened from a file.
ServoSettings InControlRanges(const ServoSettings& settings);

// A pair of radio buttons and its bit; the second button has the id after the first.
struct SwitchBit {
    int firstButton;
    std::uint8_t bit;
    bool firstButtonSetsBit; // "ON" switches: their first button stands for the bit set
};

inline constexpr SwitchBit kReverseSwitch{res::IDC_REVERSE_NORMAL, ServoSettings::reversed, false};
inline constexpr SwitchBit kServoTypeSwitch{res::IDC_TYPE_NORMAL, ServoSettings::retractable,
                                            false};
inline constexpr SwitchBit kSoftStartSwitch{res::IDC_SOFT_START_ON, ServoSettings::softStartOn,
                                            true};
inline constexpr SwitchBit kStopModeSwitch{res::IDC_STOP_FREE, ServoSettings::holdOnStop, false};
inline constexpr SwitchBit kSmootherSwitch{res::IDC_SMOOTHER_ON, ServoSettings::smootherOn, true};

// The index of the button that shows these flags: 0 the first, 1 the second.
constexpr int SwitchIndex(const SwitchBit& sw, std::uint8_t flags) {
    const bool set = (flags & sw.bit) != 0;
    return set == sw.firstButtonSetsBit ? 0 : 1;
}

// Sets or clears the switch's bit for the checked button; no button checked (-1) clears it.
constexpr void SetSwitchBit(const SwitchBit& sw, int index, std::uint8_t& flags) {
    const bool on = sw.firstButtonSetsBit ? index == 0 : index == 1;
    flags = static_cast<std::uint8_t>(on ? flags | sw.bit : flags & ~sw.bit);
}
