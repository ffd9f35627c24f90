/*
 * Clamps a copy of a settings record into the sliders' ranges, as the window would give it back.
 */
#include "SettingControls.h"

namespace {

// Every range fits its field's byte type, so the cast back loses nothing.
template <typename Byte> Byte Clamped(const SliderRange& range, Byte value) {
    return static_cast<Byte>(range.Clamp(value));
}

} // namespace

ServoSettings InControlRanges(const ServoSettings& settings) {
    ServoSettings s = settings;
    if (s.channel > ServoSettings::kDigitalChannel2) {
        s.channel = static_cast<std::uint8_t>(-1);
    }
    s.neutralOffset = Clamped(kNeutralRange, s.neutralOffset);
    // Zero means speed off and stays 0 rather than becoming the slider's minimum 1; 200 becomes
    // 120.
    s.speed = s.speed == 0 ? 0 : Clamped(kSpeedRange, s.speed);
    s.deadBand = Clamped(kDeadBandRange, s.deadBand);
    s.travelRight = Clamped(kTravelRange, s.travelRight);
    s.travelLeft = Clamped(kTravelRange, s.travelLeft);
    s.boost = Clamped(kBoostRange, s.boost);
    s.damperFactor = Clamped(kDamperRange, s.damperFactor);
    s.stretcherGain = Clamped(kStretcherRange, s.stretcherGain);
    return s;
}
