/*
 * Gives shell tests a temporary folder, byte-level file helpers and a cap on file size. The
 * folder's path is stored with a closing slash, so file paths come from plain appending. The
 * helpers do not report failures: a file that cannot be opened reads as no bytes, and a folder
 * that cannot be listed gives no names. The cap applies to the whole process, so nested caps must
 * end in reverse order.
 */
#include "support/ScratchFolder.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace shelltest {

ScratchFolder::ScratchFolder() {
    const std::string base = std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/velmora-shell-test-XXXXXX";
    // mkdtemp puts the real name over the six X's in place, so pattern has to be a writable
    // buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Tests may leave folders without write permission behind; give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Setting permissions follows a symbolic link, so links are passed over to leave folders
        // outside the scratch folder alone.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> Utf16LeBytes(const std::u16string& text, bool withMark) {
    std::vector<uint8_t> bytes;
    if (withMark) bytes = {0xFF, 0xFE};
    for (const char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        // Low byte first: U+20AC becomes AC 20.
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    // The link itself is looked at, so a dangling symbolic link counts as existing.
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the test
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Only the soft limit changes; with the hard limit kept, the destructor may raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
}

}  // namespace shelltest
