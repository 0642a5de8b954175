/*
 * Keeps benchmarks in a map, runs those whose key contains the wanted text, and counts heap
 * allocations by replacing the global operator new. Entries arrive through AddBenchmark during
 * static initialisation, before main walks the map in key order. Each chosen function runs in a
 * forked child, so a missed target noted in AnyShort reaches the parent only as an exit status.
 */
#include "bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "foundation/core/format.h"
#include "platform/system/clock.h"
#include "support/files.h"

namespace maravel {
namespace {

std::atomic<std::size_t> Allocations;
bool AnyShort = false;

std::map<std::string, void (*)()>& Benchmarks() {
  static std::map<std::string, void (*)()> benchmarks;
  return benchmarks;
}

void Report(std::string_view name, double value, std::string_view unit, double target, bool met) {
  std::puts(Format("%s %.4g %s %g %s", name, value, unit, target, met ? "ok" : "short").c_str());
  AnyShort |= !met;
}

// Benchmarks set up process-wide state as freely as tests do.
bool RunApart(void (*run)()) {
  const pid_t child = fork();
  if (child == 0) {
    LoadStockLanguage();
    run();
    // std::exit flushes the figures still buffered in stdout, and keeps the child from going on
    // with the parent's loop.
    std::exit(AnyShort);
  }
  int status = 0;
  // A crash or an uncaught exception ends the child by a signal, which makes the status non-zero
  // too.
  return waitpid(child, &status, 0) == child && status == 0;
}

int RunBenchmarks(const std::string& wanted) {
  bool found = false;
  bool allMet = true;
  for (const auto& [figures, run] : Benchmarks()) {
    if (figures.find(wanted) == std::string::npos) continue;
    found = true;
    // &= does not short-circuit, so the remaining benchmarks still run after one has failed.
    allMet &= RunApart(run);
  }
  if (!found) std::fprintf(stderr, "No figure is called %s.\n", wanted.c_str());
  return found && allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

void ReportAtMost(std::string_view name, double value, std::string_view unit, double target) {
  Report(name, value, unit, target, value <= target);
}

void ReportAtLeast(std::string_view name, double value, std::string_view unit, double target) {
  Report(name, value, unit, target, value >= target);
}

double Milliseconds(const std::function<void()>& work) {
  const std::int64_t start = GetTimerTicks();
  work();
  return TicksToMs(GetTimerTicks() - start);
}

double BestMilliseconds(int runs, const std::function<void()>& work) {
  // The first run stands outside the loop, so even runs = 0 measures once; runs = 3 adds two more.
  double best = Milliseconds(work);
  while (--runs > 0) best = std::min(best, Milliseconds(work));
  return best;
}

double ThreadMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

std::size_t AllocationCount() { return Allocations; }

bool AddBenchmark(std::string_view figures, void (*run)()) {
  return Benchmarks().emplace(figures, run).second;
}

}  // namespace maravel

[[gnu::noinline]] void* operator new(std::size_t size) {
  // Relaxed order is enough for a bare count. The default operator new[] calls this one, so arrays
  // count too.
  maravel::Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) { return maravel::RunBenchmarks(argc > 1 ? argv[1] : ""); }
