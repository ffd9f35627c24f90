#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Binds theAdapter to the simulated driver and opens it, on a fresh simulation with the line's
// time per byte modelled and empty logs.
void OpenSimulatedAdapter();

// The times, in nanoseconds since the simulation's reset, of the successful writes of `size`
// bytes, in order, from the simulated adapter's write log.
std::vector<std::int64_t> WriteTimesNs(std::size_t size);
