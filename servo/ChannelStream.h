#pragma once

#include "platform/MultimediaTimer.h"

// The channel stream sends theChannelState to theAdapter every 50 ms while it runs. Starting and
// stopping happen on the user-interface thread only.

// The timer callback: packs and writes one frame. A frame whose write fails is dropped; the stream
// goes on.
void PLATFORM_CALLBACK StreamTimerProc(platform::UINT timerId, platform::UINT message,
                                       platform::DWORD_PTR user, platform::DWORD_PTR reserved1,
                                       platform::DWORD_PTR reserved2);

// Starts the 50 ms stream unless it runs; a failed start leaves it stopped for the next try.
void StartChannelStream();

// Stops the stream; harmless when it is stopped.
void StopChannelStream();
