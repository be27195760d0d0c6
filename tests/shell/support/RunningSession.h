#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace shelltest {

// An editing session in a process of its own (journal_crash_writer), as another editor on the
// same machine runs: it names its session as the editor does (a name given with "/a" is
// claimed, never taken from a running editor), holds its journal in the state folder, makes
// scripted edits with their records on disk, and then waits until it is killed, so that it
// never ends cleanly.
class RunningSession {
public:
    // sessionName: as given with "/a"; "_crashed" when none is given. document: the file the
    // journal starts from, as in an editor that opened it.
    RunningSession(const std::string& state, int edits, uint32_t seed = 1,
                   const std::string& sessionName = "", const std::string& document = "");
    ~RunningSession();
    RunningSession(const RunningSession&) = delete;
    RunningSession& operator=(const RunningSession&) = delete;

    // Whether the process runs and its journal is held (waited for, with a generous bound).
    bool Started() const { return started_; }
    // The journal and the temporary folder of the session (the state folder's velmora/0.1.0.0/).
    std::string TempFolder() const { return tempFolder_; }
    std::string JournalPath() const { return journalPath_; }
    // Waits until the session has finished this many edits (or ended), then kills it; answers
    // the number of edits it reported finished, all of which had their records on disk.
    int KillAfter(int edits);
    void Kill();
    int ExitStatus() const { return status_; }

private:
    bool ReadProgress();

    pid_t pid_ = -1;
    int progress_ = -1;
    int done_ = -1;
    int status_ = 0;
    bool started_ = false;
    std::string tempFolder_;
    std::string journalPath_;
};

}  // namespace shelltest
