// The parameter editor of the main window: the servo record in the controls, in the servo's
// units, and every change applied to the servo at once.

#include "CTarnwickDlg.h"

#include "device/Dovan.h"
#include "res/ResourceIds.h"
#include "servo/ChannelState.h"
#include "servo/ChannelStream.h"
#include "ui/SettingControls.h"
#include "ui/ValueText.h"

namespace {

constexpr int kPositionMax = 2047;
constexpr int kPositionStart = 1024;
// 0%, and 100% either side: 672 positions from the centre.
constexpr int kPositionTicks[] = {0, 351, 1023, 1695, 2047};
// What every channel but the servo's own gets while the position slider moves.
constexpr std::uint16_t kCentre = 1023;

void SetUp(framework::CSliderCtrl& slider, const SliderRange& range) {
    slider.SetRange(range.minimum, range.maximum);
    slider.SetTicFreq(range.tickFrequency);
}

} // namespace

void CTarnwickDlg::SetUpSliders() {
    m_positionSlider.SetRange(0, kPositionMax);
    m_positionSlider.SetPos(kPositionStart);
    for (int tick : kPositionTicks) {
        m_positionSlider.SetTic(tick);
    }
    SetUp(m_neutralSlider, kNeutralRange);
    SetUp(m_speedSlider, kSpeedRange);
    SetUp(m_deadBandSlider, kDeadBandRange);
    SetUp(m_travelRightSlider, kTravelRange);
    SetUp(m_travelLeftSlider, kTravelRange);
    SetUp(m_boostSlider, kBoostRange);
    SetUp(m_damperSlider, kDamperRange);
    SetUp(m_stretcherSlider, kStretcherRange);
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
    SetSwitchBit(kReverseSwitch, m_reverse, s.flags);
    SetSwitchBit(kServoTypeSwitch, m_servoType, s.flags);
    SetSwitchBit(kSoftStartSwitch, m_softStart, s.flags);
    SetSwitchBit(kStopModeSwitch, m_stopMode, s.flags);
    SetSwitchBit(kSmootherSwitch, m_smoother, s.flags);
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
    m_reverse = SwitchIndex(kReverseSwitch, s.flags);
    m_servoType = SwitchIndex(kServoTypeSwitch, s.flags);
    m_softStart = SwitchIndex(kSoftStartSwitch, s.flags);
    m_stopMode = SwitchIndex(kStopModeSwitch, s.flags);
    m_smoother = SwitchIndex(kSmootherSwitch, s.flags);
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
        ShowServoFailure(std::current_exception(), res::IDS_WRITE_ERROR, res::IDS_WRITE_ERROR);
        reported = true;
    }
    ResumeChannelStream();
    // One frame at once, so the servo need not wait for the first tick of the stream.
    try {
        theChannelState.SendFrame(theAdapter);
    } catch (const Dovan::ConnectionError&) {
        // The same fault has usually been reported for the apply packet just before.
        if (!reported) {
            ShowFailure(res::IDS_WRITE_ERROR);
        }
    }
}

void CTarnwickDlg::ResumeChannelStream() {
    theChannelState.SetChannel(m_channel, static_cast<std::uint16_t>(m_positionSlider.GetPos()));
    StartChannelStream();
}
