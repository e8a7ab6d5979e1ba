#pragma once
// Counts every heap allocation of a test program, so a test can show that a frame costs none: the
// benchmarks' counter (every form of new and delete replaced, or a library's nothrow or array new
// would meet our delete under ASan), counting from the start. Replacing new is per program:
// include from exactly one source file of a test binary.
// GCC sees free() in a replaced delete as a mismatch with new; here both sides are malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/AllocationCounter.h"

namespace {
// Tests take the difference around what they measure, so counting simply stays on.
[[maybe_unused]] const bool g_countingFromStart = (g_counting.store(true), true);
}  // namespace
