// How long a placement search may run and how it reports: each search has an
// iteration budget that fixes its result, a time limit that only cuts it
// short on a slow machine, a stop flag and a progress callback.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace hozokko {

// Progress of a whole run, 0..1.
using SearchProgress = std::function<void(double fraction)>;

class SearchControl {
public:
    using Clock = std::chrono::steady_clock;

    SearchControl(Clock::time_point deadline, const std::atomic<bool>* stop,
                  SearchProgress progress);

    // Asked before each step of a search: false once the time is up or the
    // run was stopped; the search then ends with the best it has.
    bool keepGoing();
    bool stopped() const { return stopped_; }
    bool timedOut() const { return timedOut_; }

    // The share of the whole run the next search covers, as [from, to).
    void beginShare(double from, double to);
    // How far the current search is within its share, 0..1.
    void reportWithin(double fraction);

private:
    Clock::time_point deadline_;
    const std::atomic<bool>* stop_;
    SearchProgress progress_;
    double from_ = 0;
    double to_ = 1;
    double lastReported_ = -1;
    bool stopped_ = false;
    bool timedOut_ = false;
};

// The searches' own random numbers (xorshift), seeded the same on every run,
// so that one list always gives one layout.
class SearchRandom {
public:
    explicit SearchRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}

    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // 0 .. count-1.
    int below(int count) { return static_cast<int>(next() % static_cast<uint64_t>(count)); }
    // [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    uint64_t state_;
};

} // namespace hozokko
