// The speed targets. A benchmark is a function that reports figures; scripts/bench runs each in a process
// of its own and prints `name value unit target ok|short`.
//
//   MARAVEL_BENCHMARK("x_text_read") { ReportAtLeast("x_text_read", megabytes / seconds, "MB/s", 250); }
#pragma once

#include <functional>
#include <string_view>

namespace maravel {

void ReportAtMost(std::string_view name, double value, std::string_view unit, double target);
void ReportAtLeast(std::string_view name, double value, std::string_view unit, double target);

// Wall-clock milliseconds of one run, and of the fastest of several: noise only ever adds time.
double Milliseconds(const std::function<void()>& work);
double BestMilliseconds(int runs, const std::function<void()>& work);

// Milliseconds that the calling thread has spent computing.
double ThreadMilliseconds();

// How often operator new has been called so far.
std::size_t AllocationCount();

// `figures` names what the benchmark reports, separated by blanks, so that one can be asked for by name.
bool AddBenchmark(std::string_view figures, void (*run)());

// One for each source file.
#define MARAVEL_BENCHMARK(figures)                                         \
  static void RunBenchmark();                                              \
  static const bool kBenchmarkAdded = AddBenchmark(figures, RunBenchmark); \
  static void RunBenchmark()

}  // namespace maravel
