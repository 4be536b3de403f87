#pragma once

#include <cstddef>
#include <functional>

namespace raylith::python {

// The number of parts RunSplit cuts `count` elements into.
std::size_t PartsFor(std::size_t count);

// Runs body(part, begin, end) over [0, count) in PartsFor(count) parts, in
// element order, one thread per core for a large count, the calling thread
// alone for a small one. Every thread puts
// the processor into the program's arithmetic mode before it computes, the
// calling one too. The first exception a part throws is rethrown here once
// every part has ended.
void RunSplit(std::size_t count, const std::function<void(std::size_t part, std::size_t begin, std::size_t end)>& body);

}  // namespace raylith::python
