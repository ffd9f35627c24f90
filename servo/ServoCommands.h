#pragma once

#include <cstdint>

class ProgramableServo;

// The exchanges of the servo commands, the same for the main window and the command line. The
// caller keeps the channel stream stopped while they run.

// Before the first packet of Write and of Default, and between Default's packets and its read.
inline constexpr std::uint32_t kSettleBeforeExchangeMs = 500;

// Connect's read: asks the servo with the record's ID (or any servo) for its settings, up to three
// times back to back while the adapter fails, and takes the reply into both blocks. Before each
// attempt an adapter that failed since it was opened is opened again. The last failure goes to
// the caller, with the record unchanged. Where the link lists several adapters, each is tried in
// turn until the servo answers on one, which is kept for the next Connect (Dovan::Prefer); when
// none answers, Dovan::OpenError tells why for each.
void ConnectToServo(ProgramableServo& servo, bool anyId);

// Default's exchange after its first pause: the factory reset for the record's ID, a pause, and one
// read whose reply both blocks take.
void RestoreDefaultsAndRead(ProgramableServo& servo);

// The pause before the first packet of Write and of Default.
void SettleBeforeExchange();
