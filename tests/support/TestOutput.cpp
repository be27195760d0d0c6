/*
 * Builds paths in a directory taken from the environment, creating it first so callers can write
 * at once.
 */
#include "support/TestOutput.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string TestOutputPath(const std::string& fileName) {
    const char* dir = std::getenv("VELMORA_TEST_OUTPUT");
    // An empty variable counts as unset.
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    return (base / fileName).string();
}

}  // namespace testsupport
