#pragma once

// What every measure of the benchmark shares.
namespace tirolan::bench {

// Processor time (user and system) of this process, in ms: on a busy machine it says what the
// wall clock cannot.
double CpuMs();

// Touches a gigabyte of memory and gives it back, so that the run that follows finds memory the
// host backs (see mesure.cpp).
void ChauffeMemoire();

} // namespace tirolan::bench
