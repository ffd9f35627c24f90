/*
 * Builds the main window's view of a settings record as text lines, reading captions and channel
 * names from the main dialog template and value texts from value_text. The record is first clamped
 * as the controls would clamp it. Each setting then becomes one line through Line, which joins
 * caption, trimmed value and unit.
 */
#include "SettingsListing.h"

#include "res/MainDialogTexts.h"
#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"
#include "ui/SettingControls.h"
#include "ui/UserTexts.h"
#include "ui/ValueText.h"

#include <algorithm>
#include <span>

namespace texts = res::main_dialog;

namespace {

std::string InUserLanguage(const res::Text& text) {
    return res::TextIn(text, UserLanguage());
}

const res::Dialog& MainTemplate() {
    return *res::FindDialogTemplate(res::IDD_TARNWICK_DIALOG);
}

// Searches the template's controls by id and returns that control's text in the user's language,
// or an empty string when no control has the id.
std::string CaptionOf(int controlId) {
    const auto controls = MainTemplate().controls;
    const auto found =
        std::find_if(controls.begin(), controls.end(),
                     [controlId](const res::Control& c) { return c.id == controlId; });
    return found == controls.end() ? std::string() : InUserLanguage(found->text);
}

// The second button has the id after the first, so adding the index 0 or 1 names the button that
// would be checked.
std::string SwitchCaption(const SwitchBit& sw, std::uint8_t flags) {
    return CaptionOf(sw.firstButton + SwitchIndex(sw, flags));
}

// The channel list's item; none is selected for a channel past the list, as in the window.
std::string ChannelCaption(std::uint8_t channel) {
    for (const res::ListItems& list : MainTemplate().listItems) {
        if (list.controlId == res::IDC_CHANNEL) {
            // A channel of 255, which InControlRanges gives any channel past the list, is at or
            // past the item count and gets no caption, so its line ends in a colon.
            return channel < list.items.size() ? list.items[channel] : "";
        }
    }
    return "";
}

std::string Line(const std::string& caption, std::string value, const std::string& unit = "") {
    // Trailing spaces are cut, so Speed's "--- " reads "---"; an all-blank value finds npos, and
    // npos + 1 wraps to 0 and empties it.
    value.erase(value.find_last_not_of(' ') + 1);
    if (value.empty()) {
        return caption + ":";
    }
    // For example, travel 0 gives the value "50.00" and a percent unit, making "caption: 50.00
    // unit"; with no unit nothing follows the value.
    return caption + ": " + value + (unit.empty() ? "" : " " + unit);
}

} // namespace

std::vector<std::string> SettingsAsShown(const ServoSettings& settings) {
    // The values as the window shows them, each in its slider's range.
    const ServoSettings s = InControlRanges(settings);
    const bool per45 = value_text::SpeedPer45Degrees();
    const std::string degree = InUserLanguage(texts::kDegree);
    const std::string percent = InUserLanguage(texts::kPercent);
    // Right and left travel share this prefix, joined to their side by the space kept here.
    const std::string travel = InUserLanguage(texts::kTravelAdjust) + " ";

    // The speed check box is cleared for 0; the slider then shows nothing that counts.
    const std::string speed =
        s.speed == 0 ? Line(InUserLanguage(texts::kSpeedControl), value_text::Speed(0, per45))
                     : Line(InUserLanguage(texts::kSpeedControl), value_text::Speed(s.speed, per45),
                            value_text::SpeedUnit(per45));

    return {
        Line(InUserLanguage(texts::kChannel), ChannelCaption(s.channel)),
        Line(InUserLanguage(texts::kReverse), SwitchCaption(kReverseSwitch, s.flags)),
        Line(InUserLanguage(texts::kServoType), SwitchCaption(kServoTypeSwitch, s.flags)),
        Line(InUserLanguage(texts::kSoftStart), SwitchCaption(kSoftStartSwitch, s.flags)),
        Line(InUserLanguage(texts::kStopMode), SwitchCaption(kStopModeSwitch, s.flags)),
        Line(InUserLanguage(texts::kSmoother), SwitchCaption(kSmootherSwitch, s.flags)),
        Line(InUserLanguage(texts::kNeutralOffset), value_text::NeutralOffset(s.neutralOffset),
             degree),
        speed,
        Line(InUserLanguage(texts::kDeadBand), value_text::DeadBand(s.deadBand), degree),
        Line(travel + InUserLanguage(texts::kRight), value_text::Travel(s.travelRight), percent),
        Line(travel + InUserLanguage(texts::kLeft), value_text::Travel(s.travelLeft), percent),
        Line(InUserLanguage(texts::kBoost), value_text::Boost(s.boost),
             InUserLanguage(texts::kMicroseconds)),
        Line(InUserLanguage(texts::kDamperFactor), value_text::Damper(s.damperFactor),
             InUserLanguage(texts::kMilliseconds)),
        Line(InUserLanguage(texts::kStretcherGain), value_text::Stretcher(s.stretcherGain),
             InUserLanguage(texts::kPercentPerDegree)),
        Line(InUserLanguage(texts::kId),
             std::to_string(s.idByte) + "," + std::to_string(s.IdWord())),
    };
}
