// The high-resolution counter: Windows' own functions there, and functions of
// the same names and shapes over the monotonic clock elsewhere (nanosecond
// ticks, a frequency of 1e9).
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>

union LARGE_INTEGER {
    std::int64_t QuadPart;
};

/// Nonzero on success, as on Windows.
int QueryPerformanceCounter(LARGE_INTEGER* count);
int QueryPerformanceFrequency(LARGE_INTEGER* frequency);
#endif
