#include "support/RunningSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace shelltest {

RunningSession::RunningSession(const std::string& state, int edits, uint32_t seed,
                               const std::string& sessionName, const std::string& document)
    : tempFolder_(state + "/velmora/0.1.0.0/"),
      journalPath_(tempFolder_ + (sessionName.empty() ? "_crashed" : sessionName) + ".log") {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string program = JOURNAL_CRASH_WRITER;
    std::string folder = state;
    std::string seedText = std::to_string(seed);
    std::string editsText = std::to_string(edits);
    std::string name = sessionName.empty() && !document.empty() ? "_crashed" : sessionName;
    std::string opened = document;
    std::vector<char*> args = {program.data(), folder.data(), seedText.data(), editsText.data()};
    if (!name.empty()) args.push_back(name.data());
    if (!opened.empty()) args.push_back(opened.data());
    args.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    progress_ = out[0];
    // The session reports 0 once its journal is held.
    started_ = pid_ > 0 && ReadProgress() && done_ == 0;
}

RunningSession::~RunningSession() {
    Kill();
    if (progress_ >= 0) close(progress_);
}

int RunningSession::KillAfter(int edits) {
    while (done_ < edits && ReadProgress()) {
    }
    Kill();
    while (ReadProgress()) {
    }
    return done_;
}

bool RunningSession::ReadProgress() {
    int32_t done = 0;
    const ssize_t n = read(progress_, &done, sizeof done);
    if (n != sizeof done) return false;
    done_ = done;
    return true;
}

void RunningSession::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
}

}  // namespace shelltest
