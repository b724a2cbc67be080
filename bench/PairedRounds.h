#pragma once
// Paired rounds: every round runs the measured side and its reference once each, the order
// alternating from round to round, and takes their ratio; the median ratio over the rounds is
// reported (counter "ratio"), so drifts of the machine between rounds cancel out. The
// benchmark's time is the measured side's (register it with UseManualTime()).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

template <class F>
double secondsOf(F&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

template <class Measured, class Reference>
void pairedRounds(benchmark::State& state, Measured&& measured, Reference&& reference, const std::string& name = "ratio") {
    std::vector<double> ratios;
    std::vector<double> measuredTimes;
    std::vector<double> referenceTimes;
    for (auto _ : state) {
        double m = 0;
        double r = 0;
        if (ratios.size() % 2 == 0) {
            m = secondsOf(measured);
            r = secondsOf(reference);
        } else {
            r = secondsOf(reference);
            m = secondsOf(measured);
        }
        ratios.push_back(m / r);
        measuredTimes.push_back(m);
        referenceTimes.push_back(r);
        state.SetIterationTime(m);
    }
    state.counters[name] = median(ratios);
    state.counters["measured_ms"] = median(measuredTimes) * 1000;
    state.counters["reference_ms"] = median(referenceTimes) * 1000;
}

}  // namespace bench
