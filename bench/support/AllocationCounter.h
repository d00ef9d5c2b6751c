#pragma once

#include <cstddef>

// Counts heap allocations made through operator new in the benchmark program, so that a
// benchmark can report how many a warm frame makes.
namespace bench {

size_t AllocationCount();

}  // namespace bench
