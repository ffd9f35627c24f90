#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The nearest-rank percentile: the smallest sample that at least `fraction` of the samples do not
// exceed. Needs at least one sample.
double Percentile(std::vector<double> samples, double fraction);
double Median(std::vector<double> samples);

// How closely a series of event times keeps a nominal period.
struct PeriodStats {
    std::size_t events = 0;
    double medianPeriodMs = 0; // median of the n - 1 periods t[i] - t[i-1]
    double p99DeviationMs = 0; // 99th percentile of |period - nominal|
    double maxDeviationMs = 0; // largest |period - nominal|
    double driftMs = 0;        // t[n-1] - t[0] - (n - 1) * nominal
};

// Needs at least two times, in nanoseconds and in order.
PeriodStats MeasurePeriods(const std::vector<std::int64_t>& timesNs, double nominalMs);
