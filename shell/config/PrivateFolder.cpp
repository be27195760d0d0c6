#include "shell/config/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr mode_t kPrivateMode = S_IRWXU;

// Makes a missing folder; an existing one (or anything else of that name) is left to the
// caller's check.
bool MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), kPrivateMode) == 0) {
        // The process's umask may have taken bits that the owner needs.
        return chmod(path.c_str(), kPrivateMode) == 0;
    }
    struct stat st {};
    return errno == EEXIST || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace

FolderCheck EnsurePrivateFolder(const std::string& path) {
    if (path.empty() || path.front() != '/') return FolderCheck::kCannotCreate;
    // Without a trailing '/', so that lstat sees a link in the folder's place instead of
    // following it.
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (!MakeFolder(folder.substr(0, slash))) return FolderCheck::kCannotCreate;
    }
    if (!MakeFolder(folder)) return FolderCheck::kCannotCreate;
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return FolderCheck::kCannotCreate;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
        return FolderCheck::kUnsafe;
    }
    return FolderCheck::kReady;
}

std::string MakeFreshPrivateFolder(const std::string& tmpDir) {
    for (std::string base : {tmpDir, std::string("/tmp")}) {
        if (base.empty() || base.front() != '/') continue;
        if (base.back() != '/') base += '/';
        std::string pattern = base + "velmora-XXXXXX";
        if (mkdtemp(pattern.data())) return pattern + "/";
    }
    return {};
}

std::string XdgBaseFolder(const char* variableValue, const std::string& home,
                          const char* fallback) {
    if (variableValue && variableValue[0] == '/') return variableValue;
    if (!home.empty() && home.front() == '/') {
        return home + (home.back() == '/' ? "" : "/") + fallback;
    }
    return {};
}
