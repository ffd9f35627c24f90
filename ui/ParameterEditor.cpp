// The parameter editor of the main window: the servo record in the controls, in the servo's
// units, and every change applied to the servo at once.

#include "CTarnwickDlg.h"

#include "device/Dovan.h"
#include "res/ResourceIds.h"
#include "servo/ChannelState.h"
#include "servo/ChannelStream.h"
#include "ui/ValueText.h"

using namespace platform;
using namespace res;

namespace {

struct SliderRange {
    int minimum;
    int maximum;
    int tickFrequency;
};

constexpr SliderRange kNeutral{-120, 120, 20};
constexpr SliderRange kSpeed{1, 120, 20};
constexpr SliderRange kDeadBand{2, 255, 20};
constexpr SliderRange kTravel{0, 250, 20};
constexpr SliderRange kBoost{0, 82, 21};
constexpr SliderRange kDamper{0, 50, 10};
constexpr SliderRange kStretcher{0, 39, 8};

constexpr int kPositionMax = 2047;
constexpr int kPositionStart = 1024;
// 0%, and 100% either side: 672 positions from the centre.
constexpr int kPositionTicks[] = {0, 351, 1023, 1695, 2047};
// What every channel but the servo's own gets while the position slider moves.
constexpr std::uint16_t kCentre = 1023;

void SetUp(CSliderCtrl& slider, const SliderRange& range) {
    slider.SetRange(range.minimum, range.maximum);
    slider.SetTicFreq(range.tickFrequency);
}

void SetFlag(std::uint8_t& flags, std::uint8_t bit, bool on) {
    flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit);
}

} // namespace

void CTarnwickDlg::SetUpSliders() {
    m_positionSlider.SetRange(0, kPositionMax);
    m_positionSlider.SetPos(kPositionStart);
    for (int tick : kPositionTicks) {
        m_positionSlider.SetTic(tick);
    }
    SetUp(m_neutralSlider, kNeutral);
    SetUp(m_speedSlider, kSpeed);
    SetUp(m_deadBandSlider, kDeadBand);
    SetUp(m_travelRightSlider, kTravel);
    SetUp(m_travelLeftSlider, kTravel);
    SetUp(m_boostSlider, kBoost);
    SetUp(m_damperSlider, kDamper);
    SetUp(m_stretcherSlider, kStretcher);
    RefreshValueTexts();
}

void CTarnwickDlg::ControlsToSettings() {
    ControlsToMembers();
    ServoSettings& s = m_servo.settings;
    s.idByte = static_cast<std::uint8_t>(m_idByte);
    s.SetIdWord(static_cast<std::uint16_t>(m_idWord));
    s.channel = static_cast<std::uint8_t>(m_channel);
    s.neutralOffset = static_cast<std::int8_t>(m_neutralSlider.GetPos());
    s.speed = m_speedEnable != 0 ? static_cast<std::uint8_t>(m_speedSlider.GetPos()) : 0;
    s.deadBand = static_cast<std::uint8_t>(m_deadBandSlider.GetPos());
    s.travelRight = static_cast<std::uint8_t>(m_travelRightSlider.GetPos());
    s.travelLeft = static_cast<std::uint8_t>(m_travelLeftSlider.GetPos());
    s.boost = static_cast<std::uint8_t>(m_boostSlider.GetPos());
    s.damperFactor = static_cast<std::uint8_t>(m_damperSlider.GetPos());
    s.stretcherGain = static_cast<std::uint8_t>(m_stretcherSlider.GetPos());
    // A group with no button checked (-1) clears its bit, "ON" groups included.
    SetFlag(s.flags, ServoSettings::reversed, m_reverse == 1);
    SetFlag(s.flags, ServoSettings::retractable, m_servoType == 1);
    SetFlag(s.flags, ServoSettings::softStartOn, m_softStart == 0);
    SetFlag(s.flags, ServoSettings::holdOnStop, m_stopMode == 1);
    SetFlag(s.flags, ServoSettings::smootherOn, m_smoother == 0);
}

void CTarnwickDlg::SettingsToControls() {
    const ServoSettings& s = m_servo.settings;
    m_idByte = s.idByte;
    m_idWord = s.IdWord();
    m_channel = s.channel;
    m_neutralSlider.SetPos(s.neutralOffset);
    m_speedEnable = s.speed != 0 ? 1 : 0;
    m_speedSlider.SetPos(s.speed);
    EnableSpeedControls();
    m_deadBandSlider.SetPos(s.deadBand);
    m_travelRightSlider.SetPos(s.travelRight);
    m_travelLeftSlider.SetPos(s.travelLeft);
    m_boostSlider.SetPos(s.boost);
    m_damperSlider.SetPos(s.damperFactor);
    m_stretcherSlider.SetPos(s.stretcherGain);
    m_reverse = (s.flags & ServoSettings::reversed) != 0 ? 1 : 0;
    m_servoType = (s.flags & ServoSettings::retractable) != 0 ? 1 : 0;
    m_softStart = (s.flags & ServoSettings::softStartOn) != 0 ? 0 : 1;
    m_stopMode = (s.flags & ServoSettings::holdOnStop) != 0 ? 1 : 0;
    m_smoother = (s.flags & ServoSettings::smootherOn) != 0 ? 0 : 1;
    MembersToControls();
    RefreshValueTexts();
}

void CTarnwickDlg::RefreshValueTexts() {
    ControlsToMembers();
    // Always from the sliders, so the texts show what the record would take from them.
    m_neutralText = value_text::NeutralOffset(m_neutralSlider.GetPos());
    m_speedText = value_text::Speed(m_speedSlider.GetPos(), m_german);
    EnableSpeedControls();
    m_deadBandText = value_text::DeadBand(m_deadBandSlider.GetPos());
    m_travelRightText = value_text::Travel(m_travelRightSlider.GetPos());
    m_travelLeftText = value_text::Travel(m_travelLeftSlider.GetPos());
    m_boostText = value_text::Boost(m_boostSlider.GetPos());
    m_damperText = value_text::Damper(m_damperSlider.GetPos());
    m_stretcherText = value_text::Stretcher(m_stretcherSlider.GetPos());
    MembersToControls();
}

void CTarnwickDlg::EnableSpeedControls() {
    m_speedEdit.EnableWindow(m_speedEnable != 0);
    m_speedSlider.EnableWindow(m_speedEnable != 0);
}

void CTarnwickDlg::OnSliderScroll(int /*code*/, int /*position*/, CWnd* scrollBar) {
    // While no servo is connected, moving a slider changes neither texts nor channels.
    if (!m_connected) {
        return;
    }
    if (scrollBar == &m_positionSlider) {
        ControlsToMembers();
        const int position = m_positionSlider.GetPos();
        for (int i = 0; i < ChannelFrame::kChannels + ChannelFrame::kDigitalChannels; ++i) {
            theChannelState.SetChannel(i, i == m_channel ? static_cast<std::uint16_t>(position)
                                                         : kCentre);
        }
        // The running stream carries the new values with its next frame.
        return;
    }
    RefreshValueTexts();
    ApplyLive();
}

void CTarnwickDlg::OnSpeedEnable() {
    ApplyLive();
    EnableSpeedControls();
}

void CTarnwickDlg::OnSettingChanged() {
    ApplyLive();
}

void CTarnwickDlg::ApplyLive() {
    StopChannelStream();
    ControlsToSettings();
    bool reported = false;
    try {
        m_servo.ApplySettings();
        SettingsToControls();
    } catch (...) {
        ShowServoFailure(std::current_exception(), IDS_WRITE_ERROR, IDS_WRITE_ERROR);
        reported = true;
    }
    ResumeChannelStream();
    // One frame at once, so the servo need not wait for the first tick of the stream.
    try {
        theChannelState.SendFrame(theAdapter);
    } catch (const Dovan::ConnectionError&) {
        // The same fault has usually been reported for the apply packet just before.
        if (!reported) {
            ShowFailure(IDS_WRITE_ERROR);
        }
    }
}

void CTarnwickDlg::ResumeChannelStream() {
    theChannelState.SetChannel(m_channel, static_cast<std::uint16_t>(m_positionSlider.GetPos()));
    StartChannelStream();
}
