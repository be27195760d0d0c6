#pragma once

#include <functional>

// Work to be done once the benchmarks have run, while the application still lives: what holds
// windows ends there.
void AtBenchmarksEnd(std::function<void()> work);
