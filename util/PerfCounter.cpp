// The monotonic clock as a performance counter, for systems other than Windows.
#include "util/PerfCounter.h"

#ifndef _WIN32
#include <time.h>

int QueryPerformanceCounter(LARGE_INTEGER* count)
{
    timespec now;
    if (count == nullptr || clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    count->QuadPart = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return 1;
}

int QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (frequency == nullptr)
        return 0;
    frequency->QuadPart = 1000000000;
    return 1;
}
#endif
