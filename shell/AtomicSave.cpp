/*
 * Builds the new content under a unique temporary name in the target's own folder, as rename
 * cannot cross file systems. Syncing the data before the rename keeps a crash from leaving the
 * name on unfinished content. A failure up to the rename removes the temporary file.
 */
#include "shell/AtomicSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on with the rest.
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat old {};
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    if (ok && lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    // close stands first so that it runs even after a failure, and its own error still counts.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}
