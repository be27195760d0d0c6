/*
 * Reads a file into a byte vector in steps that each have their own result: look it up, open it,
 * check its length, read.
 */
#include "shell/config/WholeFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/FileStream.h"

WholeFileRead ReadWholeFile(const std::string& path, int64_t maxBytes, bool followLinks,
                            std::vector<uint8_t>& out) {
    out.clear();
    struct stat st {};
    // Without following, lstat finds a dangling link itself, so it is not reported as missing.
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        return errno == ENOENT ? WholeFileRead::kMissing : WholeFileRead::kFailed;
    }
    FileStream file;
    if (file.Open(path, FileStream::kRead | (followLinks ? 0 : FileStream::kPrivate)) != 0) {
        return WholeFileRead::kFailed;
    }
    const int64_t length = file.Length();
    if (length > maxBytes) return WholeFileRead::kTooLarge;
    out.resize(static_cast<size_t>(length));
    // A short read fails and empties out, so no partial content is returned.
    if (length > 0 && file.Read(out.data(), length) != length) {
        out.clear();
        return WholeFileRead::kFailed;
    }
    return WholeFileRead::kOk;
}
