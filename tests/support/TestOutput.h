#pragma once

#include <string>

namespace testsupport {

// Path of a file next to the test output, for images a person may want to look at.
std::string TestOutputPath(const std::string& fileName);

}  // namespace testsupport
