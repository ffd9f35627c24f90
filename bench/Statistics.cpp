/*
 * Computes the summaries that the benchmarks report: nearest-rank percentiles, medians, and how
 * closely a series of event times keeps a nominal period. Percentile and Median take their samples
 * by value and sort that copy, so the caller's vector keeps its order. MeasurePeriods turns the
 * times into periods and deviations, then hands them to Median and Percentile.
 */
#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        throw std::invalid_argument("a percentile needs samples");
    }
    std::sort(samples.begin(), samples.end());
    // The nearest rank is ceil(fraction * n). For 10 samples at 0.99, ceil(9.9) = 10 picks the
    // largest; at 1.0 it is also the largest; a fraction of 0 gives rank 0, which the clamp lifts
    // to 1, the smallest.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        throw std::invalid_argument("a median needs samples");
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    // An odd count takes the middle sample; an even count, say 4, averages indices 1 and 2.
    return samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

PeriodStats MeasurePeriods(const std::vector<std::int64_t>& timesNs, double nominalMs) {
    if (timesNs.size() < 2) {
        throw std::invalid_argument("periods need at least two events");
    }
    constexpr double kNsPerMs = 1e6;
    std::vector<double> periods;
    std::vector<double> deviations;
    for (std::size_t i = 1; i < timesNs.size(); ++i) {
        // Integer nanoseconds are subtracted first and only then converted, so a difference of
        // 50,000,000 ns becomes exactly 50.0 ms.
        const double period = static_cast<double>(timesNs[i] - timesNs[i - 1]) / kNsPerMs;
        periods.push_back(period);
        deviations.push_back(std::abs(period - nominalMs));
    }
    PeriodStats stats;
    stats.events = timesNs.size();
    stats.medianPeriodMs = Median(periods);
    stats.p99DeviationMs = Percentile(deviations, 0.99);
    stats.maxDeviationMs = *std::max_element(deviations.begin(), deviations.end());
    // Drift compares the whole span with n - 1 nominal periods: 401 times over 20,000.3 ms at 50
    // ms give 0.3 ms.
    stats.driftMs = static_cast<double>(timesNs.back() - timesNs.front()) / kNsPerMs -
                    static_cast<double>(timesNs.size() - 1) * nominalMs;
    return stats;
}
