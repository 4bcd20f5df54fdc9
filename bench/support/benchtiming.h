// The clocks the benchmarks that compare with a reference tool read: wall time, the
// processor time of this process, and that of the children it ran (the tools).
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace stelvane::bench {

inline double seconds(const std::chrono::steady_clock::duration& d) {
    return std::chrono::duration<double>(d).count();
}

inline double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double ownCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The best wall and processor times of a few runs.
struct Timing {
    double wall = 1e9;
    double cpu = 1e9;
    void keep(double w, double c) {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

// Runs `work` once and keeps its wall time and the processor time `cpuClock` reads
// (ownCpuSeconds, or childrenCpuSeconds for tools run as processes).
template <class Work> void TimeOnce(Timing& best, double (*cpuClock)(), Work work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuClock();
    work();
    best.keep(seconds(std::chrono::steady_clock::now() - start), cpuClock() - cpu);
}

// The counters of a comparison with a reference: both best wall times, `ratio` (ours over
// the reference's wall time) and `cpu_ratio` (the same for processor time).
inline void ReportAgainst(benchmark::State& state, const Timing& ours, const Timing& reference,
                          const char* referenceName) {
    state.counters["ours_ms"] = ours.wall * 1000;
    state.counters[std::string(referenceName) + "_ms"] = reference.wall * 1000;
    state.counters["ratio"] = ours.wall / reference.wall;
    state.counters["cpu_ratio"] = ours.cpu / reference.cpu;
}

} // namespace stelvane::bench
