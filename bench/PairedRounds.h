#pragma once
// Paired rounds: every round runs each side once, the order turning from round to round, and
// takes the ratios of their times within that round; the median of each ratio over the rounds
// is reported (counters named "<side>/<side>", plus each side's median time in ms), so drifts of
// the machine between rounds cancel out. The benchmark's own time is the first side's (register
// it with UseManualTime()).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Side {
    std::string name;
    std::function<void()> run;
    std::function<void()> prepare = nullptr;  // run before `run` each round, not timed
};

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// `ratios` names pairs of sides (numerator, denominator) by index.
inline void pairedRounds(benchmark::State& state, const std::vector<Side>& sides,
                         const std::vector<std::pair<std::size_t, std::size_t>>& ratios) {
    std::vector<std::vector<double>> times(sides.size());
    std::vector<std::vector<double>> perRound(ratios.size());
    std::size_t round = 0;
    for (auto _ : state) {
        std::vector<double> t(sides.size());
        for (std::size_t k = 0; k < sides.size(); ++k) {
            std::size_t i = (round + k) % sides.size();
            if (sides[i].prepare) sides[i].prepare();
            auto start = std::chrono::steady_clock::now();
            sides[i].run();
            t[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        for (std::size_t i = 0; i < sides.size(); ++i) times[i].push_back(t[i]);
        for (std::size_t r = 0; r < ratios.size(); ++r) perRound[r].push_back(t[ratios[r].first] / t[ratios[r].second]);
        state.SetIterationTime(t[0]);
        ++round;
    }
    for (std::size_t i = 0; i < sides.size(); ++i) state.counters[sides[i].name + "_ms"] = median(times[i]) * 1000;
    for (std::size_t r = 0; r < ratios.size(); ++r)
        state.counters[sides[ratios[r].first].name + "/" + sides[ratios[r].second].name] = median(perRound[r]);
}

// The common case: one measured side against one reference.
inline void pairedRounds(benchmark::State& state, Side measured, Side reference) {
    pairedRounds(state, {std::move(measured), std::move(reference)}, {{0, 1}});
}

}  // namespace bench
