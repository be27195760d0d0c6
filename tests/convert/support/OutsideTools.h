#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The outside programs the converter tests check their files with (xmllint, pdflatex, unzip,
// chromium, ...): whether one is installed, and what a command prints.
namespace converttest {

inline bool HasProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// What the command writes to its standard output; its exit status into status when asked
// (-1 when it did not run or did not exit).
inline std::string Output(const std::string& command, int* status = nullptr) {
    std::string out;
    if (status) *status = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char chunk[4096];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    const int result = pclose(pipe);
    if (status && WIFEXITED(result)) *status = WEXITSTATUS(result);
    return out;
}

}  // namespace converttest
