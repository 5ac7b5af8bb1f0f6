#include "pace.h"

#include <algorithm>
#include <cmath>

namespace motus::qt {

namespace {

// Behind by more than this, the steps cannot keep up (or the loop waited for
// something else, a message box say): the reference moves to now.
constexpr auto kSlack = std::chrono::milliseconds(100);

}  // namespace

bool Pace::offered(int rate) { return std::find(kRates.begin(), kRates.end(), rate) != kRates.end(); }

void Pace::setRate(int rate) {
    rate_ = offered(rate) ? rate : 0;
    restart();
}

Pace::Clock::duration Pace::delay(Clock::time_point now, double T) {
    if (rate_ == 0) return {};
    if (!started_ || T < t0_) {
        started_ = true;
        wall0_ = now;
        t0_ = T;
        return {};
    }
    // The model's lead in seconds of double, which hold any step the form
    // accepts; it becomes clock ticks only once it is known to fit.
    const double model = (T - t0_) / rate_;
    if (std::isnan(model)) return {};
    const double limit = std::chrono::duration<double>(now - wall0_ + kMaxDelay).count();
    if (!(model < limit)) return kMaxDelay;
    const auto due = wall0_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(model));
    if (due > now) return std::min<Clock::duration>(due - now, kMaxDelay);
    if (now - due > kSlack) {
        wall0_ = now;
        t0_ = T;
    }
    return {};
}

}  // namespace motus::qt
