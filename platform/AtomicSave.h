#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVFile;

// How a save through SaveAtomically ended.
enum class SaveOutcome {
    kSaved,
    kCannotCreate,  // the target is not a writable regular file, or no file can be made beside it
    kWriterFailed,  // the writer answered false
    kCannotFinish,  // flushing, syncing or putting the new file in place failed
};

// A user's file (a document, a picture) or one the editor keeps for itself (configuration,
// install key): the first follows a symbolic link and replaces the file it points to, the
// second replaces a link at its path and is made readable and writable by its owner only.
enum class SaveKind { kUserFile, kPrivateFile };

// Saves a file whole or not at all. The writer fills a new file in the target's folder, which is
// flushed, synced to disk and renamed over the target; the target keeps its permissions (and,
// where allowed, its owner). On any failure the new file is removed and the old one is left as
// it was. A target that is a symbolic link stays one: the file it points to is replaced.
SaveOutcome SaveAtomically(const std::string& path, const std::function<bool(CVFile&)>& write,
                           SaveKind kind = SaveKind::kUserFile);

// The bytes saved as a private file; true when they are in place.
bool SavePrivateFile(const std::string& path, const std::vector<uint8_t>& bytes);
