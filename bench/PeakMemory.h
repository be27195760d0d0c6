#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// The resident memory a piece of work adds at its peak: the kernel's high-water mark is reset to
// the resident size when the work starts and read when it ends.

namespace benchdoc {

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM), or -1.
inline int64_t StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atoll(line.c_str() + field.size() + 1);
    }
    return -1;
}

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        before_ = StatusKilobytes("VmRSS");
    }
    // Bytes above the resident size at the start.
    int64_t AddedBytes() const { return (StatusKilobytes("VmHWM") - before_) * 1024; }

private:
    int64_t before_ = 0;
};

}  // namespace benchdoc
