// A run at a chosen pace: model seconds per second of the wall clock. The
// pace decides only when steps happen, never what they compute.
#pragma once

#include <array>
#include <chrono>

namespace motus::qt {

class Pace {
public:
    using Clock = std::chrono::steady_clock;

    // The paces offered; 0 runs at full speed.
    static constexpr std::array<int, 6> kRates{0, 1, 10, 100, 1000, 10000};
    static bool offered(int rate);
    // The longest single wait: a step of years at 1 s/s is waited out in
    // pieces a timer can take.
    static constexpr std::chrono::hours kMaxDelay{24};

    int rate() const { return rate_; }
    // Sets an offered rate (anything else means full speed) and starts afresh.
    void setRate(int rate);
    // The next delay() takes its moment and model time as the reference.
    void restart() { started_ = false; }

    // How long to wait at `now`, model time T, so that T keeps to the wall
    // clock; zero when the loop is not ahead (or T is no number), at most
    // kMaxDelay, after which the caller asks again. A loop found well behind
    // starts afresh from here rather than racing to catch up.
    Clock::duration delay(Clock::time_point now, double T);

private:
    int rate_ = 0;
    bool started_ = false;
    Clock::time_point wall0_{};
    double t0_ = 0;
};

}  // namespace motus::qt
