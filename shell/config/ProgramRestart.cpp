/*
 * Launches a program file as a child process through posix_spawn, queuing the folder change as a
 * file action so that only the child's working folder moves.
 */
#include "shell/config/ProgramRestart.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

bool StartProgramAgain(const std::string& workingFolder, const std::string& programFile) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    bool ok = workingFolder.empty() ||
              posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) == 0;
    if (ok) {
        // argv takes pointers to non-const characters, so the name is an array.
        char name[] = "velmora";
        char* argv[] = {name, nullptr};
        pid_t child = 0;
        ok = posix_spawn(&child, programFile.c_str(), &actions, nullptr, argv, environ) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}
