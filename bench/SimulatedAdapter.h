#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The link that a benchmark reaches the simulated servo through: the simulated driver library, or
// the serial port with the servo on the other side of a pseudo-terminal.
enum class BenchLink { library, serial };

// "library" or "serial", as the --link flag gives it; throws std::invalid_argument otherwise.
BenchLink BenchLinkNamed(const std::string& name);
const char* NameOf(BenchLink link);

// Binds theAdapter to the simulated servo over the link and opens it, on a fresh simulation with
// the line's time per byte modelled and empty logs.
void OpenSimulatedAdapter(BenchLink link = BenchLink::library);
// Closes theAdapter, and ends the servo's side of the serial link.
void CloseSimulatedAdapter();

// The times, in nanoseconds since the simulation's reset, of the successful writes of `size`
// bytes, in order, from the simulated adapter's write log. Over the serial link that is when the
// servo's side of the pseudo-terminal read them.
std::vector<std::int64_t> WriteTimesNs(std::size_t size);

// The same writes timed where the program called the adapter's write, on the same clock. Over
// the library the two differ by the library's own bookkeeping; over the serial link by the
// pseudo-terminal's hand-over, which a real port does not have: the kernel hands a pseudo-
// terminal's bytes to its other side from a worker thread, where a serial driver sends them from
// inside the write.
std::vector<std::int64_t> WriteCallTimesNs(std::size_t size);

// How long each of those writes took, from its call to its return, in the same order.
std::vector<std::int64_t> WriteCallDurationsNs(std::size_t size);
