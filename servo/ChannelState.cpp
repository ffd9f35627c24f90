/*
 * Holds the global channel state, raises the multimedia timer resolution for the object's lifetime
 * and sends frames built from the stored values. SetChannel maps an index onto a proportional or a
 * digital entry; SendFrame packs and writes under one lock.
 */
#include "ChannelState.h"

#include "device/ComDevice.h"
#include "platform/GlobalOrder.h"
#include "platform/MultimediaTimer.h"

// Constructed after the application object and so destroyed before it.
ChannelState theChannelState TARNWICK_GLOBAL_ORDER(20);

namespace {

// A digital position of 1022 stores 0; 1023 and above store 1.
constexpr std::uint16_t kDigitalOnFrom = 1023;

} // namespace

ChannelState::ChannelState() {
    platform::TIMECAPS caps{};
    platform::timeGetDevCaps(&caps, sizeof(caps));
    // The smallest supported period is taken here, later given as the stream timer's resolution,
    // and released with the same value in the destructor.
    timerResolution = caps.wPeriodMin;
    platform::timeBeginPeriod(timerResolution);
}

ChannelState::~ChannelState() {
    platform::timeEndPeriod(timerResolution);
}

void ChannelState::SetChannel(int index, std::uint16_t position) {
    // Indices below 0 or above 17 change nothing.
    if (index >= 0 && index < ChannelFrame::kChannels) {
        channels[static_cast<std::size_t>(index)] = position;
    } else if (index >= ChannelFrame::kChannels &&
               index < ChannelFrame::kChannels + ChannelFrame::kDigitalChannels) {
        digital[static_cast<std::size_t>(index - ChannelFrame::kChannels)] =
            position >= kDigitalOnFrom ? 1 : 0;
    }
}

void ChannelState::SendFrame(ComDevice& device) {
    std::lock_guard lock(frameLock_);
    PackFrame(channels, digital, frame);
    device.Write(frame.bytes.data(), ChannelFrame::kSize);
}
