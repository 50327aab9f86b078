// The stop-watch: states, accumulation across runs, and the counter below it.
#include "util/CPerfTimer.h"

#include "util/PerfCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(CPerfTimerTest, Counter)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(1000000000, frequency.QuadPart);

    LARGE_INTEGER first;
    LARGE_INTEGER second;
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    SleepMs(2);
    ASSERT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_GT(first.QuadPart, 0);  // a running timer relies on a positive reading
    EXPECT_GE(second.QuadPart - first.QuadPart, 2000000);

    EXPECT_TRUE(CPerfTimer::IsSupported());
    EXPECT_DOUBLE_EQ(1e-9, CPerfTimer::Resolution());
    EXPECT_DOUBLE_EQ(1e-6, CPerfTimer::ResolutionMs());
    EXPECT_DOUBLE_EQ(1e-3, CPerfTimer::ResolutionUs());
}

TEST(CPerfTimerTest, StoppedTimerKeepsItsTime)
{
    CPerfTimer timer(false);
    EXPECT_EQ(0.0, timer.ElapsedMs());
    timer.Stop();
    EXPECT_EQ(0.0, timer.ElapsedMs());

    timer.Start();
    SleepMs(10);
    timer.Stop();
    const double elapsed = timer.ElapsedMs();
    EXPECT_GE(elapsed, 9.9);
    SleepMs(5);
    timer.Stop();  // stopped already: changes nothing
    EXPECT_EQ(elapsed, timer.ElapsedMs());
}

TEST(CPerfTimerTest, RunsAccumulateUnlessReset)
{
    CPerfTimer timer(true);
    SleepMs(10);
    timer.Stop();
    const double first = timer.ElapsedMs();

    timer.Start(false);
    SleepMs(10);
    timer.Stop();
    EXPECT_GE(timer.ElapsedMs(), first + 9.9);

    timer.Start(true);
    timer.Stop();
    EXPECT_LT(timer.ElapsedMs(), 5.0);
}

TEST(CPerfTimerTest, ReadingARunningTimerLeavesItRunning)
{
    CPerfTimer timer(true);
    SleepMs(5);
    const double early = timer.ElapsedMs();
    SleepMs(5);
    const double later = timer.ElapsedMs();
    EXPECT_GE(early, 4.9);
    EXPECT_GT(later, early);

    // Start on a running timer restarts it from now.
    timer.Start(false);
    timer.Stop();
    EXPECT_LT(timer.ElapsedMs(), early);
}

TEST(CPerfTimerTest, CalibrationNeverMakesTimeNegative)
{
    // Runs about as short as the calibration pair leave 0, never less.
    CPerfTimer timer(false);
    for (int i = 0; i < 1000; ++i) {
        timer.Start(true);
        timer.Stop();
        ASSERT_GE(timer.ElapsedMs(), 0.0) << "pair " << i;
    }
}

}  // namespace
