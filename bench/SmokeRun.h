#pragma once

#include <cstdlib>

// A smoke run (smoke-run.sh) shows that every benchmark still runs and times nothing. A size that
// a benchmark fixes inside itself (a document's pages, a picture's pixels) is taken small there,
// so that the run stays short under the sanitizers; sizes given as arguments need none of this.
namespace benchsize {

inline bool IsSmokeRun() {
    static const bool smoke = std::getenv("VELMORA_BENCH_SMOKE") != nullptr;
    return smoke;
}

// full in a timed run, smoke in a smoke run.
inline int Sized(int full, int smoke) {
    return IsSmokeRun() ? smoke : full;
}

}  // namespace benchsize
