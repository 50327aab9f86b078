// A stop-watch on the high-resolution counter that accumulates across runs
// and takes the cost of one start/stop pair off every stopped interval.
#pragma once

#include <cstdint>

class CPerfTimer {
public:
    /// A stopped timer with nothing accumulated, running at once when start is true.
    explicit CPerfTimer(bool start = false);
    virtual ~CPerfTimer() = default;

    /// Starts a run. A stopped timer carries its accumulated time into the
    /// run unless reset is true; a running one restarts from now.
    void Start(bool reset = false);
    /// Ends the run; does nothing on a stopped timer.
    void Stop();
    /// Accumulated milliseconds, the current run included; the timer is untouched.
    double ElapsedMs() const;

    // The class-wide queries calibrate too, so they are sound before the
    // first timer exists.

    /// False when the system has no high-resolution counter (frequency 1).
    static bool IsSupported();
    static double Resolution();    ///< seconds per tick
    static double ResolutionMs();
    static double ResolutionUs();

private:
    struct CUncalibrated {};
    explicit CPerfTimer(CUncalibrated) {}

    static void EnsureCalibrated();
    static void Calibrate();
    static std::int64_t ReadCounter();

    // Running: the counter value at which the run started (positive).
    // Stopped: minus the ticks accumulated so far (zero or negative).
    std::int64_t m_time = 0;

    static std::int64_t s_frequency;
    static std::int64_t s_adjustment;  // minus the ticks of one start/stop pair
};
