// CPerfTimer: the sign of m_time is the state, so a timer is one number.
#include "util/CPerfTimer.h"

#include "util/PerfCounter.h"

std::int64_t CPerfTimer::s_frequency = 0;
std::int64_t CPerfTimer::s_adjustment = 0;

CPerfTimer::CPerfTimer(bool start)
{
    EnsureCalibrated();
    m_time = 0;
    if (start)
        Start(false);
}

void CPerfTimer::EnsureCalibrated()
{
    // A function-local static runs the calibration once, and safely even if
    // two threads build their first timers together.
    static const bool calibrated = (Calibrate(), true);
    (void)calibrated;
}

void CPerfTimer::Calibrate()
{
    LARGE_INTEGER frequency;
    frequency.QuadPart = 0;
    if (!QueryPerformanceFrequency(&frequency))
        frequency.QuadPart = 0;
    s_frequency = frequency.QuadPart > 0 ? frequency.QuadPart : 1;

    // The probe measures the real Start and Stop, while no adjustment applies yet.
    s_adjustment = 0;
    CPerfTimer probe{CUncalibrated()};
    probe.Start(false);
    probe.Stop();
    s_adjustment = probe.m_time;
}

std::int64_t CPerfTimer::ReadCounter()
{
    LARGE_INTEGER now;
    now.QuadPart = 0;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void CPerfTimer::Start(bool reset)
{
    const std::int64_t now = ReadCounter();
    if (!reset && m_time < 0)
        m_time += now;
    else
        m_time = now;
}

void CPerfTimer::Stop()
{
    if (m_time <= 0)
        return;
    m_time -= ReadCounter();
    if (m_time < s_adjustment)
        m_time -= s_adjustment;
    else
        m_time = 0;
}

double CPerfTimer::ElapsedMs() const
{
    CPerfTimer copy(*this);
    copy.Stop();
    return static_cast<double>(-copy.m_time) * 1000.0 / static_cast<double>(s_frequency);
}

bool CPerfTimer::IsSupported()
{
    EnsureCalibrated();
    return s_frequency > 1;
}

double CPerfTimer::Resolution()
{
    EnsureCalibrated();
    return 1.0 / static_cast<double>(s_frequency);
}

double CPerfTimer::ResolutionMs()
{
    EnsureCalibrated();
    return 1000.0 / static_cast<double>(s_frequency);
}

double CPerfTimer::ResolutionUs()
{
    EnsureCalibrated();
    return 1000000.0 / static_cast<double>(s_frequency);
}
