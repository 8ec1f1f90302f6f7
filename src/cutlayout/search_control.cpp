// Time limit, stop flag and progress of a placement search (declared in
// search_control.h).
#include "cutlayout/search_control.h"

#include <algorithm>
#include <utility>

namespace hozokko {

namespace {

// Progress is passed on in steps of this much, so that a window that redraws
// its bar on each call is not called thousands of times a second.
constexpr double progressStep = 0.01;

} // namespace

SearchControl::SearchControl(Clock::time_point deadline, const std::atomic<bool>* stop,
                             SearchProgress progress)
    : deadline_(deadline), stop_(stop), progress_(std::move(progress)) {}

bool SearchControl::keepGoing() {
    if (stopped_ || timedOut_)
        return false;
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
        stopped_ = true;
        return false;
    }
    if (Clock::now() >= deadline_) {
        timedOut_ = true;
        return false;
    }
    return true;
}

void SearchControl::beginShare(double from, double to) {
    from_ = std::clamp(from, 0.0, 1.0);
    to_ = std::clamp(to, from_, 1.0);
    reportWithin(0);
}

void SearchControl::reportWithin(double fraction) {
    if (!progress_)
        return;
    const double overall = from_ + (to_ - from_) * std::clamp(fraction, 0.0, 1.0);
    if (overall < lastReported_ + progressStep && overall < 1)
        return;
    lastReported_ = overall;
    progress_(overall);
}

} // namespace hozokko
