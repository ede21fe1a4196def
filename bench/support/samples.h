// Figures from timed samples: the clocks the benchmarks read and the quantile they report.
#pragma once

#include <time.h>

#include <vector>

// Seconds on the given clock (CLOCK_MONOTONIC for wall time, CLOCK_PROCESS_CPUTIME_ID for the CPU
// time of every thread of the process).
double ClockSeconds(clockid_t id);

// The value at or below which the fraction q of the samples lie (nearest rank); 0 when empty.
double Quantile(std::vector<double> samples, double q);
