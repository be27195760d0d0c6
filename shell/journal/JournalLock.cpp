/*
 * Tells journals in use from those left behind by trying a non-blocking exclusive flock on a fresh
 * descriptor, and lists a folder's journal names.
 */
#include "shell/journal/JournalLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

JournalHold ProbeJournal(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // Only an absent file is missing; a link or a denied open counts as held.
    if (fd < 0) return errno == ENOENT ? JournalHold::kMissing : JournalHold::kHeld;
    struct stat st {};
    JournalHold hold = JournalHold::kHeld;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
        int locked = -1;
        do {
            locked = flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        // Another open of this file holds it, in this process or another; the lock taken here
        // goes with the descriptor.
        if (locked == 0) hold = JournalHold::kFree;
    }
    // The answer describes the moment of the test: after this close another process can take the
    // lock.
    close(fd);
    return hold;
}

std::vector<std::string> JournalFileNames(const std::string& folderPath) {
    constexpr std::string_view kJournalExtension = ".log";
    std::vector<std::string> names;
    DIR* folder = opendir(folderPath.c_str());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        // The strict comparison leaves out a file named just ".log", which has no session name
        // before the extension.
        if (name.size() > kJournalExtension.size() &&
            name.substr(name.size() - kJournalExtension.size()) == kJournalExtension) {
            names.emplace_back(name);
        }
    }
    closedir(folder);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
