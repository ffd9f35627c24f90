#pragma once

#include "servo/ChannelFrame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class ComDevice;

// The channel values that the stream sends, the frame buffer, the timer resolution taken for the
// whole run and the id of the running stream timer (0 while stopped). The user-interface thread
// stores values while the timer thread reads them: each value is an atomic, and packing and
// writing a frame happen under one lock so that two writers never interleave.
class ChannelState {
public:
    // Clears the values and raises the timer resolution to its minimum for the run.
    ChannelState();
    // Ends the raised resolution.
    ~ChannelState();
    ChannelState(const ChannelState&) = delete;
    ChannelState& operator=(const ChannelState&) = delete;

    // Sets the entry of a channel index: 0..15 proportional, 16 and 17 digital (on from 1023).
    void SetChannel(int index, std::uint16_t position);

    // Packs the values into the frame and writes it to the device, as one step.
    void SendFrame(ComDevice& device);

    std::array<std::atomic<std::uint16_t>, ChannelFrame::kChannels> channels{};
    std::array<std::atomic<std::uint8_t>, ChannelFrame::kDigitalChannels> digital{};
    ChannelFrame frame;
    std::uint32_t timerResolution = 0;
    std::uint32_t positionTimer = 0;

private:
    std::mutex frameLock_;
};

extern ChannelState theChannelState;
