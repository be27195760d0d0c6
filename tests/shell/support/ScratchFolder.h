#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

namespace shelltest {

// A fresh folder for one test, removed with everything in it when the test ends. Its path ends
// with '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Bytes(const std::string& text);
// The text as UTF-16LE bytes, with the byte-order mark FF FE when asked for.
std::vector<uint8_t> Utf16LeBytes(const std::u16string& text, bool withMark);
bool Exists(const std::string& path);
// File names in the folder, sorted.
std::vector<std::string> Listing(const std::string& folder);

// While it lives, files cannot grow beyond the given size: writes past it fail as on a full
// disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

}  // namespace shelltest
