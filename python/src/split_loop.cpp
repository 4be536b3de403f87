/*
 * Cuts a loop over `count` elements into contiguous ranges and runs each on its own thread, with
 * part 0 on the calling thread. A large count is split by elements per thread and capped by the
 * number of cores. Exceptions are caught per part and rethrown only after all threads have joined.
 */
#include "split_loop.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "raylith/numeric/extended.h"

namespace raylith::python {

namespace {

// Below this many elements per thread, starting a thread costs more than it saves.
constexpr std::size_t kLeastElementsPerThread = 2048;

}  // namespace

std::size_t PartsFor(std::size_t count) {
  // hardware_concurrency() may report 0, so at least one core is assumed.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // For example, count 10000 gives 4 parts on a machine with 4 or more cores, and count 1000 gives
  // 1.
  return std::clamp<std::size_t>(count / kLeastElementsPerThread, 1, cores);
}

void RunSplit(std::size_t count,
              const std::function<void(std::size_t part, std::size_t begin, std::size_t end)>& body) {
  const std::size_t parts = PartsFor(count);
  std::vector<std::exception_ptr> failures(parts);
  auto run_part = [&](std::size_t part) {
    try {
      EstablishArithmeticMode();
      // For example, count 10 in 3 parts gives [0,3), [3,6) and [6,10); the ranges cover every
      // element once.
      body(part, count * part / parts, count * (part + 1) / parts);
    } catch (...) {
      failures[part] = std::current_exception();
    }
  };
  {
    // The jthreads join at the end of this block, so every part has ended before any failure is
    // rethrown.
    std::vector<std::jthread> threads;
    for (std::size_t part = 1; part < parts; ++part) threads.emplace_back(run_part, part);
    run_part(0);
  }
  // The failure rethrown is the first in part order, not the first in time.
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace raylith::python
