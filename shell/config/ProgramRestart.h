#pragma once

#include <string>

// Starts the program again with no arguments in the given working folder (none: the current
// one), without waiting for it. programFile is the running program itself unless a test names
// another.
bool StartProgramAgain(const std::string& workingFolder,
                       const std::string& programFile = "/proc/self/exe");
