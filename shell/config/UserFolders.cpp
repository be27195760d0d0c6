/*
 * Asks the kernel, the environment and the password database where the program and its user's
 * folders are. The XDG bases hand an environment value and the home folder to XdgBaseFolder, which
 * chooses.
 */
#include "shell/config/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "shell/config/PrivateFolder.h"

std::string ProgramFilePath() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path short without an error, so a result that fills the buffer may
        // be incomplete: the buffer doubles from 4096 bytes up to 1 MiB before giving up.
        if (static_cast<size_t>(n) < buffer.size()) return {buffer.data(), static_cast<size_t>(n)};
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string UserHomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

std::string StateBaseFolder() {
    return XdgBaseFolder(std::getenv("XDG_STATE_HOME"), UserHomeFolder(), ".local/state");
}

std::string ConfigBaseFolder() {
    return XdgBaseFolder(std::getenv("XDG_CONFIG_HOME"), UserHomeFolder(), ".config");
}

std::string TemporaryBaseFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? tmp : "";
}
