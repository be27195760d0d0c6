#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Utf16.h"

namespace converttest {

// The project's TeX corpus: the formulas of the benchmark's list and the seeds of the TeX
// formula fuzz target.
inline std::vector<std::u16string> TeXCorpus() {
    std::vector<std::u16string> formulas;
    std::ifstream list(TEX_CORPUS_LIST);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) formulas.push_back(Utf8ToUtf16(line));
    }
    for (const auto& seed : std::filesystem::directory_iterator(TEX_CORPUS_SEEDS)) {
        std::ifstream in(seed.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        formulas.push_back(Utf8ToUtf16(bytes.str()));
    }
    return formulas;
}

}  // namespace converttest
