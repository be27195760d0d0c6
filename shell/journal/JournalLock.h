#pragma once

#include <string>
#include <vector>

// Whether a journal belongs to a running session: its writer (or a replay) holds an flock on it
// while it runs, so a journal that can be locked belongs to a session that has ended.
enum class JournalHold { kMissing, kHeld, kFree };

// Tests the lock without keeping it. A journal that is no private regular file of the user's
// counts as held, so that nothing acts on it.
JournalHold ProbeJournal(const std::string& path);

// The file names of the journals in the folder ("*.log"), sorted.
std::vector<std::string> JournalFileNames(const std::string& folder);
