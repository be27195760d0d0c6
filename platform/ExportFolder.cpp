/*
 * Creation is tried first, and only EEXIST leads to the lstat check, which judges a link rather
 * than its target.
 */
#include "platform/ExportFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool MakeExportFolder(const std::string& path) {
    if (path.empty()) return false;
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}
